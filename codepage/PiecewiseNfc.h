#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Composes a text to NFC a short piece at a time with the platform's
// normaliser, in time proportional to the text's length whatever it holds.
// Normalisers (Qt's, Wine's, ICU's) take time quadratic in the length of
// what they are given in some cases: long decomposed text, long runs of
// combining marks. So:
// - a piece ends, once it is long enough, just before a character that is a
//   normalisation boundary, where cutting changes nothing;
// - a run of more than MaxNonBoundariesInRow characters that are not
//   boundaries is cut after each MaxNonBoundariesInRow by a combining
//   grapheme joiner (Unicode's stream-safe text format), which is taken out
//   again afterwards. No real text has such a run; in one that has, marks are
//   reordered and composed only within each part of the run.
// A lone surrogate is no character, and a noncharacter (U+FFFE, U+FDD0, ...)
// is one that Windows' normaliser refuses: each becomes U+FFFD before any
// normaliser sees it. Pieces that NFC would leave as they are skip the normaliser.
using TNormalizer = std::u16string (*)(std::u16string_view piece);

inline constexpr std::size_t MaxNonBoundariesInRow = 30;

// Every character counted, to the end of the text.
inline constexpr std::size_t AllCharacters = std::numeric_limits<std::size_t>::max();

// With `enough` characters (code points) composed, it stops at the end of
// that piece: what it returns then begins exactly as the whole text's NFC
// does, and the work done no longer grows with the text's length.
// `unitsRead` tells how many units of `text` it read, the character that
// decided where its last piece ends included. Where that is less than the
// whole, any text that begins with those units gives the same result: a
// caller may hand over the start of a long text, and more of it only where
// all was read.
std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize, std::size_t enough = AllCharacters,
                            std::size_t* unitsRead = nullptr);
