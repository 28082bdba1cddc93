#include <gtest/gtest.h>

#include <string>

#include "cipher/ConvertText.h"
#include "ui/ConvertCommand.h"

namespace {

TEST(RunConvertCommand, DecidesByTheTickBoxes) {
  const std::string text = "Tajna zprava, kterou nikdo neprecte!! A tohle uz ne.";
  struct Case {
    const char* name;
    bool encrypt;
    bool decrypt;
    TConvertCommandOutcome expected;
  };
  const Case cases[] = {
      {"both ticked refuses", true, true, std::string("Nelze")},
      {"only decrypt", false, true, ConvertText(text, cdDecrypt)},
      {"only encrypt", true, false, ConvertText(text, cdEncrypt)},
      {"neither leaves the result alone", false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunConvertCommand({text, c.encrypt, c.decrypt}), c.expected) << c.name;
  }
  ASSERT_NE(ConvertText(text, cdDecrypt), ConvertText(text, cdEncrypt)) << "the directions must be told apart";
}

TEST(RunConvertCommand, BothTickedRefusesWhateverTheInput) {
  for (const std::string& text : {std::string(), std::string("Nelze"), std::string(1 << 16, 'x')}) {
    EXPECT_EQ(RunConvertCommand({text, true, true}), std::string("Nelze"));
  }
}

}  // namespace
