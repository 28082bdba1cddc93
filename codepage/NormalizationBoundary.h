#pragma once

// What NFC may do to a code point, as far as cutting a text for a normaliser
// goes.
enum class TNormalizationClass {
  // A starter that NFC leaves as it is and joins to nothing before it.
  Stable,
  // A starter that NFC replaces even on its own (a singleton such as U+212B
  // ANGSTROM SIGN, a composition exclusion), but joins to nothing before it.
  ChangedByNfc,
  // May be joined to, or reordered with, what precedes it: combining marks,
  // Hangul vowels and trailing consonants, the few letters that compose with
  // the one before them, and unassigned code points among them.
  NonBoundary,
};

TNormalizationClass NormalizationClassOf(char32_t c);

// True when normalisation never looks back past `c`: a text cut just before
// it normalises to the same as its two parts normalised apart.
inline bool IsNormalizationBoundary(char32_t c) { return NormalizationClassOf(c) != TNormalizationClass::NonBoundary; }
