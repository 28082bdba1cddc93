// Arbitrary bytes through everything a user's text passes: as UTF-8 and as
// raw UTF-16 (unpaired surrogates included) into the code page, then through
// ConvertText both ways, and the result back to Unicode for the result field.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cipher/ConvertText.h"
#include "forms/CodePage.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void Through(const std::u16string& unicode) {
  const std::string bytes = CodePageFromUnicode(unicode);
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
