#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cipher/Cp1250Letters.h"
#include "codepage/testing/UnicodeSamples.h"
#include "forms/CodePage.h"

namespace {

using namespace std::string_literals;

TEST(CodePage, UnicodeToWindows1250) {
  struct Case {
    const char* name;
    std::u16string unicode;
    std::string expected;
  };
  const Case cases[] = {
      {"ASCII", u"Hello, World! 0-9 ~", "Hello, World! 0-9 ~"},
      {"Czech capitals", u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ",
       {cp1250::Aacute, cp1250::Ccaron, cp1250::Dcaron, cp1250::Eacute, cp1250::Ecaron, cp1250::Iacute,
        cp1250::Ncaron, cp1250::Oacute, cp1250::Rcaron, cp1250::Scaron, cp1250::Tcaron, cp1250::Uacute,
        cp1250::Uring, cp1250::Yacute, cp1250::Zcaron}},
      {"Czech small letters", u"áčďéěíňóřšťúůýž",
       {cp1250::aacute, cp1250::ccaron, cp1250::dcaron, cp1250::eacute, cp1250::ecaron, cp1250::iacute,
        cp1250::ncaron, cp1250::oacute, cp1250::rcaron, cp1250::scaron, cp1250::tcaron, cp1250::uacute,
        cp1250::uring, cp1250::yacute, cp1250::zcaron}},
      {"euro and section sign", u"€§", {cp1250::Euro, cp1250::Section}},
      {"outside the code page, one ? each", u"aДж中b", "a???b"},
      {"an emoji is one ?, not two", u"a😀b", "a?b"},
      {"decomposed é becomes the one character", u"e\u0301!", {cp1250::eacute, '!'}},
      {"decomposed Š, a letter the code page has", u"S\u030C", {cp1250::Scaron}},
      {"a combining mark with no composition", u"q\u0301", "q?"},
      {"an unpaired surrogate is one ?", u"x\xD800y", "x?y"},
      {"a lone low surrogate, and a pair the wrong way round", u"x\xDC00y\xDE00\xD83D", "x?y??"},
      {"Hangul jamo compose to one syllable", u"\u1112\u1161\u11AB!", "?!"},
      {"kana with a voicing mark compose to one", u"\u304B\u3099", "?"},
      {"marks reordered, then composed", u"e\u0316\u0301", {cp1250::eacute, '?'}},
      {"a mark after a letter outside the code page", u"\u0430\u0301", "??"},
      {"byte-order marks are characters like any other", u"\uFEFFe\u0301\uFFFEe\u0301",
       {'?', cp1250::eacute, '?', cp1250::eacute}},
      {"private use and unassigned", u"\uE000\U0010FFFD\u0378", "???"},
      {"unassigned, private use and noncharacters beside a letter to compose",
       u"e\u0301\u0378\uE000\uFDD0\uFFFF\U0001FFFEe\u0301", {cp1250::eacute, '?', '?', '?', '?', '?', cp1250::eacute}},
      {"a C1 control is not in the code page", u"a\u0081\u009Fb", "a??b"},
      {"no best fit: a look-alike is not a substitute", u"\u0100\u2212", "??"},
      {"NUL is kept", u"a\0b"s, "a\0b"s},
      {"empty", u"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodePageFromUnicode(c.unicode), c.expected) << c.name;
  }
}

TEST(CodePage, Windows1250ToUnicodeAndBack) {
  // Every assigned byte comes back as it went; the unassigned ones become
  // U+FFFD, which the code page cannot hold.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::u16string unicode = UnicodeFromCodePage(one);
    ASSERT_EQ(unicode.size(), 1u) << byte;
    const bool unassigned = byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
    if (unassigned) {
      EXPECT_EQ(unicode[0], u'\uFFFD') << byte;
    } else {
      EXPECT_EQ(CodePageFromUnicode(unicode), one) << byte;
    }
  }
  EXPECT_EQ(UnicodeFromCodePage("Za"s + cp1250::scaron + "ifrovat"), u"Zašifrovat");
}

TEST(CodePage, ALongRunOfMarksIsComposedWithinItsFirstThirty) {
  // One base and 100,000 marks of two classes, alternating: the base still
  // takes its acute, and every other mark is one '?'.
  std::u16string marks = u"a";
  for (int i = 0; i < 50'000; ++i) marks += u"\u0301\u0316";
  const std::string bytes = CodePageFromUnicode(marks);
  ASSERT_EQ(bytes.size(), 100'000u);
  EXPECT_EQ(bytes[0], cp1250::aacute);
  EXPECT_EQ(bytes.find_first_not_of('?', 1), std::string::npos);

  // Where the bound shows: an acute that is the 31st mark after its base no
  // longer reaches it, in the same way on every platform.
  // The texts are built by appending: GCC 12 for 32-bit targets takes a
  // string literal prepended to a temporary for overlapping copies (-Wrestrict).
  const auto eWithMarks = [](std::size_t marksBelow) {
    return std::u16string(u"e").append(marksBelow, u'\u0316').append(u"\u0301");
  };
  EXPECT_EQ(CodePageFromUnicode(eWithMarks(29)), std::string(1, cp1250::eacute).append(29, '?'));
  EXPECT_EQ(CodePageFromUnicode(eWithMarks(30)), std::string("e").append(31, '?'));
}

TEST(CodePage, LongTextsConvertWhole) {
  // Decomposed letters throughout, so every piece of the text needs composing.
  std::u16string unicode;
  for (int i = 0; i < (1 << 20); ++i) unicode += u"r\u030C";
  unicode += u"😀";
  const std::string bytes = CodePageFromUnicode(unicode);
  ASSERT_EQ(bytes.size(), (1u << 20) + 1);
  EXPECT_EQ(bytes.front(), cp1250::rcaron);
  EXPECT_EQ(bytes.back(), '?');
}

TEST(CodePage, TheLeadingCharactersAreThoseOfTheWholeTextCrossed) {
  for (const TNamedText& named : TextsOfEveryKind()) {
    const std::string whole = CodePageFromUnicode(named.Text);
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{37}, std::size_t{38}, std::size_t{39}, std::size_t{255},
          std::size_t{256}, std::size_t{257}, std::size_t{1'000}, whole.size(), whole.size() + 1}) {
      std::size_t read = 0;
      const std::string leading = CodePageFromUnicode(named.Text, length, &read);
      ASSERT_EQ(leading, whole.substr(0, length)) << named.Name << ", " << length << " characters";
      ASSERT_LE(read, named.Text.size()) << named.Name;
      if (read == named.Text.size()) continue;
      // What it read settles it, whatever follows: even a mark that would
      // compose with the character before.
      const std::u16string_view start = std::u16string_view(named.Text).substr(0, read);
      EXPECT_EQ(CodePageFromUnicode(start, length), leading) << named.Name << ", the start alone";
      EXPECT_EQ(CodePageFromUnicode(std::u16string(start) + u"́̌", length), leading)
          << named.Name << ", the start and marks";
    }
  }
}

// A press reads 38 characters of a long text: the crossing reads a few pieces
// of it, not the whole, whatever the text holds.
TEST(CodePage, TheLeadingCharactersCostAFewPiecesOfAnyText) {
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    const std::u16string text = BuildSample(sample, 1 << 20);
    std::size_t read = 0;
    CodePageFromUnicode(text, 38, &read);
    EXPECT_LT(read, 2'048u) << sample.Name;
  }
}

}  // namespace
