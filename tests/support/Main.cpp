// The main of a test program that needs nothing set up first.
#include <gtest/gtest.h>

#include "tests/support/RunAllTests.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RunAllTests();
}
