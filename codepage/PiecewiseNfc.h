#pragma once

#include <cstddef>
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

std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize);
