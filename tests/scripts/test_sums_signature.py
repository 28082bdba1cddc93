"""SHA256SUMS signed as a release signs it (scripts/sign-sums.sh), with
minisign keys made for the test: the signature verifies and names the
release; a changed download fails its sum, and SHA256SUMS changed to match
it fails the signature; a key with a password is used with its password
file and, without one, refused without asking."""
import os
import subprocess

import pytest

DOWNLOADS = {"Tajnovec-1.0.0-x64.zip": "a program\n", "Tajnovec-1.0.0.html": "a page\n"}


def run(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)


@pytest.fixture(scope="module")
def keys(tmp_path_factory):
    """A key without a password, and one locked with the password in the
    file beside it. A locked key takes minisign seconds to make."""
    folder = tmp_path_factory.mktemp("keys")
    made = run(["minisign", "-G", "-W", "-p", folder / "minisign.pub", "-s", folder / "minisign.key"])
    assert made.returncode == 0, made.stderr
    made = run(["minisign", "-G", "-p", folder / "locked.pub", "-s", folder / "locked.key"], input="heslo\nheslo\n")
    assert made.returncode == 0, made.stderr
    (folder / "password").write_text("heslo\n")
    return folder


class Release:
    def __init__(self, folder, sign):
        self.folder = folder
        self.sign_sums = sign
        self.sums = folder / "SHA256SUMS"
        for name, text in DOWNLOADS.items():
            (folder / name).write_text(text)
        self.write_sums()

    def write_sums(self):
        done = run(["sha256sum", *DOWNLOADS], cwd=self.folder)
        self.sums.write_text(done.stdout)

    def sign(self, **environment):
        return run([self.sign_sums, self.sums, "Tajnovec 1.0.0"], env=dict(os.environ, **environment),
                   stdin=subprocess.DEVNULL, timeout=20)

    def verify(self, public_key):
        return run(["minisign", "-V", "-p", public_key, "-m", self.sums])


@pytest.fixture
def release(source, tmp_path):
    return Release(tmp_path, source / "scripts" / "sign-sums.sh")


@pytest.fixture
def signed(release, keys):
    done = release.sign(TAJNOVEC_MINISIGN_KEY=str(keys / "minisign.key"))
    assert done.returncode == 0, done.stderr
    return release


def test_the_signature_verifies_naming_the_release(signed, keys):
    verified = signed.verify(keys / "minisign.pub")
    assert verified.returncode == 0, verified.stdout + verified.stderr
    assert "Trusted comment: Tajnovec 1.0.0" in verified.stdout.splitlines()


def test_no_log_is_left_beside_the_sums(signed):
    assert not (signed.folder / "SHA256SUMS.log").exists()


def test_a_changed_download_fails_its_sum(signed):
    (signed.folder / "Tajnovec-1.0.0-x64.zip").write_text("another program\n")
    assert run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=signed.folder).returncode != 0


def test_sums_changed_to_match_a_changed_download_fail_the_signature(signed, keys):
    (signed.folder / "Tajnovec-1.0.0-x64.zip").write_text("another program\n")
    signed.write_sums()
    assert signed.verify(keys / "minisign.pub").returncode != 0


def test_a_locked_key_without_its_password_is_refused_without_asking(release, keys):
    try:
        done = release.sign(TAJNOVEC_MINISIGN_KEY=str(keys / "locked.key"))
    except subprocess.TimeoutExpired:
        pytest.fail("it waited for a password")
    assert done.returncode != 0, "signed with a locked key and no password"


def test_a_locked_key_with_its_password_file_signs(release, keys):
    done = release.sign(TAJNOVEC_MINISIGN_KEY=str(keys / "locked.key"),
                        TAJNOVEC_MINISIGN_PASSWORD_FILE=str(keys / "password"))
    assert done.returncode == 0, done.stderr
    assert release.verify(keys / "locked.pub").returncode == 0
