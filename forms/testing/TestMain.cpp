// The main of a test program that needs the window system, where the window
// system needs no setting up first: one application object for all tests, as
// in the program. (Qt's backend brings its own, which chooses a platform.)
#include <gtest/gtest.h>

#include "forms/Application.h"
#include "tests/support/RunAllTests.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TApplication application;
  application.Initialize();
  return RunAllTests();
}
