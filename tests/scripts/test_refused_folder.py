"""A build folder whose path CMake cannot use is refused at once, by name,
before any compiler is looked for: a ; (a list's separator to CMake) or a "."""
import subprocess

import pytest

NAMES = ["build;with a semicolon", 'build "quoted"']


@pytest.fixture(scope="module", params=NAMES)
def refused(request, source, tmp_path_factory):
    """What configuring in the folder said, and the folder."""
    build = tmp_path_factory.mktemp("refused") / request.param
    done = subprocess.run(["cmake", "-S", str(source), "-B", str(build)], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr, build


def test_it_is_refused(refused):
    status, said, _ = refused
    assert status != 0, said


def test_the_reason_is_given(refused):
    assert "cannot be built in a folder whose path has a ';' or a '\"'" in refused[1]


def test_the_folder_is_named(refused):
    assert str(refused[2]) in refused[1]


def test_no_compiler_is_looked_for_first(refused):
    assert "compiler" not in refused[1]
