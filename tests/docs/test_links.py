"""The project's Markdown files as a reader follows them, one case per file:
every relative link and picture points at a file or folder that exists, and
every `make` command they name is a target of the Makefile."""
import re
import subprocess

import pytest

from harness import SOURCE

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
CODE = re.compile(r"```.*?```|`[^`\n]+`", re.S)
MAKE = re.compile(r"(?:^|[\s;&(])make ([a-z][a-z0-9-]*)")
# A rule's targets, one or more before its colon (a static pattern rule too).
TARGETS = re.compile(r"^([a-z][a-z0-9-]*(?: [a-z][a-z0-9-]*)*):(?!=)", re.M)


def markdown_files():
    listed = subprocess.run(["git", "-C", str(SOURCE), "ls-files", "--cached", "--others", "--exclude-standard",
                             "*.md"], capture_output=True, text=True)
    if listed.returncode == 0:
        found = (SOURCE / name for name in listed.stdout.split())
    else:  # a copy without its history
        found = (path for path in SOURCE.rglob("*.md") if "build" not in path.relative_to(SOURCE).parts)
    return sorted(str(path.relative_to(SOURCE)) for path in found if path.exists())


FILES = markdown_files()


@pytest.fixture(scope="module")
def make_targets():
    return {target for rule in TARGETS.findall((SOURCE / "Makefile").read_text()) for target in rule.split()}


def test_the_tree_has_markdown_files():
    assert "README.md" in FILES


@pytest.mark.parametrize("file", FILES)
def test_every_link_leads_somewhere(file):
    path = SOURCE / file
    missing = [target for target in LINK.findall(CODE.sub("", path.read_text(encoding="utf-8")))
               if not re.match(r"^[a-z][a-z0-9+.-]*:", target) and not target.startswith("#")  # web, same file
               and not (path.parent / target.split("#")[0]).exists()]
    assert missing == [], "links to what does not exist"


@pytest.mark.parametrize("file", FILES)
def test_every_make_command_it_names_is_a_target(file, make_targets):
    named = {target for code in CODE.findall((SOURCE / file).read_text(encoding="utf-8"))
             for target in MAKE.findall(code.strip("`"))}
    assert named - make_targets == set(), "names make targets the Makefile does not have"
