// The main of a test program that needs the window system: Qt's offscreen
// platform unless the caller chose one, and one application object for all
// tests, as in the program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  TApplication application;
  application.Initialize();
  return RUN_ALL_TESTS();
}
