#include "forms/PiecewiseNfc.h"

#include <algorithm>

std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize) {
  constexpr std::size_t PieceLength = 256;  // short enough that a quadratic normaliser stays quick
  std::u16string result;
  result.reserve(text.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(start + PieceLength, text.size());
    while (end < text.size() && text[end] >= 0x300) ++end;
    result += normalize(text.substr(start, end - start));
    start = end;
  }
  return result;
}
