// The code-page crossing's own tables checked against what this platform
// knows of Unicode and Windows-1250: Qt's character data and normaliser, and
// glibc's converter.
#include <gtest/gtest.h>
#include <iconv.h>

#include <QChar>
#include <QList>
#include <QString>
#include <optional>
#include <string>

#include "forms/CodePage.h"
#include "codepage/NormalizationBoundary.h"
#include "codepage/UnicodeVersion.h"
#include "codepage/Windows1250.h"
#include "codepage/testing/UnicodeSamples.h"

namespace {

// Qt's name for the Unicode version of the tables. Qt may know a later one:
// what it says of characters assigned since is not the tables' to match.
constexpr QChar::UnicodeVersion TablesVersionInQt = QChar::Unicode_14_0;
static_assert(TablesUnicodeMajor == 14 && TablesUnicodeMinor == 0,
              "the tables moved to another Unicode version: name Qt's enumerator for it above");

bool KnownToTheTables(char32_t c) { return QChar::unicodeVersion(c) <= TablesVersionInQt; }

std::u16string Unchanged(std::u16string_view piece) { return std::u16string(piece); }

// glibc's idea of one character in or out of the code page.
class TIconv {
 public:
  TIconv(const char* to, const char* from) : FConverter(iconv_open(to, from)) {}
  ~TIconv() { iconv_close(FConverter); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  bool Valid() const { return FConverter != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> Convert(std::string in) const {
    iconv(FConverter, nullptr, nullptr, nullptr, nullptr);
    std::string out(16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    if (iconv(FConverter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t FConverter;
};

TEST(UnicodeData, NoMarkNorSecondHalfOfACompositionIsABoundary) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || !KnownToTheTables(c)) continue;
    if (QChar::combiningClass(c) != 0) {
      ASSERT_FALSE(IsNormalizationBoundary(c)) << std::hex << static_cast<unsigned>(c) << " is a mark";
    }
    if (QChar::decompositionTag(c) != QChar::Canonical) continue;
    const QList<uint> parts = QChar::decomposition(c).toUcs4();
    if (QChar::combiningClass(parts.front()) != 0) {
      ASSERT_FALSE(IsNormalizationBoundary(c)) << std::hex << static_cast<unsigned>(c) << " starts with a mark";
    }
    const QString composed = QChar::decomposition(c).normalized(QString::NormalizationForm_C);
    if (parts.size() == 2 && composed.toUcs4() == QList<uint>{static_cast<uint>(c)}) {
      ASSERT_FALSE(IsNormalizationBoundary(parts[1])) << std::hex << parts[1] << " composes with what precedes";
    }
  }
}

TEST(UnicodeData, Windows1250TableIsGlibcs) {
  const TIconv decoder("UTF-32LE", "CP1250");
  const TIconv encoder("CP1250", "UTF-32LE");
  ASSERT_TRUE(decoder.Valid() && encoder.Valid());
  for (int byte = 0; byte < 256; ++byte) {
    const std::optional<std::string> utf32 = decoder.Convert(std::string(1, static_cast<char>(byte)));
    const char32_t expected = utf32 ? static_cast<char32_t>(static_cast<unsigned char>((*utf32)[0]) |
                                                            static_cast<unsigned char>((*utf32)[1]) << 8)
                                    : U'\uFFFD';
    EXPECT_EQ(UnicodeFromWindows1250(std::string(1, static_cast<char>(byte))), std::u16string(1, static_cast<char16_t>(expected)))
        << "byte " << byte;
  }
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf32{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8), '\0', '\0'};
    const std::string expected = encoder.Convert(utf32).value_or("?");
    ASSERT_EQ(Windows1250FromUnicode(std::u16string(1, static_cast<char16_t>(c)), Unchanged), expected)
        << std::hex << static_cast<unsigned>(c);
  }
}

// The slow way: the whole text through Qt's normaliser at once, then each
// code point through glibc's converter.
std::string Reference(std::u16string_view text) {
  const TIconv encoder("CP1250", "UTF-32LE");
  const QString composed =
      QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()))
          .normalized(QString::NormalizationForm_C);
  std::string bytes;
  for (uint c : composed.toUcs4()) {
    const std::string utf32{static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                            static_cast<char>((c >> 16) & 0xFF), '\0'};
    bytes += encoder.Convert(utf32).value_or("?");
  }
  return bytes;
}

TEST(UnicodeData, PiecesGiveWhatTheWholeTextGivesAtOnce) {
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    if (std::string_view(sample.Name) == "one base + marks") continue;  // a run the bound cuts on purpose
    const std::u16string text = BuildSample(sample, 3000);
    EXPECT_TRUE(CodePageFromUnicode(text) == Reference(text)) << sample.Name;
  }
}

}  // namespace
