#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/NormalizationBoundary.h"
#include "forms/PiecewiseNfc.h"
#include "forms/testing/UnicodeSamples.h"

namespace {

// A normaliser that changes nothing and notes what it was given.
std::vector<std::u16string> Pieces;

std::u16string Record(std::u16string_view piece) {
  Pieces.emplace_back(piece);
  return std::u16string(piece);
}

char32_t FirstCodePoint(std::u16string_view text) {
  if (text.size() >= 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
    return 0x10000 + ((char32_t{text[0]} - 0xD800) << 10) + (char32_t{text[1]} - 0xDC00);
  }
  return text.empty() ? 0 : text[0];
}

TEST(NfcPiecewise, EveryKindOfTextIsCutOnlyWhereNothingComposesOrReordersAcross) {
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    if (std::string_view(sample.Name) == "one base + marks" || std::string_view(sample.Name) == "lone surrogates") {
      continue;  // the two that are changed on purpose: below
    }
    const std::u16string text = BuildSample(sample, 5000);
    Pieces.clear();
    EXPECT_EQ(NfcPiecewise(text, Record), text) << sample.Name;
    std::u16string joined;
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
      ASSERT_FALSE(Pieces[i].empty()) << sample.Name;
      EXPECT_LE(Pieces[i].size(), 320u) << sample.Name << ": piece " << i;
      if (i > 0) {
        EXPECT_TRUE(IsNormalizationBoundary(FirstCodePoint(Pieces[i]))) << sample.Name << ": piece " << i;
      }
      joined += Pieces[i];
    }
    const bool belowMarks = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x300; });
    if (belowMarks) {
      EXPECT_TRUE(Pieces.empty()) << sample.Name << ": text below the combining marks needs no normaliser";
    } else {  // every character normalised once, in pieces
      EXPECT_TRUE(joined == text) << sample.Name;
      EXPECT_GT(Pieces.size(), 1u) << sample.Name << ": a long text goes in pieces";
    }
  }
}

TEST(NfcPiecewise, ARunOfMarksIsCutAfterEachThirty) {
  std::u16string text = u"a";
  for (int i = 0; i < 50'000; ++i) text += u"\u0301\u0316";
  Pieces.clear();
  EXPECT_EQ(NfcPiecewise(text, Record), text);
  ASSERT_EQ(Pieces.size(), (100'000 + MaxNonBoundariesInRow - 1) / MaxNonBoundariesInRow);
  EXPECT_EQ(Pieces.front().size(), 1 + MaxNonBoundariesInRow) << "the base and its first thirty marks";
  for (std::size_t i = 1; i + 1 < Pieces.size(); ++i) ASSERT_EQ(Pieces[i].size(), MaxNonBoundariesInRow) << i;

  // Thirty marks are no run to cut.
  std::u16string thirty = u"e" + std::u16string(MaxNonBoundariesInRow, u'\u0316') + u"x";
  Pieces.clear();
  NfcPiecewise(thirty, Record);
  EXPECT_EQ(Pieces.size(), 1u);
}

TEST(NfcPiecewise, LoneSurrogatesBecomeReplacementCharactersBeforeTheNormaliser) {
  Pieces.clear();
  EXPECT_EQ(NfcPiecewise(u"\u00E9\xD800" u"b\xDC00\xDBFF", Record), u"\u00E9\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(Pieces, std::vector<std::u16string>{u"\u00E9\uFFFDb\uFFFD\uFFFD"}) << "the normaliser sees no lone surrogate";
  EXPECT_EQ(NfcPiecewise(u"\xD83D\xDE00", Record), u"\xD83D\xDE00") << "a pair is kept";
}

// What a normaliser whose time grows with the square of its input would
// spend: the sum of the squares of the pieces' lengths. Bounded by a fixed
// multiple of the text's length, whatever the text, the whole stays linear.
TEST(NfcPiecewise, QuadraticNormalisersStayLinearOnEveryKindOfText) {
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    const std::u16string text = BuildSample(sample, std::size_t{1} << 20);
    Pieces.clear();
    NfcPiecewise(text, Record);
    double squares = 0;
    for (const std::u16string& piece : Pieces) squares += static_cast<double>(piece.size()) * static_cast<double>(piece.size());
    EXPECT_LE(squares / static_cast<double>(text.size()), 320.0) << sample.Name;
  }
}

TEST(NormalizationBoundary, StartersAreBoundariesMarksAndSecondHalvesAreNot) {
  struct Case {
    char32_t c;
    bool boundary;
  };
  const Case cases[] = {
      {U'a', true},       {U'\u00E9', true},  {U'\u02FF', true},   {U'\u0301', false}, {U'\u0316', false},
      {U'\u034F', true},  {U'Ж', true},       {U'中', true},        {U'\u1100', true},  {U'\u1161', false},
      {U'\u11A8', false}, {U'\uAC00', true},  {U'\u3099', false},  {U'か', true},      {U'\u09BE', false},
      {U'\u0F73', false}, {U'\uE000', true},  {U'\U0001F600', true}, {U'\U0001D165', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNormalizationBoundary(c.c), c.boundary) << std::hex << static_cast<unsigned>(c.c);
  }
}

}  // namespace
