"""Every Python program of the source tree read by pyflakes, one case each:
its .py files and whatever else starts with a Python #! line. No name is
used that is not defined, and no import is left unused."""
import io

import pytest
from pyflakes.api import checkPath, isPythonFile
from pyflakes.reporter import Reporter

from harness import SOURCE, source_files

PROGRAMS = list(source_files(lambda path: isPythonFile(str(path))))


def test_the_tree_has_python_programs():
    assert PROGRAMS, "no Python programs found: the search is broken"


@pytest.mark.parametrize("program", PROGRAMS)
def test_pyflakes_finds_nothing(program):
    said = io.StringIO()
    warnings = checkPath(str(SOURCE / program), Reporter(said, said))
    assert warnings == 0, said.getvalue()
