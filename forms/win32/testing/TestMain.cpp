// The main of a test program that needs the window system: one application
// object for all tests, as in the program.
#include <gtest/gtest.h>

#include "forms/Application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TApplication application;
  application.Initialize();
  return RUN_ALL_TESTS();
}
