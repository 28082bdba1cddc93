"""A release's Windows downloads signed as `make release` signs them, with keys
made for the test and thrown away after (a certificate authority and a
code-signing certificate of its own): each signature is accepted against that
authority; the programs without their signatures are the build's, byte for
byte; a key that needs a password not given is refused without asking for
one; and the signed program and MSI pass the window's and the MSI's tests as
the unsigned ones do.
Options: --zip, --make-msi, --msi-version, --unsigned (the build's program),
--later-msi, --later-msi-version, --host-tools, --artifacts and --launcher."""
import os
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
SIGN_WINDOWS = HERE.parents[1] / "scripts" / "sign-windows.sh"


def quiet(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)


class Downloads:
    def __init__(self, options, work):
        self.zip = options.zip
        self.make_msi = options.make_msi
        self.version = options.msi_version
        self.unsigned = options.unsigned
        self.name = self.zip.stem
        self.msi = self.zip.with_suffix(".msi")
        self.work = work
        self.keys = work / "keys"

    def make_keys(self):
        keys = self.keys
        keys.mkdir(mode=0o700)
        steps = [
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keys / "ca.key", "-out",
             keys / "ca.pem", "-days", "2", "-subj", "/CN=Tajnovec test CA",
             "-addext", "basicConstraints=critical,CA:true", "-addext", "keyUsage=critical,keyCertSign"],
            ["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", keys / "sign.key", "-out",
             keys / "sign.csr", "-subj", "/CN=Tajnovec test"],
            ["openssl", "x509", "-req", "-in", keys / "sign.csr", "-CA", keys / "ca.pem", "-CAkey", keys / "ca.key",
             "-CAcreateserial", "-out", keys / "sign.pem", "-days", "2", "-extfile", keys / "ext"],
            ["openssl", "rsa", "-in", keys / "sign.key", "-aes256", "-passout", "pass:geheim", "-out",
             keys / "locked.key"],
        ]
        (keys / "ext").write_text("basicConstraints=CA:false\nkeyUsage=critical,digitalSignature\n"
                                  "extendedKeyUsage=codeSigning\n")
        for step in steps:
            done = quiet(step)
            assert done.returncode == 0, done.stderr
        (keys / "chain.pem").write_bytes((keys / "sign.pem").read_bytes() + (keys / "ca.pem").read_bytes())

    def signing_env(self, key="sign.key"):
        return dict(os.environ, TAJNOVEC_SIGNING_CERT=str(self.keys / "chain.pem"),
                    TAJNOVEC_SIGNING_KEY=str(self.keys / key))

    def sign(self, output, key="sign.key"):
        return quiet([SIGN_WINDOWS, self.zip, self.make_msi, self.version, output], env=self.signing_env(key),
                     stdin=subprocess.DEVNULL)


@pytest.fixture(scope="module")
def downloads(options, tmp_path_factory):
    made = Downloads(options, tmp_path_factory.mktemp("signed"))
    made.make_keys()
    return made


@pytest.fixture(scope="module")
def signed(downloads):
    """The downloads signed over copies of the unsigned ones, in place, as
    make release signs them; the signed zip unpacked and the signed MSI's
    files extracted."""
    folder = downloads.work / "signed"
    folder.mkdir()
    for unsigned in (downloads.zip, downloads.msi):
        shutil.copy2(unsigned, folder)
    done = downloads.sign(folder)
    assert done.returncode == 0, done.stderr
    files = {"zip": folder / downloads.zip.name, "msi": folder / downloads.msi.name}
    with zipfile.ZipFile(files["zip"]) as archive:
        archive.extractall(downloads.work / "zip")
    extracted = quiet(["msiextract", "-C", downloads.work / "msi", files["msi"]])
    assert extracted.returncode == 0, extracted.stderr
    files["program"] = downloads.work / "zip" / downloads.name / "Tajnovec.exe"
    files["installed program"] = downloads.work / "msi" / "Programs" / "Tajnovec" / "Tajnovec.exe"
    return files


def test_a_locked_key_without_its_password_is_refused_without_asking(downloads):
    done = downloads.sign(downloads.work / "locked", key="locked.key")
    assert done.returncode != 0, "signed with a locked key and no password"
    assert "could not sign" in done.stderr, f"not refused by name: {done.stderr}"


def test_the_signed_zip_holds_the_same_files(downloads, signed):
    with zipfile.ZipFile(signed["zip"]) as after, zipfile.ZipFile(downloads.zip) as before:
        assert after.namelist() == before.namelist()


@pytest.mark.parametrize("file", ["program", "msi", "installed program"])
def test_its_signature_verifies_against_the_authority(downloads, signed, file):
    done = quiet(["osslsigncode", "verify", "-CAfile", downloads.keys / "ca.pem", "-in", signed[file]])
    assert done.returncode == 0, f"osslsigncode rejects the {file}: {done.stdout}{done.stderr}"


def test_the_unsigned_program_does_not_verify(downloads):
    done = quiet(["osslsigncode", "verify", "-CAfile", downloads.keys / "ca.pem", "-in", downloads.unsigned])
    assert done.returncode != 0


@pytest.mark.parametrize("file", ["program", "installed program"])
def test_without_its_signature_it_is_the_builds_program(downloads, signed, file):
    stripped = downloads.work / f"{file}-stripped.exe"
    done = quiet(["osslsigncode", "remove-signature", "-in", signed[file], "-out", stripped])
    assert done.returncode == 0, done.stderr
    assert stripped.read_bytes() == downloads.unsigned.read_bytes()


def test_the_msi_carries_the_builds_licence(downloads, signed):
    licence = lambda folder: (folder / "LICENSE.txt").read_bytes()  # noqa: E731
    assert licence(signed["installed program"].parent) == licence(signed["program"].parent)


def run_suite(options, downloads, name, *arguments):
    """Another of these files' suites, on the signed downloads: its report is
    this case's."""
    artifacts = options.artifacts / "signed"
    report = downloads.work / f"{name}.txt"
    # To a file: Wine's server, which the suite starts, outlives it for a
    # while and would hold a pipe open.
    with open(report, "w") as output:
        status = subprocess.run([sys.executable, "-m", "pytest", str(HERE / name), "--platform", "windows",
                                 "--host-tools", str(options.host_tools), "--artifacts", str(artifacts),
                                 "--launcher", *options.launcher, *map(str, arguments)],
                                stdout=output, stderr=subprocess.STDOUT,
                                env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1")).returncode
    said = report.read_text(errors="replace")
    print(said)
    assert status == 0, f"{name} failed on the signed downloads:\n{said}"


def test_the_signed_program_passes_the_window_tests(options, downloads, signed):
    run_suite(options, downloads, "test_window.py", "--program", signed["program"])


def test_the_signed_msi_installs_upgrades_and_goes(options, downloads, signed):
    run_suite(options, downloads, "test_msi.py", "--msi", signed["msi"], "--msi-version", downloads.version,
              "--later-msi", options.later_msi, "--later-msi-version", options.later_msi_version)
