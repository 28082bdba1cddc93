"""The command-line cases' program and the version it must say it is."""
import pytest


@pytest.fixture(scope="session")
def program(options):
    return options.program


@pytest.fixture(scope="session")
def version(options):
    return options.version_expected
