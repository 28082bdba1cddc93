"""A release's Windows downloads signed as `make release` signs them, by the
tests' step before (make-signed-downloads.py, which leaves them in the folder
--signed names, with the keys it made): each signature is accepted against
the test's own certificate authority; the programs without their signatures
are the build's, byte for byte; and a key that needs a password not given is
refused without asking for one. The window's and the MSI's cases run on the
signed downloads as tests of their own.
Options: --signed, --zip, --make-msi, --msi-version and --unsigned (the
build's program)."""
import os
import subprocess
import zipfile
from pathlib import Path

import pytest

SIGN_WINDOWS = Path(__file__).resolve().parents[2] / "scripts" / "sign-windows.sh"


def quiet(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)


@pytest.fixture(scope="module")
def signed(options):
    """The signed downloads, what they hold, and the keys."""
    folder = options.signed
    name = options.zip.stem
    return {"keys": folder / "keys", "zip": folder / "signed" / options.zip.name,
            "msi": folder / "signed" / f"{name}.msi",
            "program": folder / "zip" / name / "Tajnovec.exe",
            "installed program": folder / "msi" / "Programs" / "Tajnovec" / "Tajnovec.exe"}


def test_a_locked_key_without_its_password_is_refused_without_asking(options, signed, tmp_path):
    keys = signed["keys"]
    done = quiet([SIGN_WINDOWS, options.zip, options.make_msi, options.msi_version, tmp_path],
                 env=dict(os.environ, TAJNOVEC_SIGNING_CERT=str(keys / "chain.pem"),
                          TAJNOVEC_SIGNING_KEY=str(keys / "locked.key")),
                 stdin=subprocess.DEVNULL)
    assert done.returncode != 0, "signed with a locked key and no password"
    assert "could not sign" in done.stderr, f"not refused by name: {done.stderr}"


def test_the_signed_zip_holds_the_same_files(options, signed):
    with zipfile.ZipFile(signed["zip"]) as after, zipfile.ZipFile(options.zip) as before:
        assert after.namelist() == before.namelist()


@pytest.mark.parametrize("file", ["program", "msi", "installed program"])
def test_its_signature_verifies_against_the_authority(signed, file):
    done = quiet(["osslsigncode", "verify", "-CAfile", signed["keys"] / "ca.pem", "-in", signed[file]])
    assert done.returncode == 0, f"osslsigncode rejects the {file}: {done.stdout}{done.stderr}"


def test_the_unsigned_program_does_not_verify(options, signed):
    done = quiet(["osslsigncode", "verify", "-CAfile", signed["keys"] / "ca.pem", "-in", options.unsigned])
    assert done.returncode != 0


@pytest.mark.parametrize("file", ["program", "installed program"])
def test_without_its_signature_it_is_the_builds_program(options, signed, file, tmp_path):
    stripped = tmp_path / "stripped.exe"
    done = quiet(["osslsigncode", "remove-signature", "-in", signed[file], "-out", stripped])
    assert done.returncode == 0, done.stderr
    assert stripped.read_bytes() == options.unsigned.read_bytes()


def test_the_msi_carries_the_builds_licence(signed):
    licence = lambda folder: (folder / "LICENSE.txt").read_bytes()  # noqa: E731
    assert licence(signed["installed program"].parent) == licence(signed["program"].parent)
