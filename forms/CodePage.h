#pragma once

#include <string>
#include <string_view>

// The program's texts are Windows-1250 bytes; toolkits speak UTF-16. These two
// are the only crossings between them. Every backend provides them, from the
// shared table (codepage/Windows1250.h) and its own normaliser, so a text gives
// the same bytes on every platform, in time proportional to its length.

// Composes to NFC first, so a letter typed or pasted as base + combining mark
// becomes its one precomposed byte. A character the code page cannot hold
// becomes one '?', whatever its UTF-16 length; an unpaired surrogate counts as
// one such character.
std::string CodePageFromUnicode(std::u16string_view text);

// Every byte becomes one UTF-16 unit; the five bytes the code page leaves
// unassigned become U+FFFD.
std::u16string UnicodeFromCodePage(std::string_view text);
