#!/usr/bin/env python3
"""Puts one self-contained page together: the template with the program's
WebAssembly and its translation to JavaScript, the script that runs either,
the styles and the icon written into it, and a Content-Security-Policy that
lets exactly those scripts and those styles run and allows no connection, no
frame, no form and no plug-in."""
import argparse
import base64
import gzip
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


HERE = pathlib.Path(__file__).resolve().parent


def make_page(template, program, translation, script, style, icon, title, head="", extra_scripts=(), app=False):
    """The page's text. `translation` is the program's translation to
    JavaScript (translate-module.py), which the page carries compressed and
    runs, by its hash, where it runs no WebAssembly. `head` goes into the
    head; each of `extra_scripts` is one more script the policy lets run. The
    page of an installed `app` may also load its manifest, its icons and its
    service worker from its own origin."""
    encoded = lambda data: base64.b64encode(data).decode()
    scripts = [shipped_script(text) for text in [script] + list(extra_scripts)]
    guard = shipped_script(read(HERE / "guard.js"))
    translation = shipped_script(translation)
    style = shipped_style(style)
    # No time in the header: two builds give the same bytes.
    compressed = gzip.compress(translation.encode(), compresslevel=9, mtime=0)
    policy = ("default-src 'none'; script-src " + " ".join(map(source_hash, scripts + [guard, translation])) +
              " 'wasm-unsafe-eval'; " +
              "style-src " + source_hash(style) + "; img-src data:" +
              (" 'self'; manifest-src 'self'; worker-src 'self'" if app else "") +
              "; base-uri 'none'; form-action 'none'")
    values = {"CSP": policy, "TITLE": title, "ICON": encoded(pathlib.Path(icon).read_bytes()), "HEAD": head,
              "STYLE": style, "PROGRAM": encoded(pathlib.Path(program).read_bytes()),
              "SCRIPT": "</script>\n<script>".join(scripts), "TRANSLATION": encoded(compressed), "GUARD": guard}
    # In one pass: what one value says (a caption, say) is never read as a
    # place for another.
    return re.sub(r"@([A-Z]+)@", lambda found: values[found.group(1)], template)


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("template", "program", "translation", "script", "style", "icon", "title", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    page = make_page(read(args.template), args.program, read(args.translation), read(args.script), read(args.style),
                     args.icon, args.title)
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
