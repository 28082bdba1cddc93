"""The Windows downloads of one architecture, inspected without running
them: the zip holds the program, the README and the licence, in name order;
the MSI is for the right platform, installs per user, carries the fixed
upgrade code, the program, the licence and a Start-menu shortcut, and
refuses, in Czech, Windows older than the program runs on.
Options: --zip, --msi, --arch (i686 or x86_64), --upgrade-code and
--min-windows (MAJOR.MINOR, such as 6.0)."""
import subprocess
import zipfile

import pytest


@pytest.fixture(scope="module")
def archive(options):
    with zipfile.ZipFile(options.zip) as opened:
        yield opened


@pytest.fixture(scope="module")
def readme(archive):
    return archive.read(next(name for name in archive.namelist() if name.endswith("/README.txt"))).decode()


def test_the_zips_entries_are_in_name_order(archive):
    # Whatever order the build's file system listed them in: the same files
    # give the same zip on any file system.
    names = archive.namelist()
    assert names == sorted(names, key=lambda name: name.encode())


@pytest.mark.parametrize("file", ["Tajnovec.exe", "README.txt", "LICENSE.txt"])
def test_the_zip_holds(archive, file):
    assert any(name.endswith(f"/{file}") for name in archive.namelist())


@pytest.mark.parametrize("says", ["Nejde o šifrování", "This is not encryption"], ids=["in Czech", "in English"])
def test_the_readme_says_this_is_not_encryption(readme, says):
    assert says in readme


def test_the_readme_says_which_windows_it_runs_on(readme):
    assert "Windows Vista" in readme


def test_the_zips_licence_is_mit(archive):
    licence = next(name for name in archive.namelist() if name.endswith("/LICENSE.txt"))
    assert "MIT License" in archive.read(licence).decode()


def msi_table(options, table):
    done = subprocess.run(["msiinfo", "export", str(options.msi), table], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return done.stdout.replace("\r", "")


def test_the_msi_is_for_its_architecture(options):
    platform = {"x86_64": "x64", "i686": "Intel"}[options.arch]  # as the MSI calls it
    summary = subprocess.run(["msiinfo", "suminfo", str(options.msi)], capture_output=True, text=True).stdout
    assert f"Template: {platform};" in summary


@pytest.mark.parametrize("property_, value", [("UpgradeCode", "{UPGRADE_CODE}"), ("ProductLanguage", "1029")],
                         ids=["the fixed upgrade code", "Czech"])
def test_the_msis_property(options, property_, value):
    value = value.replace("UPGRADE_CODE", options.upgrade_code)
    assert f"{property_}\t{value}" in msi_table(options, "Property").splitlines()


def test_the_msi_installs_per_user(options):
    assert "ALLUSERS" not in msi_table(options, "Property")


@pytest.mark.parametrize("table, holds", [("File", "Tajnovec.exe"), ("File", "LICENSE.txt"),
                                          ("Shortcut", "ProgramMenuFolder")],
                         ids=["the program", "the licence", "a Start-menu shortcut"])
def test_the_msi_carries(options, table, holds):
    assert holds in msi_table(options, table)


def test_the_msi_refuses_older_windows_in_czech(options):
    major, minor = options.min_windows.split(".")
    conditions = [line for line in msi_table(options, "LaunchCondition").splitlines() if "VersionNT" in line]
    assert conditions == [f"Installed OR VersionNT >= {int(major) * 100 + int(minor)}\t"
                          "Tajnovec vyžaduje Windows Vista nebo vyšší."]
