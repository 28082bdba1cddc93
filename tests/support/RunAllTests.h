#pragma once

// RUN_ALL_TESTS(), except that a program that ran no case, or skipped every
// case it ran, says so and exits with TAJNOVEC_SKIPPED_EXIT_CODE, which CTest
// reports as skipped: "passed" would claim a check that never happened.
int RunAllTests();
