#!/usr/bin/env python3
"""Translates the program's WebAssembly into JavaScript with binaryen's
wasm2js, for the browsers that run no WebAssembly (Lockdown Mode, an engine
without its JIT, WebAssembly turned off). The translation is written as a
classic script that, when it runs, leaves on its own script element
(`translated`) a function that takes the module's imports, by module name,
and gives its exports: what the page's script would get from a
WebAssembly.Instance.

With --features alone, prints the WebAssembly features the module needs, one
a line, found by binaryen's validator."""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile


def binaryen_features(wasm_opt):
    """Every feature this binaryen knows, by its own names."""
    help_text = subprocess.run([wasm_opt, "--help"], check=True, capture_output=True, text=True).stdout
    return sorted(set(re.findall(r"--enable-([a-z0-9-]+)", help_text)))


def validates(wasm_opt, module, features):
    flags = [f"--enable-{feature}" for feature in features]
    checked = subprocess.run([wasm_opt, str(module), "--mvp-features", *flags, "-o", "-"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return checked.returncode == 0


def needed_features(wasm_opt, module):
    """The features without which the module does not validate. From all of
    them, each is taken away in turn where the module still validates
    without it, until none can be: a feature that others build on (as
    garbage collection on reference types) goes once they have gone."""
    features = binaryen_features(wasm_opt)
    if not validates(wasm_opt, module, features):
        raise SystemExit(f"{module} is not a module binaryen can read")
    while True:
        removable = next((feature for feature in features
                          if validates(wasm_opt, module, [kept for kept in features if kept != feature])), None)
        if removable is None:
            return features
        features.remove(removable)


IMPORT = re.compile(r"^import\s+(?:\*\s+as\s+(?P<namespace>\w+)|\{(?P<names>[^}]*)\})\s+from\s+"
                    r"(?P<quote>['\"])(?P<module>[\w$]+)(?P=quote);?$", re.M)
EXPORT = re.compile(r"^export\s+(?:var|let|const)\s+\w+\s*=\s*retasmFunc\.\w+;?$", re.M)


def classic_script(translation):
    """wasm2js writes an ES module, which imports by module name and exports
    its instance's exports one by one; a page whose policy lets only scripts
    of known hashes run can run it only as a classic script, in a function
    of the imports."""
    def take(found):
        source = f"imports[{found.group('module')!r}]"
        if found.group("namespace"):
            return f"var {found.group('namespace')} = {source};"
        names = [re.sub(r"\s+as\s+", ": ", name.strip()) for name in found.group("names").split(",") if name.strip()]
        return f"var {{{', '.join(names)}}} = {source};"

    body = EXPORT.sub("", IMPORT.sub(take, translation))
    # The page carries its scripts line by line without indentation, which a
    # text spanning lines (a template, a continued string) would change.
    if "retasmFunc" not in body or re.search(r"^\s*(import|export)\b|`|\\$", body, re.M):
        raise SystemExit("wasm2js wrote a module of a shape this script does not know")
    return ("document.currentScript.translated = function (imports) {\n'use strict';\n" + body.strip() +
            "\nreturn retasmFunc;\n};\n")


def translate(wasm2js, wasm_opt, module):
    with tempfile.TemporaryDirectory() as folder:
        # wasm2js reads a file as text unless its name ends in .wasm, which
        # a module built with newer CMake does not.
        copy = pathlib.Path(folder) / "module.wasm"
        shutil.copyfile(module, copy)
        flags = [f"--enable-{feature}" for feature in needed_features(wasm_opt, copy)]
        output = pathlib.Path(folder) / "module.js"
        subprocess.run([wasm2js, *flags, "-Oz", str(copy), "-o", str(output)], check=True)
        return classic_script(output.read_text(encoding="utf-8"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wasm-opt", required=True)
    parser.add_argument("--wasm2js")
    parser.add_argument("--program", required=True)
    parser.add_argument("--output")
    parser.add_argument("--features", action="store_true")
    args = parser.parse_args()
    if args.features:
        print("\n".join(needed_features(args.wasm_opt, args.program)))
        return
    if not (args.wasm2js and args.output):
        parser.error("--wasm2js and --output name the translator and the script it writes")
    pathlib.Path(args.output).write_text(translate(args.wasm2js, args.wasm_opt, args.program), encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
