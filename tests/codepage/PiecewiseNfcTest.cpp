/*
 * Checks how NfcPiecewise cuts a text, which pieces it hands to the normaliser and how it joins
 * the results. Record takes the normaliser's place: it returns each piece unchanged and appends it
 * to the shared Pieces, so any difference in the result comes from the cutting and joining. Pieces
 * outlives a call, so it has to be cleared before each call whose pieces are inspected. The last
 * test checks the boundary predicate that the cuts rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codepage/NormalizationBoundary.h"
#include "codepage/PiecewiseNfc.h"
#include "codepage/Utf16.h"
#include "codepage/testing/UnicodeSamples.h"

namespace {

// A normaliser that changes nothing and notes what it was given.
std::vector<std::u16string> Pieces;

std::u16string Record(std::u16string_view piece) {
  Pieces.emplace_back(piece);
  return std::u16string(piece);
}

// The longest run of characters that are not boundaries in `piece`.
std::size_t LongestRunOfNonBoundaries(std::u16string_view piece) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (char16_t c : piece) {
    // A boundary resets the run: e, U+0301, U+0316, x counts 0, 1, 2, 0, so the longest is 2.
    run = IsNormalizationBoundary(c) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(NfcPiecewise, EveryKindOfTextGoesInShortPiecesCutOnlyWhereNothingComposesOrReordersAcross) {
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    if (std::string_view(sample.Name) == "lone surrogates") continue;  // replaced on purpose: below
    const std::u16string text = BuildSample(sample, 5000);
    Pieces.clear();
    EXPECT_TRUE(NfcPiecewise(text, Record) == text) << sample.Name;
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
      // An empty piece ends the test here, since CodePointAt below reads the piece's first
      // character.
      ASSERT_FALSE(Pieces[i].empty()) << sample.Name;
      EXPECT_LE(Pieces[i].size(), 320u) << sample.Name << ": piece " << i;
      EXPECT_LE(LongestRunOfNonBoundaries(Pieces[i]), MaxNonBoundariesInRow) << sample.Name << ": piece " << i;
      if (i > 0) {
        // A piece may start with a character that is not a boundary only if the piece before it
        // has at least 256 units.
        EXPECT_TRUE(IsNormalizationBoundary(CodePointAt(Pieces[i], 0).Value) || Pieces[i - 1].size() >= 256)
            << sample.Name << ": piece " << i;
      }
    }
  }
}

TEST(NfcPiecewise, OnlyTextThatNfcMayChangeGoesToTheNormaliser) {
  struct Case {
    const char* name;
    std::u16string text;
    bool normalised;
  };
  const Case cases[] = {
      {"ASCII and Czech, precomposed", u"Příliš žluťoučký kůň", false},
      {"Cyrillic, Chinese, kana, emoji, private use", u"Жж中が😀", false},
      {"a combining mark", u"e\u0301", true},
      {"a singleton that NFC replaces", u"\u212B", true},
      {"a Hangul vowel", u"\u1100\u1161", true},
  };
  for (const Case& c : cases) {
    Pieces.clear();
    EXPECT_TRUE(NfcPiecewise(c.text, Record) == c.text) << c.name;
    // Record composes nothing, so the text comes back the same in every case; only whether Pieces
    // has an entry shows that the normaliser was called.
    EXPECT_EQ(!Pieces.empty(), c.normalised) << c.name;
  }
}

TEST(NfcPiecewise, ARunOfMarksIsCutAfterEachThirtyByJoinersTakenOutAgain) {
  std::u16string text = u"a";
  // 100,000 marks in a row, without a boundary among them.
  for (int i = 0; i < 50'000; ++i) text += u"\u0301\u0316";
  Pieces.clear();
  EXPECT_TRUE(NfcPiecewise(text, Record) == text);
  std::size_t joiners = 0;
  for (const std::u16string& piece : Pieces) {
    ASSERT_LE(piece.size(), 320u);
    ASSERT_LE(LongestRunOfNonBoundaries(piece), MaxNonBoundariesInRow);
    // The text has no U+034F of its own, so each one counted was put in by NfcPiecewise, and the
    // equality above shows that it was taken out again.
    joiners += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), u'\u034F'));
  }
  EXPECT_GT(joiners, 0u) << "one call of the normaliser serves several cuts";

  // Thirty marks are no run to cut; a joiner of the text's own is kept.
  const std::u16string thirty = u"e" + std::u16string(MaxNonBoundariesInRow, u'\u0316') + u"\u034Fx";
  Pieces.clear();
  EXPECT_TRUE(NfcPiecewise(thirty, Record) == thirty);
  EXPECT_EQ(Pieces, std::vector<std::u16string>{thirty});
  // Both runs of 40 are longer than the bound, so joiners are put in on either side of the text's
  // own, and only those may be removed.
  const std::u16string ownJoinerInLongRun = u"e" + std::u16string(40, u'\u0316') + u"\u034F" + std::u16string(40, u'\u0301');
  EXPECT_TRUE(NfcPiecewise(ownJoinerInLongRun, Record) == ownJoinerInLongRun);
}

TEST(NfcPiecewise, LoneSurrogatesBecomeReplacementCharactersBeforeTheNormaliser) {
  Pieces.clear();
  // The literal is split because b is a hex digit and would otherwise join the escape before it.
  // The combining mark makes the text go to the normaliser at all.
  EXPECT_EQ(NfcPiecewise(u"e\u0301\xD800" u"b\xDC00\xDBFF", Record), u"e\u0301\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(Pieces, std::vector<std::u16string>{u"e\u0301\uFFFDb\uFFFD\uFFFD"}) << "the normaliser sees no lone surrogate";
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
    // Pieces of 320 units throughout give exactly 320; the whole text as one piece would give
    // 1,048,576.
    EXPECT_LE(squares / static_cast<double>(text.size()), 320.0) << sample.Name;
  }
}

TEST(NormalizationBoundary, StartersAreBoundariesMarksAndSecondHalvesAreNot) {
  struct Case {
    char32_t c;
    bool boundary;
  };
  // Combining class alone does not decide. U+1161, U+11A8 and U+09BE have class 0 but compose with
  // what precedes them, and U+0F73 has class 0 but decomposes into marks. U+034F also has class 0
  // and composes with nothing, so it is a boundary, which lets it split a run of marks.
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
