#include "codepage/PiecewiseNfc.h"

#include <algorithm>
#include <vector>

#include "codepage/NormalizationBoundary.h"
#include "codepage/Utf16.h"

namespace {

constexpr std::size_t PieceLength = 256;  // short enough that a quadratic normaliser stays quick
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

std::size_t CodePointsIn(std::u16string_view units) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < units.size(); i += CodePointAt(units, i).Units) ++count;
  return count;
}

}  // namespace

std::u16string NfcPiecewise(std::u16string_view text, TNormalizer normalize, std::size_t enough,
                            std::size_t* unitsRead) {
  std::u16string result;
  result.reserve(enough == AllCharacters ? text.size() : 0);
  TPieceWriter piece(result, normalize);
  // Where only the first characters are asked for, the first piece ends at
  // the first cut past as many units as characters are wanted, and each one
  // after it past three units for each character still wanted (composition
  // joins up to three into one). Any cut gives what the whole text gives, so
  // a short answer costs about what a short text does.
  const auto unitsFor = [](std::size_t characters) { return std::min(PieceLength, 3 * characters); };
  std::size_t pieceLength = std::max<std::size_t>(std::min(PieceLength, enough), 1);
  std::size_t nonBoundariesInRow = 0;
  // Whether the piece just ended holds the last character asked for; the
  // character that ended it, read up to `read`, decided the cut. No
  // composition or reordering crosses a cut, whatever follows it, so
  // stopping after one changes nothing before it. The whole text asked for,
  // nothing is counted.
  std::size_t charactersWritten = 0;
  const auto hasEnough = [&](std::size_t read) {
    const std::size_t unitsBefore = result.size();
    piece.Flush();
    if (enough == AllCharacters) return false;
    charactersWritten += CodePointsIn(std::u16string_view(result).substr(unitsBefore));
    if (charactersWritten < enough) {
      pieceLength = unitsFor(enough - charactersWritten);
      return false;
    }
    if (unitsRead != nullptr) *unitsRead = read;
    return true;
  };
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
      if (piece.Size() >= pieceLength && hasEnough(i)) return result;
    } else if (++nonBoundariesInRow > MaxNonBoundariesInRow) {
      nonBoundariesInRow = 1;
      if (piece.Size() >= pieceLength) {
        if (hasEnough(i)) return result;
      } else {
        piece.InsertJoiner();
      }
    }
    piece.Append(units, kind);
  }
  piece.Flush();
  if (unitsRead != nullptr) *unitsRead = text.size();
  return result;
}
