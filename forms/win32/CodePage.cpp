#include "forms/CodePage.h"

#include "forms/PiecewiseNfc.h"
#include "forms/win32/Peers.h"

namespace {

constexpr UINT Windows1250 = 1250;
constexpr char16_t ReplacementCharacter = u'\xFFFD';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// The code page has no C1 controls; Windows would pass them through to the
// five unassigned bytes, which other platforms do not.
bool IsC1Control(char16_t c) { return c >= 0x80 && c <= 0x9F; }

// Each character outside the code page's reach that Windows would otherwise
// count twice or let through becomes one U+FFFD: a surrogate pair (no
// character beyond the BMP is in the code page), an unpaired surrogate (which
// the normaliser refuses), a C1 control.
std::u16string OneUnitPerCharacter(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      result += ReplacementCharacter;
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || IsC1Control(c)) {
      result += ReplacementCharacter;
    } else {
      result += c;
    }
  }
  return result;
}

std::u16string NfcOfPiece(std::u16string_view piece) {
  const auto* text = reinterpret_cast<const wchar_t*>(piece.data());
  const int length = static_cast<int>(piece.size());
  for (int guess = NormalizeString(NormalizationC, text, length, nullptr, 0); guess > 0;) {
    std::u16string result(static_cast<std::size_t>(guess), u'\0');
    const int written =
        NormalizeString(NormalizationC, text, length, reinterpret_cast<wchar_t*>(result.data()), guess);
    if (written > 0) {
      result.resize(static_cast<std::size_t>(written));
      return result;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    guess = -written;  // the normaliser's new estimate
  }
  return std::u16string(piece);  // keep the text rather than lose it
}

}  // namespace

std::string CodePageFromUnicode(std::u16string_view text) {
  const std::u16string composed = NfcPiecewise(OneUnitPerCharacter(text), NfcOfPiece);
  if (composed.empty()) return {};
  const int length = static_cast<int>(composed.size());
  std::string result(composed.size(), '\0');  // one byte per UTF-16 unit in a single-byte code page
  const int written =
      WideCharToMultiByte(Windows1250, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(composed.data()), length,
                          result.data(), static_cast<int>(result.size()), "?", nullptr);
  result.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  return result;
}

std::u16string UnicodeFromCodePage(std::string_view text) {
  if (text.empty()) return {};
  std::wstring wide(text.size(), L'\0');
  const int written = MultiByteToWideChar(Windows1250, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                          static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  std::u16string result(wide.begin(), wide.end());
  for (char16_t& c : result) {
    if (IsC1Control(c)) c = u'\xFFFD';  // the five unassigned bytes
  }
  return result;
}
