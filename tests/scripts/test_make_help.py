"""make help lists every target of the Makefile, each with what it does: the
ones a user or contributor runs, and the steps other targets run, apart; and
it lists nothing the Makefile does not have. Read from make's own
database of the Makefile, not from its text."""
import re
import subprocess

import pytest


@pytest.fixture(scope="module")
def makefile(source):
    database = subprocess.run(["make", "-pRrq", "-C", str(source), "-f", "Makefile", "help"],
                              capture_output=True, text=True).stdout
    phony = set(re.search(r"^\.PHONY: (.*)$", database, re.M).group(1).split())
    # Each rule the Makefile writes (its recipe's origin named), pattern rules' expansions included.
    rules = set(re.findall(r"^([a-z0-9][a-z0-9-]*):.*\n(?:#.*\n)*?#  recipe to execute \(from 'Makefile'", database,
                           re.M))
    shown = subprocess.run(["make", "-s", "-C", str(source), "help"], capture_output=True, text=True, check=True).stdout
    listed = re.findall(r"^(?:make |  )([a-z0-9][a-z0-9, -]*?)(?: {2,}|: |$)", shown, re.M)
    return {"phony": phony, "rules": rules, "listed": {name for names in listed for name in names.split(", ")},
            "shown": shown}


def test_every_target_is_phony_and_listed(makefile):
    assert makefile["rules"] <= makefile["phony"], "a rule not on .PHONY"
    assert makefile["phony"] - makefile["listed"] == set(), makefile["shown"]


def test_help_lists_nothing_else(makefile):
    assert makefile["listed"] - makefile["phony"] == set()


def test_steps_are_listed_apart(makefile):
    public, steps = makefile["shown"].split("Steps of the targets above")
    assert "lane-linux" in steps and "lane-linux" not in public
    assert "make test " in public
