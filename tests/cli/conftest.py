"""Options of the command-line tests: the program, and the version it must
say it is."""
from pathlib import Path

import pytest


def pytest_addoption(parser):
    parser.addoption("--program", required=True)
    parser.addoption("--version-expected", required=True)


@pytest.fixture(scope="session")
def program(request):
    return Path(request.config.getoption("--program")).resolve()


@pytest.fixture(scope="session")
def version(request):
    return request.config.getoption("--version-expected")
