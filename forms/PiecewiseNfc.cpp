#include "forms/PiecewiseNfc.h"

#include "forms/NormalizationBoundary.h"

namespace {

constexpr std::size_t PieceLength = 256;  // short enough that a quadratic normaliser stays quick
constexpr char16_t ReplacementCharacter = u'\uFFFD';
constexpr char32_t FirstThatMayNeedNormalizing = 0x300;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Accumulates one piece and hands it to the normaliser when it is full.
class TPieceWriter {
 public:
  TPieceWriter(std::u16string& result, TNormalizer normalize) : FResult(result), FNormalize(normalize) {}

  std::size_t Size() const { return FPiece.size(); }

  void Append(std::u16string_view units, char32_t c) {
    FPiece += units;
    if (c >= FirstThatMayNeedNormalizing) FNeedsNormalizer = true;
  }

  void Flush() {
    if (FNeedsNormalizer) {
      FResult += FNormalize(FPiece);
    } else {
      FResult += FPiece;
    }
    FPiece.clear();
    FNeedsNormalizer = false;
  }

 private:
  std::u16string& FResult;
  TNormalizer FNormalize;
  std::u16string FPiece;
  bool FNeedsNormalizer = false;
};

}  // namespace

std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize) {
  std::u16string result;
  result.reserve(text.size());
  TPieceWriter piece(result, normalize);
  std::size_t nonBoundariesInRow = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = text[i];
    std::u16string_view units = text.substr(i, 1);
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
      units = text.substr(i, 2);
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      c = ReplacementCharacter;
      units = std::u16string_view(&ReplacementCharacter, 1);
    }
    i += c >= 0x10000 ? 2 : 1;

    if (IsNormalizationBoundary(c)) {
      nonBoundariesInRow = 0;
      if (piece.Size() >= PieceLength) piece.Flush();
    } else if (++nonBoundariesInRow > MaxNonBoundariesInRow) {
      nonBoundariesInRow = 1;
      piece.Flush();
    }
    piece.Append(units, c);
  }
  piece.Flush();
  return result;
}
