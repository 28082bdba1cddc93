#pragma once

#include <string_view>

// What a single-line field keeps of a text that comes into it, pasted, typed,
// dropped or set from code: the part before its first line break (CR or LF)
// or NUL, as the native Windows edit does with a paste. Other control
// characters, tabs among them, stay.
std::u16string_view FirstLineOf(std::u16string_view text);
std::string_view FirstLineOf(std::string_view text);  // Windows-1250
