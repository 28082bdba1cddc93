#include "forms/CodePage.h"

#include <errno.h>
#include <iconv.h>

#include <QString>
#include <algorithm>
#include <bit>
#include <optional>

#include "forms/PiecewiseNfc.h"
#include "forms/qt/Peers.h"

namespace {

static_assert(std::endian::native == std::endian::little, "the iconv encoding names below say little-endian");

constexpr char16_t ReplacementCharacter = u'\uFFFD';

// Runs glibc's iconv over `in`, writing `substitute` for each unit of
// `unitSize` bytes that the target cannot hold (EILSEQ) and going on after
// it. `out` must have room for the whole result; the caller sizes it.
// Returns the bytes written, or nothing when the converter is missing.
std::optional<std::size_t> ConvertAll(const char* to, const char* from, const char* in, std::size_t inSize,
                                      std::size_t unitSize, char* out, std::size_t outSize,
                                      std::string_view substitute) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char* inPtr = const_cast<char*>(in);  // iconv's signature wants it; it does not write
  char* outPtr = out;
  std::size_t inLeft = inSize;
  std::size_t outLeft = outSize;
  while (inLeft > 0) {
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
    // The input is whole units and `out` is large enough, so only EILSEQ is
    // expected: skip that one unit.
    if (errno != EILSEQ || outLeft < substitute.size() || inLeft < unitSize) break;
    outPtr = std::copy(substitute.begin(), substitute.end(), outPtr);
    outLeft -= substitute.size();
    inPtr += unitSize;
    inLeft -= unitSize;
  }
  iconv_close(converter);
  return static_cast<std::size_t>(outPtr - out);
}

std::u16string NfcOfPiece(std::u16string_view piece) {
  return QStringFromUnicode(piece).normalized(QString::NormalizationForm_C).toStdU16String();
}

}  // namespace

std::string CodePageFromUnicode(std::u16string_view text) {
  // Whole code points, so a character the code page lacks is skipped as one,
  // surrogate pair or not; toUcs4 turns an unpaired surrogate into U+FFFD.
  const QList<uint> codePoints = QStringFromUnicode(NfcPiecewise(text, NfcOfPiece)).toUcs4();
  std::string result(static_cast<std::size_t>(codePoints.size()), '\0');  // one byte per code point
  const std::optional<std::size_t> written =
      ConvertAll("CP1250", "UTF-32LE", reinterpret_cast<const char*>(codePoints.data()),
                 result.size() * sizeof(uint), sizeof(uint), result.data(), result.size(), "?");
  if (!written) {
    for (std::size_t i = 0; i < result.size(); ++i) {
      const uint c = codePoints[static_cast<qsizetype>(i)];
      result[i] = c < 0x80 ? static_cast<char>(c) : '?';
    }
    return result;
  }
  result.resize(*written);
  return result;
}

std::u16string UnicodeFromCodePage(std::string_view text) {
  std::u16string result(text.size(), u'\0');  // one UTF-16 unit per byte
  const char16_t replacement[] = {ReplacementCharacter};
  const std::optional<std::size_t> written =
      ConvertAll("UTF-16LE", "CP1250", text.data(), text.size(), 1, reinterpret_cast<char*>(result.data()),
                 result.size() * sizeof(char16_t),
                 std::string_view(reinterpret_cast<const char*>(replacement), sizeof replacement));
  if (!written) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      result[i] = c < 0x80 ? c : ReplacementCharacter;
    }
    return result;
  }
  result.resize(*written / sizeof(char16_t));
  return result;
}
