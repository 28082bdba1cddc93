#!/usr/bin/env python3
"""Puts one self-contained page together: the template with the program's
WebAssembly, the script that runs it, the styles and the icon written into it,
and a Content-Security-Policy that lets exactly that script and those styles
run and allows no connection, no frame, no form and no plug-in."""
import argparse
import base64
import hashlib
import pathlib


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("template", "program", "script", "style", "icon", "title", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()

    read = lambda path: pathlib.Path(path).read_text(encoding="utf-8")
    encoded = lambda path: base64.b64encode(pathlib.Path(path).read_bytes()).decode()
    script, style = read(args.script), read(args.style)
    policy = ("default-src 'none'; script-src " + source_hash(script) + " 'wasm-unsafe-eval'; style-src " +
              source_hash(style) + "; img-src data:; base-uri 'none'; form-action 'none'")
    page = read(args.template)
    for name, value in (("CSP", policy), ("TITLE", args.title), ("ICON", encoded(args.icon)),
                        ("STYLE", style), ("PROGRAM", encoded(args.program)), ("SCRIPT", script)):
        page = page.replace("@" + name + "@", value)
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
