#pragma once

#include <string>
#include <string_view>

// Composes a text to NFC a piece at a time with the platform's normaliser.
// Some normalisers (Qt's, Wine's) take time quadratic in the text's length on
// decomposed text: a pasted megabyte would freeze the window. A piece ends
// before a character below U+0300: such a character is a starter that never
// composes with what precedes it, so no composition or reordering spans the
// cut, and the pieces' normal forms joined are the whole text's.
using TNormalizer = std::u16string (*)(std::u16string_view piece);

std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize);
