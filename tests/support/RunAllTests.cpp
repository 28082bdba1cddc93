#include "tests/support/RunAllTests.h"

#include <gtest/gtest.h>

#include <cstdio>

int RunAllTests() {
  const int failed = RUN_ALL_TESTS();
  const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
  if (failed != 0 || tests.successful_test_count() > 0) return failed;
  std::printf("Skipped: %s\n", tests.test_to_run_count() == 0 ? "no case ran" : "every case skipped itself");
  return TAJNOVEC_SKIPPED_EXIT_CODE;
}
