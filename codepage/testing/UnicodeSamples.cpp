/*
 * Builds test texts in two ways: by repeating the unit of a fixed sample up to a length, and by
 * stringing together pieces drawn from a seeded generator. TextsOfEveryKind joins both into one
 * named list, calling BuildSample for the first part.
 */
#include "codepage/testing/UnicodeSamples.h"

#include <random>

namespace {

constexpr TUnicodeSample Samples[] = {
    {"ASCII", u"", u"The quick brown fox jumps over the lazy dog. "},
    {"Czech precomposed", u"", u"Příliš žluťoučký kůň úpěl ďábelské ódy. "},
    {"Czech decomposed", u"",
     u"Pr\u030Ci\u0301lis\u030C z\u030Clut\u030Couc\u030Cky\u0301 ku\u030An\u030C u\u0301pe\u030Cl "
     u"d\u030Ca\u0301belske\u0301 o\u0301dy. "},
    {"Russian prose", u"", u"Съешь же ещё этих мягких французских булок, да выпей же чаю. "},
    {"Chinese", u"", u"我能吞下玻璃而不伤身体"},
    {"Japanese with kana", u"", u"日本語のテキストです。がぎぐげごパピプペポ"},
    {"emoji", u"", u"😀🎉🚀"},
    {"lone surrogates", u"", u"\xD800"},
    {"Hangul jamo", u"", u"\u1112\u1161\u11AB\u1100\u1173\u11AF"},  // 한글, decomposed
    {"one base + marks", u"a", u"\u0301\u0316"},                      // two combining classes, alternating
    {"private use", u"", u"\uE000\uE123\uF8FF"},
};

}  // namespace

std::span<const TUnicodeSample> UnicodeSamples() { return Samples; }

// The prefix goes in whole even if it is longer than `length`, and the result may fall short of
// it: a unit of 6 asked for 37 gives 36. An empty Unit would never end the loop.
std::u16string BuildSample(const TUnicodeSample& sample, std::size_t length) {
  std::u16string text(sample.Prefix);
  while (text.size() + sample.Unit.size() <= length) text += sample.Unit;
  return text;
}

std::vector<TNamedText> TextsOfEveryKind() {
  std::vector<TNamedText> texts;
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    // At 37, "one base + marks" has 36 marks, past MaxNonBoundariesInRow (30) yet within one piece
    // of 256 units; 300 and 5000 need several pieces.
    for (std::size_t length : {37u, 300u, 5'000u}) {
      texts.push_back({std::string(sample.Name) + "/" + std::to_string(length), BuildSample(sample, length)});
    }
  }
  // NUL is built by count, since a literal would end at it and give an empty string.
  const std::u16string pieces[] = {u"e",      u"S",      u"\u0301", u"\u0316",     u"\u030C",
                                   u"\u1112", u"\u1161", u"\u11AB", u"\U0001F600", u"\xD800",
                                   u"\xDC00", u"\u034F", u"\u0430", u"\u4E2D",     std::u16string(1, u'\0')};
  // mt19937's numbers are the same everywhere; a distribution's are not.
  std::mt19937 random(20261214);
  for (int round = 0; round < 40; ++round) {
    std::u16string text;
    const std::size_t length = random() % 3'001;
    // Long runs of one piece now and then: marks past the run bound, long words.
    while (text.size() < length) {
      const std::u16string& piece = pieces[random() % std::size(pieces)];
      // A run may draw 0 and add nothing, and the last one may overshoot `length`. An added or
      // reordered draw changes the texts that follow.
      const std::size_t repeats = random() % 8 == 0 ? random() % 80 : 1;
      for (std::size_t i = 0; i < repeats; ++i) text += piece;
    }
    texts.push_back({"random/" + std::to_string(round), text});
  }
  return texts;
}
