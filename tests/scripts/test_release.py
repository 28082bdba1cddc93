"""make release's refusals, in a git copy of the source: a tree with changes,
a version that CHANGELOG.md has no entry for, and packaging that names
another version are each refused by name, as are keys that cannot serve;
the source as it is may be released, unsigned without keys and signed with
them."""
import os
import subprocess

import pytest

from harness import copy_source

GIT = ["git", "-c", "user.name=test", "-c", "user.email=test@localhost"]


class Copy:
    """The source as one commit in a git repository of its own, put back to
    that commit for each case."""

    def __init__(self, folder):
        self.folder = copy_source(folder)
        for step in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", "the source as it is"]):
            self.git(*step)
        self.first = self.git("rev-parse", "HEAD").strip()
        self.version = (folder / "VERSION").read_text().splitlines()[0]

    def git(self, *arguments):
        return subprocess.run([*GIT, "-C", str(self.folder), *arguments], check=True, capture_output=True,
                              text=True).stdout

    def restore(self):
        self.git("reset", "-q", "--hard", self.first)
        self.git("clean", "-q", "-fd")

    def change(self, command):
        env = dict(os.environ, GIT_AUTHOR_NAME="test", GIT_AUTHOR_EMAIL="test@localhost", GIT_COMMITTER_NAME="test",
                   GIT_COMMITTER_EMAIL="test@localhost")
        subprocess.run(["sh", "-c", command], cwd=self.folder, env=env, check=True)

    def release_check(self, **environment):
        return subprocess.run([str(self.folder / "scripts" / "make-release.sh"), "--check"],
                              env=dict(os.environ, **environment), capture_output=True, text=True)


@pytest.fixture(scope="module")
def made_copy(tmp_path_factory):
    return Copy(tmp_path_factory.mktemp("release") / "copy")


@pytest.fixture
def copy(made_copy):
    made_copy.restore()
    yield made_copy
    made_copy.restore()


@pytest.fixture(scope="module")
def keys(tmp_path_factory):
    """Key files that are there, and names of ones that are not."""
    folder = tmp_path_factory.mktemp("keys")
    for name in ("cert.pem", "key.pem", "minisign.key"):
        (folder / name).touch()
    return folder


# case: what changes in the copy (a shell command run in it; @VERSION@ stands for the version), what the refusal says
CHANGES = {
    "a file not committed": ("echo draft >notes.txt", "the tree has changes"),
    "a change not committed": ("echo >>README.md", "the tree has changes"),
    "a version without a changelog entry": ("echo 9.8.7 >VERSION && git add VERSION && git commit -q -m v",
                                            "CHANGELOG.md has no entry for 9.8.7"),
    "not a version": ("echo 1.2 >VERSION && git add VERSION && git commit -q -m v", "not a version like 1.2.3"),
    "the Debian changelog on another version": (
        "sed -i '1s/(@VERSION@)/(0.0.1)/' packaging/linux/changelog && git commit -q -am d",
        "packaging/linux/changelog's first entry is not for @VERSION@"),
    "the README on another version": (
        "sed -i 's/tajnovec_@VERSION@_amd64/tajnovec_0.0.1_amd64/g' README.md && git commit -q -am r",
        "README.md does not name @VERSION@'s downloads"),
    "the Czech README without the arm64 .deb": (
        "sed -i 's/tajnovec_@VERSION@_arm64/tajnovec_0.0.1_arm64/g' README.cs.md && git commit -q -am r",
        "README.cs.md does not name @VERSION@'s downloads: no tajnovec_@VERSION@_arm64.deb"),
    "the software centres' list without it": (
        "sed -i 's/<release version=\"@VERSION@\"/<release version=\"0.0.1\"/' "
        "packaging/linux/org.example.tajnovec.metainfo.xml.in && git commit -q -am m", "lists no release @VERSION@"),
}


@pytest.mark.parametrize("case", CHANGES)
def test_a_tree_that_cannot_be_released_is_refused_by_name(copy, case):
    command, says = (text.replace("@VERSION@", copy.version) for text in CHANGES[case])
    copy.change(command)
    done = copy.release_check()
    assert done.returncode != 0, "not refused"
    assert says in done.stderr


def test_the_source_as_it_is_may_be_released_unsigned(copy):
    done = copy.release_check()
    assert done.returncode == 0, done.stdout + done.stderr
    assert "may be released, unsigned" in done.stdout + done.stderr


# case: the environment make-release.sh runs with (KEYS stands for the keys' folder), what it says
KEY_CASES = {
    "a certificate without its key": ({"TAJNOVEC_SIGNING_CERT": "KEYS/cert.pem"}, "go together"),
    "a key without its certificate": ({"TAJNOVEC_SIGNING_KEY": "KEYS/key.pem"}, "go together"),
    "a key file that is not there": ({"TAJNOVEC_MINISIGN_KEY": "KEYS/none.key"}, "which cannot be read"),
    "a certificate file that is not there": (
        {"TAJNOVEC_SIGNING_CERT": "KEYS/none.pem", "TAJNOVEC_SIGNING_KEY": "KEYS/key.pem"}, "which cannot be read"),
    "a minisign key the repository has no public key for": (
        {"TAJNOVEC_MINISIGN_KEY": "KEYS/minisign.key"}, "the tree has no minisign.pub"),
}


def with_keys(environment, keys):
    return {name: value.replace("KEYS", str(keys)) for name, value in environment.items()}


@pytest.mark.parametrize("case", KEY_CASES)
def test_keys_that_cannot_serve_are_refused_before_anything_is_built(copy, keys, case):
    environment, says = KEY_CASES[case]
    done = copy.release_check(**with_keys(environment, keys))
    assert done.returncode != 0, "not refused"
    assert says in done.stderr


def test_with_every_key_it_may_be_released_signed(copy, keys):
    (copy.folder / "minisign.pub").write_text("untrusted comment: a public key\n")
    copy.change("git add minisign.pub && git commit -q -m 'the public key'")
    done = copy.release_check(**with_keys({"TAJNOVEC_SIGNING_CERT": "KEYS/cert.pem",
                                           "TAJNOVEC_SIGNING_KEY": "KEYS/key.pem",
                                           "TAJNOVEC_MINISIGN_KEY": "KEYS/minisign.key"}, keys))
    assert done.returncode == 0, done.stdout + done.stderr
    assert "signed: Authenticode and minisign" in done.stdout + done.stderr
