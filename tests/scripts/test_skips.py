"""A test that checked nothing is reported to CTest as skipped, with its
reasons, never as passed: a pytest file under this harness, a run of the
page's suites (run-suites.mjs) and a GoogleTest program; and make test's
list of skipped tests reads them back. Each fixture runs as CTest runs it,
told the status that means skipped."""
import shutil
import subprocess
import sys

import pytest

SKIPPED = 77
ENVIRONMENT = {"TAJNOVEC_SKIPPED_EXIT_CODE": str(SKIPPED), "PYTHONDONTWRITEBYTECODE": "1", "PATH": "/usr/bin:/bin"}

PYTEST_CASES = [  # a file's body, the status it ends with, what it says
    ('@pytest.mark.skip(reason="no root")\ndef test_a():\n    pass\n\n'
     'def test_b():\n    pytest.skip("Debian 12 cannot install it")\n', SKIPPED, "Skipped: Debian 12 cannot install it; no root"),
    ("", SKIPPED, "Skipped: no case was collected"),
    ('@pytest.mark.skip(reason="no root")\ndef test_a():\n    pass\n\ndef test_b():\n    pass\n', 0, "1 passed"),
    ('@pytest.mark.skip(reason="no root")\ndef test_a():\n    pass\n\ndef test_b():\n    assert False\n', 1, "1 failed"),
]


@pytest.mark.parametrize("body, status, said", PYTEST_CASES)
def test_a_pytest_file(source, tmp_path, body, status, said):
    case = tmp_path / "test_case.py"
    case.write_text("import pytest\n\n\n" + body, encoding="utf-8")
    tests = source / "tests"
    done = subprocess.run([sys.executable, "-m", "pytest", "-c", str(tests / "pytest.ini"), "--rootdir", str(tmp_path),
                           "-p", "conftest", str(case)], capture_output=True, text=True, cwd=tmp_path,
                          env=dict(ENVIRONMENT, PYTHONPATH=str(tests)))
    assert done.returncode == status, done.stdout + done.stderr
    assert said in done.stdout


NODE_CASES = [  # a suite's body, the status it ends with, what it says
    ("describe('d', () => {\n  test('a', {skip: 'Firefox cannot'}, () => {});\n"
     "  test('b', (t) => { t.skip('no WebKit'); });\n});\n", SKIPPED, "Skipped: Firefox cannot; no WebKit"),
    ("describe('d', () => {\n  test('a', {skip: 'Firefox cannot'}, () => {});\n  test('b', () => {});\n});\n",
     0, "pass 1"),
    ("test('a', {skip: 'Firefox cannot'}, () => {});\ntest('b', () => { throw new Error('wrong'); });\n", 1, "fail 1"),
]


@pytest.mark.parametrize("body, status, said", NODE_CASES)
def test_a_run_of_the_pages_suites(source, tmp_path, body, status, said):
    node = shutil.which("node")
    if node is None:
        pytest.skip("Node.js, which make test installs, is not here")
    suite = tmp_path / "case.test.mjs"
    suite.write_text("import {describe, test} from 'node:test';\n" + body, encoding="utf-8")
    done = subprocess.run([node, str(source / "tests" / "web" / "run-suites.mjs"), str(suite)],
                          capture_output=True, text=True, cwd=tmp_path, env=ENVIRONMENT)
    assert done.returncode == status, done.stdout + done.stderr
    assert said in done.stdout


@pytest.mark.parametrize("filter, status, said", [
    ("NoSuchSuite.*", SKIPPED, "Skipped: no case ran"),
    ("*", 0, "[  PASSED  ]"),
])
def test_a_googletest_program(options, filter, status, said):
    if options.host_tools is None:
        pytest.skip("this build has no GoogleTest program that runs here")
    done = subprocess.run([str(options.host_tools / "cipher_tests"), f"--gtest_filter={filter}"],
                          capture_output=True, text=True, env=ENVIRONMENT)
    assert done.returncode == status, done.stdout + done.stderr
    assert said in done.stdout


def test_make_test_lists_each_skipped_test_and_why(source, tmp_path):
    results = tmp_path / "linux" / "Testing"
    results.mkdir(parents=True)
    (results / "results.xml").write_text("""<?xml version="1.0" encoding="UTF-8"?>
<testsuite tests="3" skipped="2">
  <testcase name="package_other_release" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>SKIPPED [1] conftest.py:96: ...
Skipped: the .deb is not tried on the other release: Debian 12 cannot install this package
</system-out></testcase>
  <testcase name="form_tests" status="run"><system-out>Skipped: a line a passing test wrote</system-out></testcase>
  <testcase name="quiet" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/></testcase>
</testsuite>
""", encoding="utf-8")
    done = subprocess.run([str(source / "scripts" / "skipped-tests.py"), str(tmp_path)],
                          capture_output=True, text=True, check=True)
    assert done.stdout.splitlines() == [
        "Skipped, and why:",
        "  linux: package_other_release: the .deb is not tried on the other release: "
        "Debian 12 cannot install this package",
        "  linux: quiet: SKIP_RETURN_CODE=77",
    ]


def test_make_test_says_when_no_test_was_skipped(source, tmp_path):
    done = subprocess.run([str(source / "scripts" / "skipped-tests.py"), str(tmp_path)],
                          capture_output=True, text=True, check=True)
    assert done.stdout == "Skipped: no test.\n"
