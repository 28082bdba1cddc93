"""The command-line cases' program, as the command that starts it (through
the build's launcher, where it has one), and the version it must say it is."""
import pytest


@pytest.fixture(scope="session")
def program(options):
    return [*options.launcher, str(options.program)]


@pytest.fixture(scope="session")
def version(options):
    return options.version_expected
