#!/usr/bin/env python3
"""Puts one self-contained page together: the template with the program's
WebAssembly, the script that runs it, the styles and the icon written into it,
and a Content-Security-Policy that lets exactly that script and those styles
run and allows no connection, no frame, no form and no plug-in."""
import argparse
import base64
import hashlib
import html
import json
import pathlib
import re
import subprocess
import tempfile


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def shipped_script(source):
    """The script as the page carries it: without its comments, indentation
    and blank lines, which are for the people who read the source. Only whole
    lines of comment go (the scripts have no text spanning lines), so what
    runs is what the source says."""
    lines = (line.strip() for line in source.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//"))


# The script's objects of the functions it hands the module, by the name of
# the module each stands for in the module's imports.
IMPORT_OBJECTS = {"dom": "dom", "wasi": "wasi_snapshot_preview1"}


def read_unsigned(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def module_imports(data):
    """What the WebAssembly module `data` imports: a set of (module, name)."""
    imports, at = set(), 8  # after the magic and the version
    while at < len(data):
        kind = data[at]
        size, at = read_unsigned(data, at + 1)
        if kind == 2:  # the imports
            count, entry = read_unsigned(data, at)
            for _ in range(count):
                names = []
                for _ in range(2):
                    length, entry = read_unsigned(data, entry)
                    names.append(data[entry:entry + length].decode())
                    entry += length
                if data[entry] != 0:
                    raise SystemExit(f"the module imports {names[0]}.{names[1]}, which is not a function")
                _, entry = read_unsigned(data, entry + 1)  # its type
                imports.add(tuple(names))
        at += size
    return imports


def import_functions(lines):
    """The functions of the script's import objects: [object, name, first
    line, the line after its last] for each. One starts at a line four spaces
    in with its name and "(" or ": ", and runs to the next or to the end of
    its object ("  };")."""
    found, owner = [], None
    for number, line in enumerate(lines):
        if owner is None:
            opened = re.match(r"  const (\w+) = \{$", line.rstrip())
            owner = opened.group(1) if opened and opened.group(1) in IMPORT_OBJECTS else None
            continue
        starts = re.match(r"    (\w+)(\(|: )", line)
        closes = line.rstrip() == "  };"
        if (starts or closes) and found and found[-1][3] is None:
            found[-1][3] = number
        if starts:
            found.append([owner, starts.group(1), number, None])
        if closes:
            owner = None
    return found


def carried_script(source, imports):
    """The script without the functions of its import objects that the module
    (whose `imports` module_imports says) does not import and that none it
    keeps calls: on that page they have no use. Stops the build where the
    module imports a function that the script does not have."""
    lines = source.splitlines(keepends=True)
    functions = import_functions(lines)
    missing = imports - {(IMPORT_OBJECTS[owner], name) for owner, name, _, _ in functions}
    if missing:
        raise SystemExit("the page's script has no " + ", ".join(sorted(".".join(pair) for pair in missing)) +
                         ", which its module imports")
    kept = {(owner, name) for owner, name, _, _ in functions if (IMPORT_OBJECTS[owner], name) in imports}
    while True:
        dropped = {number for owner, name, first, end in functions if (owner, name) not in kept
                   for number in range(first, end)}
        text = "".join(line for number, line in enumerate(lines) if number not in dropped)
        called = {(owner, name) for owner, name, _, _ in functions if re.search(rf"\b{owner}\.{name}\b", text)}
        if called <= kept:
            return text
        kept |= called


def shipped_style(source):
    """The styles without their comments and indentation (the style sheet's
    comments are /* */, none of them inside a rule)."""
    lines = (line.strip() for line in re.sub(r"/\*.*?\*/", "", source, flags=re.S).splitlines())
    return "\n".join(line for line in lines if line)


def started_program(node, wasm_opt, script, program, folder):
    """The program as it stands once started by the page's `script`
    (make-started.mjs), for the page to carry: what make-started.mjs says,
    with "module", its module optimised once more (main() gone, and what only
    main() used), in `folder`. None for a program that shows no form, which
    the page starts itself."""
    here = pathlib.Path(__file__).resolve().parent
    folder = pathlib.Path(folder)
    raw, module = folder / "started-raw.wasm", folder / "started.wasm"
    said = subprocess.run([node, str(here / "make-started.mjs"), script, program, str(raw)], check=True,
                          stdout=subprocess.PIPE, encoding="utf-8").stdout
    started = json.loads(said)
    if not started["started"]:
        return None
    subprocess.run([wasm_opt, "-Oz", str(raw), "-o", str(module)], check=True)
    started["module"] = str(module)
    return started


def make_page(template, program, script, style, icon, title, head="", extra_scripts=(), app=False, started=None):
    """The page's text. `head` goes into the head; each of `extra_scripts` is
    one more script the policy lets run. The page of an installed `app` may
    also load its manifest, its icons and its service worker from its own
    origin. A page with the program `started` (started_program) carries it
    as it stands once started, instead of the `program` that starts."""
    encoded = lambda path: base64.b64encode(pathlib.Path(path).read_bytes()).decode()
    forms, state = "", ""
    if started:
        program, title, forms = started["module"], started["title"], started["markup"]
        style += "\n" + started["style"]
        state = ' data-started="' + html.escape(json.dumps(started["state"], separators=(",", ":"))) + '"'
    script = carried_script(script, module_imports(pathlib.Path(program).read_bytes()))
    scripts = [shipped_script(text) for text in [script] + list(extra_scripts)]
    style = shipped_style(style)
    policy = ("default-src 'none'; script-src " + " ".join(map(source_hash, scripts)) + " 'wasm-unsafe-eval'; " +
              "style-src " + source_hash(style) + "; img-src data:" +
              (" 'self'; manifest-src 'self'; worker-src 'self'" if app else "") +
              "; base-uri 'none'; form-action 'none'")
    values = {"CSP": policy, "TITLE": title, "ICON": encoded(icon), "HEAD": head, "STYLE": style, "FORMS": forms,
              "STARTED": state, "PROGRAM": encoded(program), "SCRIPT": "</script>\n<script>".join(scripts)}
    # In one pass: what one value says (a caption, say) is never read as a
    # place for another.
    return re.sub(r"@([A-Z]+)@", lambda found: values[found.group(1)], template)


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("template", "program", "script", "style", "icon", "title", "output"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--start", nargs=2, metavar=("NODE", "WASM_OPT"),
                        help="carry the program as it stands once started, which these two make")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        started = args.start and started_program(*args.start, args.script, args.program, folder)
        page = make_page(read(args.template), args.program, read(args.script), read(args.style), args.icon,
                         args.title, started=started)
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
