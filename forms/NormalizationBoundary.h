#pragma once

// Whether normalisation may leave what precedes `c` behind it: true when `c`
// is a starter that no composition joins to an earlier character and no
// reordering moves past. A text cut just before such a character normalises
// to the same as its two parts normalised apart. False for combining marks,
// Hangul vowels and trailing consonants, the few letters that compose with
// the one before them, and code points not yet assigned among them.
bool IsNormalizationBoundary(char32_t c);
