"""The harness refuses a case it cannot read before anything runs: a marker
that is not one of its own (a misspelling would run the case everywhere),
and a run marker without what it asks for or without its reason. Each
fixture file runs under this harness's settings and conftest, by a pytest of
its own."""
import subprocess
import sys

import pytest

CASES = {  # a marker's line: what the refusal says
    '@pytest.mark.platfrom("windows", reason="Win32 alone")': "'platfrom' not found in `markers`",
    '@pytest.mark.platform("windows")': 'write @pytest.mark.platform(VALUE, reason="...")',
    '@pytest.mark.display_server(reason="X alone")': 'write @pytest.mark.display_server(VALUE, reason="...")',
    '@pytest.mark.launcher("wine-run.py", "why")': 'write @pytest.mark.launcher(VALUE, reason="...")',
}


def run(source, folder, marker):
    case = folder / "test_case.py"
    case.write_text(f"import pytest\n\n\n{marker}\ndef test_it():\n    pass\n", encoding="utf-8")
    tests = source / "tests"
    return subprocess.run([sys.executable, "-m", "pytest", "-c", str(tests / "pytest.ini"), "--rootdir", str(folder),
                           "-p", "conftest", str(case)], capture_output=True, text=True, cwd=folder,
                          env={"PYTHONPATH": str(tests), "PYTHONDONTWRITEBYTECODE": "1", "PATH": "/usr/bin:/bin"})


@pytest.mark.parametrize("marker", CASES)
def test_a_marker_it_cannot_read_fails_the_run(source, tmp_path, marker):
    done = run(source, tmp_path, marker)
    said = done.stdout + done.stderr
    assert done.returncode not in (0, 5), said
    assert CASES[marker] in said
    assert "1 passed" not in said


def test_a_marker_written_whole_is_taken(source, tmp_path):
    done = run(source, tmp_path, '@pytest.mark.platform("nowhere", reason="no such platform")')
    assert done.returncode == 0, done.stdout + done.stderr
    assert "1 skipped" in done.stdout
