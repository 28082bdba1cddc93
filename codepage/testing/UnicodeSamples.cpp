#include "codepage/testing/UnicodeSamples.h"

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

std::u16string BuildSample(const TUnicodeSample& sample, std::size_t length) {
  std::u16string text(sample.Prefix);
  while (text.size() + sample.Unit.size() <= length) text += sample.Unit;
  return text;
}
