"""A built Tajnovec.exe inspected without running it: the right kind of PE
file, a GUI program, self-contained (it imports system DLLs only), with its
icon, version and manifest resources, marked for the oldest Windows it runs
on (older Windows refuses such a file plainly), and within its size budget.
Options: --program, --arch (i686 or x86_64), --min-windows (MAJOR.MINOR)."""
import re
import subprocess

import pytest

# The budget holds the largest build with room for growth: Debian 13's
# mingw-w64 GCC 14 makes the 32-bit program 402 KiB (its C++ runtime), where
# Debian 12's GCC 12 makes it 372.
BUDGET_KIB = 420
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "normaliz.dll",
               "advapi32.dll", "shell32.dll", "ole32.dll"}
# The kind of file as its own header says, not as file(1) words it (its
# wording changes between releases): objdump's format and the optional
# header's magic.
KINDS = {"i686": ("pei-i386", "010b (PE32)"), "x86_64": ("pei-x86-64", "020b (PE32+)")}


def run(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, **options)


@pytest.fixture(scope="module")
def header(options):
    done = run([f"{options.arch}-w64-mingw32-objdump", "-p", options.program], text=True)
    assert done.returncode == 0, f"not a PE file for {options.arch}: {done.stderr}"
    return done.stdout


def field(header, name):
    """A field of objdump's header listing, as the words after its name,
    one space apart."""
    found = re.search(rf"^{name}\s+(.*)$", header, re.M)
    return " ".join(found.group(1).split()) if found else None


def test_a_pe_file_of_its_architecture(options, header):
    assert re.search(rf"file format {KINDS[options.arch][0]}$", header, re.M)


def test_of_its_optional_header_magic(options, header):
    assert field(header, "Magic") == KINDS[options.arch][1]


def test_a_gui_program(header):
    assert field(header, "Subsystem") == "00000002 (Windows GUI)"


@pytest.mark.parametrize("version", ["OSystem", "Subsystem"])
def test_the_header_states_the_oldest_windows(options, header, version):
    stated = f"{field(header, f'Major{version}Version')}.{field(header, f'Minor{version}Version')}"
    assert stated == options.min_windows


def test_it_imports_system_dlls_only(header):
    imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", header)}
    assert imports, "no imports found"
    assert imports - SYSTEM_DLLS == set()


@pytest.fixture(scope="module")
def resources(options):
    return run(["wrestool", "-l", options.program], text=True).stdout


@pytest.mark.parametrize("listed", ["type=14 --name='MAINICON'", "--type=16", "--type=24"],
                         ids=["the MAINICON icon group", "a version", "a manifest"])
def test_it_carries_the_resource(resources, listed):
    assert listed in resources


@pytest.fixture(scope="module")
def version_resource(options):
    return run(["wrestool", "-x", "--raw", "--type=16", options.program]).stdout


@pytest.mark.parametrize("says", [r"LegalCopyright.*Tajnovec contributors. MIT", r"FileDescription.*skryje krátký text"],
                         ids=["the MIT licence", "what the program does"])
def test_the_version_resource_says(version_resource, says):
    text = version_resource.decode("utf-16-le", errors="ignore").replace("\0", "")
    assert re.search(says, text)


def test_the_version_resource_is_czech(version_resource):
    assert bytes.fromhex("0504e204") in version_resource, "not in Czech (0x0405), code page 1250"


@pytest.mark.parametrize("says", ["dpiAware", "Microsoft.Windows.Common-Controls"],
                         ids=["DPI awareness", "the common controls"])
def test_the_manifest_declares(options, says):
    assert says in run(["wrestool", "-x", "--raw", "--type=24", options.program], text=True).stdout


def test_the_icon_has_its_32_pixel_16_colour_image(options, tmp_path):
    icon = tmp_path / "MAINICON.ico"
    icon.write_bytes(run(["wrestool", "-x", "--type=14", "--name=MAINICON", options.program]).stdout)
    assert "--width=32 --height=32 --bit-depth=4" in run(["icotool", "-l", icon], text=True).stdout


def test_within_its_size_budget(options):
    assert options.program.stat().st_size // 1024 <= BUDGET_KIB
