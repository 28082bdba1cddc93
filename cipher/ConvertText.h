#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Converts texts through the program's substitution table. Knows nothing of
// windows or controls; texts are Windows-1250 byte strings.

// The number of character positions one conversion reads and returns.
inline constexpr std::size_t ConvertLength = 38;

enum TConvertDirection { cdEncrypt, cdDecrypt };

// A fixed buffer of ConvertLength positions that never grows. Positions past
// Length hold NUL.
struct TConvertBuffer {
  std::size_t Length = 0;
  std::array<char, ConvertLength> Chars{};

  // The first ConvertLength bytes of `text`; the rest is dropped.
  static TConvertBuffer From(std::string_view text);
};

// Always exactly ConvertLength bytes. A byte without a pair passes through
// unchanged, and the positions after a text shorter than ConvertLength are NUL.
std::string ConvertText(std::string_view text, TConvertDirection direction);
