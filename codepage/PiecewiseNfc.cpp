#include "codepage/PiecewiseNfc.h"

#include <vector>

#include "codepage/NormalizationBoundary.h"
#include "codepage/Utf16.h"

namespace {

constexpr std::size_t PieceLength = 256;  // short enough that a quadratic normaliser stays quick
constexpr char16_t ReplacementCharacter = u'\uFFFD';
constexpr char16_t CombiningGraphemeJoiner = u'\u034F';

// Code points that Unicode keeps out of text for good, and that some
// normalisers (Windows') refuse along with the whole text around them.
bool IsNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

// Gathers one piece of the text and hands it to the normaliser. Within a
// piece, the cuts of a long run of marks are combining grapheme joiners, which
// no normaliser reorders or composes across; they are taken out again after
// normalising, so one call serves many cuts.
class TPieceWriter {
 public:
  TPieceWriter(std::u16string& result, TNormalizer normalize) : FResult(result), FNormalize(normalize) {}

  std::size_t Size() const { return FPiece.size(); }

  void Append(std::u16string_view units, TNormalizationClass kind) {
    if (kind != TNormalizationClass::Stable) FNeedsNormalizer = true;
    if (units.size() == 1 && units[0] == CombiningGraphemeJoiner) FJoinersInserted.push_back(false);
    FPiece += units;
  }

  void InsertJoiner() {
    FPiece += CombiningGraphemeJoiner;
    FJoinersInserted.push_back(true);
    FAnyJoinerInserted = true;
  }

  void Flush() {
    if (!FNeedsNormalizer) {
      FResult += FPiece;
    } else if (!FAnyJoinerInserted) {
      FResult += FNormalize(FPiece);
    } else {
      // Joiners stay in order through NFC: the n-th in the output is the n-th
      // that went in.
      std::size_t joiner = 0;
      for (char16_t c : FNormalize(FPiece)) {
        if (c == CombiningGraphemeJoiner && joiner < FJoinersInserted.size() && FJoinersInserted[joiner++]) continue;
        FResult += c;
      }
    }
    FPiece.clear();
    FJoinersInserted.clear();
    FNeedsNormalizer = false;
    FAnyJoinerInserted = false;
  }

 private:
  std::u16string& FResult;
  TNormalizer FNormalize;
  std::u16string FPiece;
  std::vector<bool> FJoinersInserted;  // for each joiner in the piece, in order: ours, or the text's own
  bool FNeedsNormalizer = false;
  bool FAnyJoinerInserted = false;
};

}  // namespace

std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize) {
  std::u16string result;
  result.reserve(text.size());
  TPieceWriter piece(result, normalize);
  std::size_t nonBoundariesInRow = 0;
  for (std::size_t i = 0; i < text.size();) {
    const TCodePoint read = CodePointAt(text, i);
    char32_t c = read.Value;
    std::u16string_view units = text.substr(i, read.Units);
    i += read.Units;
    if (IsSurrogate(c) || IsNoncharacter(c)) {
      c = ReplacementCharacter;
      units = std::u16string_view(&ReplacementCharacter, 1);
    }

    const TNormalizationClass kind = NormalizationClassOf(c);
    if (kind != TNormalizationClass::NonBoundary) {
      nonBoundariesInRow = 0;
      if (piece.Size() >= PieceLength) piece.Flush();
    } else if (++nonBoundariesInRow > MaxNonBoundariesInRow) {
      nonBoundariesInRow = 1;
      if (piece.Size() >= PieceLength) {
        piece.Flush();
      } else {
        piece.InsertJoiner();
      }
    }
    piece.Append(units, kind);
  }
  piece.Flush();
  return result;
}
