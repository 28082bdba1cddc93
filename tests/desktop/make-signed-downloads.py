#!/usr/bin/env python3
"""Signs a build's Windows downloads as make release signs them, with keys
made for the test, into FOLDER (made afresh; the tests' cleanup step removes
it with the keys):
  keys/    a certificate authority of the test's own (ca.pem), a code-signing
           certificate it signed with its chain (chain.pem, sign.key), and
           the same key locked by a password (locked.key)
  signed/  the zip and the MSI, signed over copies of the build's
  zip/     the signed zip unpacked
  msi/     the signed MSI's files
Usage: make-signed-downloads.py FOLDER ZIP MAKE_MSI VERSION"""
import os
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

SIGN_WINDOWS = Path(__file__).resolve().parents[2] / "scripts" / "sign-windows.sh"


def run(command, **options):
    done = subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)
    if done.returncode != 0:
        sys.exit(f"make-signed-downloads: {command[0]} failed: {done.stderr}")


def make_keys(keys):
    keys.mkdir(mode=0o700)
    (keys / "ext").write_text("basicConstraints=CA:false\nkeyUsage=critical,digitalSignature\n"
                              "extendedKeyUsage=codeSigning\n")
    run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keys / "ca.key", "-out",
         keys / "ca.pem", "-days", "2", "-subj", "/CN=Tajnovec test CA",
         "-addext", "basicConstraints=critical,CA:true", "-addext", "keyUsage=critical,keyCertSign"])
    run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", keys / "sign.key", "-out",
         keys / "sign.csr", "-subj", "/CN=Tajnovec test"])
    run(["openssl", "x509", "-req", "-in", keys / "sign.csr", "-CA", keys / "ca.pem", "-CAkey", keys / "ca.key",
         "-CAcreateserial", "-out", keys / "sign.pem", "-days", "2", "-extfile", keys / "ext"])
    run(["openssl", "rsa", "-in", keys / "sign.key", "-aes256", "-passout", "pass:geheim",
         "-out", keys / "locked.key"])
    (keys / "chain.pem").write_bytes((keys / "sign.pem").read_bytes() + (keys / "ca.pem").read_bytes())


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    folder, zip_file, make_msi = (Path(argument).resolve() for argument in sys.argv[1:4])
    version = sys.argv[4]
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    make_keys(folder / "keys")
    signed = folder / "signed"
    signed.mkdir()
    for unsigned in (zip_file, zip_file.with_suffix(".msi")):
        shutil.copy2(unsigned, signed)
    run([SIGN_WINDOWS, zip_file, make_msi, version, signed], stdin=subprocess.DEVNULL,
        env=dict(os.environ, TAJNOVEC_SIGNING_CERT=str(folder / "keys" / "chain.pem"),
                 TAJNOVEC_SIGNING_KEY=str(folder / "keys" / "sign.key")))
    with zipfile.ZipFile(signed / zip_file.name) as archive:
        archive.extractall(folder / "zip")
    run(["msiextract", "-C", folder / "msi", signed / zip_file.with_suffix(".msi").name])


if __name__ == "__main__":
    main()
