#include "codepage/Windows1250.h"

#include <array>

#include "codepage/Utf16.h"

namespace {

constexpr char16_t Unassigned = 0;

// What bytes 0x80 to 0xFF stand for; the lower half is ASCII.
constexpr std::array<char16_t, 128> UpperHalf = {
#include "codepage/Windows1250Table.inc"
};

constexpr char16_t LargestInUpperHalf = [] {
  char16_t largest = 0;
  for (char16_t c : UpperHalf) largest = c > largest ? c : largest;
  return largest;
}();

// The way back, derived from the table: for each code point up to the largest
// the code page holds, its byte, or 0 where it has none (the upper half's
// bytes are never 0).
constexpr auto ByteOf = [] {
  std::array<unsigned char, LargestInUpperHalf + 1> bytes{};
  for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
    if (UpperHalf[i] != Unassigned) bytes[UpperHalf[i]] = static_cast<unsigned char>(0x80 + i);
  }
  return bytes;
}();

char ByteOrQuestionMark(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  if (c <= LargestInUpperHalf && ByteOf[c] != 0) return static_cast<char>(ByteOf[c]);
  return '?';
}

}  // namespace

std::string Windows1250FromUnicode(std::u16string_view text, TNormalizer normalize, std::size_t length,
                                   std::size_t* unitsRead) {
  // One byte per composed character.
  const std::u16string composed = NfcPiecewise(text, normalize, length, unitsRead);
  std::string result;
  result.reserve(length == AllCharacters ? composed.size() : length);
  for (std::size_t i = 0; i < composed.size() && result.size() < length;) {
    const TCodePoint read = CodePointAt(composed, i);  // a pair is one character, one '?'
    result += ByteOrQuestionMark(read.Value);
    i += read.Units;
  }
  return result;
}

std::u16string UnicodeFromWindows1250(std::string_view text) {
  std::u16string result(text.size(), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const char16_t c = byte < 0x80 ? char16_t{byte} : UpperHalf[byte - 0x80u];
    result[i] = c == Unassigned && byte >= 0x80 ? ReplacementCharacter : c;
  }
  return result;
}
