#!/usr/bin/env python3
"""Puts one self-contained page together: the template with the program's
WebAssembly, the script that runs it, the styles and the icon written into it,
and a Content-Security-Policy that lets exactly that script and those styles
run and allows no connection, no frame, no form and no plug-in."""
import argparse
import base64
import hashlib
import pathlib
import re


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def shipped_script(source):
    """The script as the page carries it: without its comments, indentation
    and blank lines, which are for the people who read the source. Only whole
    lines of comment go (the scripts have no text spanning lines), so what
    runs is what the source says."""
    lines = (line.strip() for line in source.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def shipped_style(source):
    """The styles without their comments and indentation (the style sheet's
    comments are /* */, none of them inside a rule)."""
    lines = (line.strip() for line in re.sub(r"/\*.*?\*/", "", source, flags=re.S).splitlines())
    return "\n".join(line for line in lines if line)


def make_page(template, program, script, style, icon, title, head="", extra_scripts=(), app=False):
    """The page's text. `head` goes into the head; each of `extra_scripts` is
    one more script the policy lets run. The page of an installed `app` may
    also load its manifest, its icons and its service worker from its own
    origin."""
    encoded = lambda path: base64.b64encode(pathlib.Path(path).read_bytes()).decode()
    scripts = [shipped_script(text) for text in [script] + list(extra_scripts)]
    style = shipped_style(style)
    policy = ("default-src 'none'; script-src " + " ".join(map(source_hash, scripts)) + " 'wasm-unsafe-eval'; " +
              "style-src " + source_hash(style) + "; img-src data:" +
              (" 'self'; manifest-src 'self'; worker-src 'self'" if app else "") +
              "; base-uri 'none'; form-action 'none'")
    values = {"CSP": policy, "TITLE": title, "ICON": encoded(icon), "HEAD": head, "STYLE": style,
              "PROGRAM": encoded(program), "SCRIPT": "</script>\n<script>".join(scripts)}
    # In one pass: what one value says (a caption, say) is never read as a
    # place for another.
    return re.sub(r"@([A-Z]+)@", lambda found: values[found.group(1)], template)


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("template", "program", "script", "style", "icon", "title", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    page = make_page(read(args.template), args.program, read(args.script), read(args.style), args.icon, args.title)
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
