#!/usr/bin/env python3
"""Checks the project's Markdown files as a reader follows them: every
relative link and picture points at a file or folder that exists, and every
`make` command they name is a target of the Makefile.
Usage: check-links.py SOURCE_DIR"""
import pathlib
import re
import subprocess
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
CODE = re.compile(r"```.*?```|`[^`\n]+`", re.S)
MAKE = re.compile(r"(?:^|[\s;&(])make ([a-z][a-z0-9-]*)")
# A rule's targets, one or more before its colon (a static pattern rule too).
TARGETS = re.compile(r"^([a-z][a-z0-9-]*(?: [a-z][a-z0-9-]*)*):(?!=)", re.M)


def markdown_files(source):
    listed = subprocess.run(["git", "-C", source, "ls-files", "--cached", "--others", "--exclude-standard", "*.md"],
                            capture_output=True, text=True)
    if listed.returncode == 0:
        return sorted(source / name for name in listed.stdout.split())
    return sorted(path for path in source.rglob("*.md") if "build" not in path.relative_to(source).parts)


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    targets = {target for rule in TARGETS.findall((source / "Makefile").read_text()) for target in rule.split()}
    problems = []
    files = [path for path in markdown_files(source) if path.exists()]
    for path in files:
        text = path.read_text(encoding="utf-8")
        where = path.relative_to(source)
        for target in LINK.findall(CODE.sub("", text)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target) or target.startswith("#"):
                continue  # a web address, or a place in the same file
            if not (path.parent / target.split("#")[0]).exists():
                problems.append(f"{where} links to {target}, which does not exist")
        for code in CODE.findall(text):
            for target in MAKE.findall(code.strip("`")):
                if target not in targets:
                    problems.append(f"{where} names `make {target}`, which the Makefile does not have")
    print(f"links: {len(files)} Markdown files read")
    if problems:
        sys.exit("links: FAIL:\n  " + "\n  ".join(problems))
    print("links: PASS")


if __name__ == "__main__":
    main()
