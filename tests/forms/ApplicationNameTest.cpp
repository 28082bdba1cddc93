#include <gtest/gtest.h>

#include "forms/ApplicationName.h"

namespace {

TEST(ApplicationNameFromPath, FileNameCutAtFirstDotFirstLetterAsStored) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Tajnovec\\Tajnovec.exe", "Tajnovec"},
      {"C:\\APPS\\TAJNOVEC.EXE", "Tajnovec"},
      {"/usr/bin/tajnovec", "tajnovec"},
      {"/opt/x.y/tajNOVEC.v2.exe", "tajnovec"},
      {"Tajnovec", "Tajnovec"},
      {"/usr/bin/.hidden", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplicationNameFromPath(c.path), c.expected) << c.path;
  }
}

}  // namespace
