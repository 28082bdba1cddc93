// Arbitrary bytes through everything a user's text passes: as UTF-8 and as
// raw UTF-16 (unpaired surrogates included) into the code page, then through
// ConvertText both ways, and the result back to Unicode for the result field.
// Short texts are also converted the slow way, which any fast path must match.
// The first characters crossed alone, as a press reads them, must be those of
// the whole text crossed, and the start the crossing read must settle them.
#include <iconv.h>

#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cipher/ConvertText.h"
#include "forms/CodePage.h"
#include "codepage/NormalizationBoundary.h"
#include "codepage/PiecewiseNfc.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t SlowReferenceLength = 512;

// Unit for unit, a leading U+FEFF or U+FFFE included.
QString QStringOf(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The whole text through Qt's normaliser at once, then one code point at a
// time through glibc's converter. Defined only where the run of marks bound
// does not apply.
std::string SlowReference(std::u16string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      text[i] = u'\uFFFD';
    }
  }
  static const iconv_t encoder = iconv_open("CP1250", "UTF-32LE");
  Check(encoder != reinterpret_cast<iconv_t>(-1));
  std::string bytes;
  for (uint c : QStringOf(text).normalized(QString::NormalizationForm_C).toUcs4()) {
    char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF), static_cast<char>((c >> 16) & 0xFF),
                  0};
    char out[4] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(encoder, nullptr, nullptr, nullptr, nullptr);
    const bool converted = iconv(encoder, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    bytes += converted && outLeft == sizeof out - 1 ? out[0] : '?';
  }
  return bytes;
}

bool HasLongRunOfNonBoundaries(const std::u16string& text) {
  std::size_t run = 0;
  for (const uint c : QStringOf(text).toUcs4()) {
    run = IsNormalizationBoundary(c) ? 0 : run + 1;
    if (run > MaxNonBoundariesInRow) return true;
  }
  return false;
}

void LeadingAsWhole(const std::u16string& unicode, const std::string& bytes) {
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, ConvertLength, bytes.size() / 2, bytes.size()}) {
    std::size_t read = 0;
    const std::string leading = CodePageFromUnicode(unicode, length, &read);
    Check(leading == bytes.substr(0, length));
    Check(read <= unicode.size());
    if (read < unicode.size()) {
      Check(CodePageFromUnicode(unicode.substr(0, read) + u"\u0301", length) == leading);
    }
  }
}

void Through(const std::u16string& unicode) {
  const std::string bytes = CodePageFromUnicode(unicode);
  LeadingAsWhole(unicode, bytes);
  if (unicode.size() <= SlowReferenceLength && !HasLongRunOfNonBoundaries(unicode)) {
    Check(bytes == SlowReference(unicode));
  }
  for (TConvertDirection direction : {cdEncrypt, cdDecrypt}) {
    const std::string converted = ConvertText(bytes, direction);
    Check(converted.size() == ConvertLength);
    Check(UnicodeFromCodePage(converted).size() == ConvertLength);
  }
  Check(UnicodeFromCodePage(bytes).size() == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* chars = reinterpret_cast<const char*>(data);
  Through(QString::fromUtf8(chars, static_cast<qsizetype>(size)).toStdU16String());
  std::u16string raw(size / 2, u'\0');
  for (std::size_t i = 0; i < raw.size(); ++i) {
    raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  Through(raw);
  return 0;
}
