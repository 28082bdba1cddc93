#pragma once

#include <string>
#include <string_view>

#include "codepage/PiecewiseNfc.h"

// The crossing between UTF-16 and Windows-1250 that every backend shares, so
// that a text gives the same bytes on every platform. The code page is a
// table written once; only NFC comes from the platform, through `normalize`.
// Both directions take time proportional to the text's length, or to what is
// asked of it.

// NFC first, so a letter typed or pasted as base + combining mark becomes its
// one precomposed byte. Then each character the code page holds becomes its
// byte, and each other one a single '?', whatever its UTF-16 length: a
// surrogate pair, an unpaired surrogate, a C1 control, a look-alike (no best
// fit). NUL is kept. With `length`, only the first `length` bytes of that,
// in time that does not grow with the rest of the text; `unitsRead` is as
// for NfcPiecewise.
std::string Windows1250FromUnicode(std::u16string_view text, TNormalizer normalize,
                                   std::size_t length = AllCharacters, std::size_t* unitsRead = nullptr);

// Every byte becomes one UTF-16 unit; the five bytes the code page leaves
// unassigned become U+FFFD.
std::u16string UnicodeFromWindows1250(std::string_view text);
