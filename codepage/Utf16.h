#pragma once

#include <cstddef>
#include <string_view>

// Reading UTF-16 a code point at a time.

// What stands for a unit that is no character.
inline constexpr char16_t ReplacementCharacter = u'\uFFFD';

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

struct TCodePoint {
  char32_t Value;
  std::size_t Units;  // 2 for a surrogate pair, else 1
};

// The code point that starts at `i`, which must be within `text`. An unpaired
// surrogate is read as itself, one unit long.
constexpr TCodePoint CodePointAt(std::u16string_view text, std::size_t i) {
  const char16_t first = text[i];
  if (first >= 0xD800 && first <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    return {0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00), 2};
  }
  return {first, 1};
}
