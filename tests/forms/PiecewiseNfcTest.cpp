#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/PiecewiseNfc.h"

namespace {

std::vector<std::u16string> Pieces;

std::u16string Record(std::u16string_view piece) {
  Pieces.emplace_back(piece);
  return std::u16string(piece);
}

TEST(NfcPiecewise, CutsOnlyBeforeCharactersThatNeverComposeWithWhatPrecedes) {
  struct Case {
    const char* name;
    std::u16string text;
  };
  std::u16string marks = u"a";
  marks.append(1000, u'\u0301');  // one starter with a thousand marks: must stay one piece
  std::u16string decomposed;
  for (int i = 0; i < 700; ++i) decomposed += u"e\u0301";
  std::u16string emoji;
  for (int i = 0; i < 300; ++i) emoji += u"😀";
  const Case cases[] = {
      {"empty", u""},
      {"short", u"žluťoučký"},
      {"long ASCII", std::u16string(1000, u'x')},
      {"a starter and many marks", marks},
      {"decomposed letters", decomposed},
      {"surrogate pairs", emoji},
  };
  for (const Case& c : cases) {
    Pieces.clear();
    EXPECT_EQ(NfcPiecewise(c.text, Record), c.text) << c.name;
    std::u16string joined;
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
      ASSERT_FALSE(Pieces[i].empty()) << c.name;
      if (i > 0) {
        EXPECT_LT(Pieces[i][0], 0x300) << c.name << ": piece " << i << " starts with a mark or surrogate";
      }
      joined += Pieces[i];
    }
    EXPECT_EQ(joined, c.text) << c.name;
  }
  Pieces.clear();
  NfcPiecewise(std::u16string(1000, u'x'), Record);
  EXPECT_GT(Pieces.size(), 1u) << "a long text goes in pieces";
}

}  // namespace
