#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// The program's texts are Windows-1250 bytes; toolkits speak UTF-16. These two
// are the only crossings between them. Every backend provides them, from the
// shared table (codepage/Windows1250.h) and its own normaliser, so a text gives
// the same bytes on every platform, in time proportional to its length.

// Composes to NFC first, so a letter typed or pasted as base + combining mark
// becomes its one precomposed byte. A character the code page cannot hold
// becomes one '?', whatever its UTF-16 length; an unpaired surrogate counts as
// one such character. With `length`, the first `length` bytes of that, without
// crossing the rest of the text. `unitsRead` tells how many units of `text`
// it read: where that is less than the whole, any text that begins with
// those units gives the same bytes; where it read all of `text`, a longer
// text that begins with it may not.
std::string CodePageFromUnicode(std::u16string_view text,
                                std::size_t length = std::numeric_limits<std::size_t>::max(),
                                std::size_t* unitsRead = nullptr);

// Every byte becomes one UTF-16 unit; the five bytes the code page leaves
// unassigned become U+FFFD.
std::u16string UnicodeFromCodePage(std::string_view text);
