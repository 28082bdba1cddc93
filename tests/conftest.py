"""What every pytest file under tests/ shares: the options CTest passes, read
once (harness.py) into the `options` fixture; the source tree; the
`platform` marker; a run whose every case was skipped reported to CTest as
skipped; and temporary folders (tmp_path, tmp_path_factory) in a
short-named folder of the run's own under /tmp, removed when the run ends.
Short, because the desktops' folders hold sockets, whose paths the kernel
caps at 108 bytes."""
import os
import shutil
import tempfile

import pytest

from harness import OPTIONS, SOURCE, options_of

MADE_BASETEMP = pytest.StashKey[str]()

# The markers that keep a case to one kind of run, and what of the run each
# asks about: @pytest.mark.platform("windows", reason="..."), and the same
# for a display server or a launcher (by its file's name).
RUN_MARKERS = {
    "platform": lambda options: options.platform,
    "display_server": lambda options: options.display_server,
    "launcher": lambda options: options.launcher[0].rsplit("/", 1)[-1] if options.launcher else None,
}


def pytest_addoption(parser):
    group = parser.getgroup("tajnovec")
    for option in OPTIONS:
        group.addoption(option.name, help=option.help, default=option.default, nargs=option.count)


def pytest_configure(config):
    if config.option.basetemp is None:
        config.option.basetemp = config.stash[MADE_BASETEMP] = tempfile.mkdtemp(prefix="tajnovec-pytest-")


@pytest.hookimpl(trylast=True)
def pytest_sessionfinish(session, exitstatus):
    """A run that passed without a case having run checked nothing: it exits
    with the code CTest reads as skipped (TAJNOVEC_SKIPPED_EXIT_CODE), naming
    why each case was skipped."""
    skipped_code = os.environ.get("TAJNOVEC_SKIPPED_EXIT_CODE")
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if not skipped_code or reporter is None or exitstatus not in (pytest.ExitCode.OK, pytest.ExitCode.NO_TESTS_COLLECTED):
        return
    if any(report.when == "call" for report in reporter.stats.get("passed", [])):
        return
    reasons = sorted({report.longrepr[2].removeprefix("Skipped: ") for report in reporter.stats.get("skipped", [])
                      if isinstance(report.longrepr, tuple)}) or ["no case was collected"]
    reporter.ensure_newline()
    reporter.write_line("Skipped: " + "; ".join(reasons))
    session.exitstatus = int(skipped_code)


def pytest_unconfigure(config):
    if MADE_BASETEMP in config.stash:
        shutil.rmtree(config.stash[MADE_BASETEMP], ignore_errors=True)


def pytest_collection_modifyitems(items):
    """A run marker without what it asks for, or without the reason a skip
    gives, is refused before anything runs."""
    for item in items:
        for name in RUN_MARKERS:
            for marker in item.iter_markers(name):
                if len(marker.args) != 1 or set(marker.kwargs) != {"reason"}:
                    raise pytest.UsageError(f"{item.nodeid}: write @pytest.mark.{name}(VALUE, reason=\"...\"), "
                                            f"not {marker.args} {marker.kwargs}")


@pytest.hookimpl(tryfirst=True)  # before the case's fixtures are made
def pytest_runtest_setup(item):
    for name, asked in RUN_MARKERS.items():
        for marker in item.iter_markers(name):
            if asked(options_of(item.config)) != marker.args[0]:
                pytest.skip(marker.kwargs["reason"])


@pytest.fixture(scope="session")
def options(request):
    return options_of(request.config)


@pytest.fixture(scope="session")
def source():
    """The source tree these tests are part of."""
    return SOURCE
