/*
 * Finds a code point's normalisation class by binary search in a constant table of ranges, so a
 * lookup takes few comparisons and changes no state.
 */
#include "codepage/NormalizationBoundary.h"

#include <algorithm>
#include <iterator>

namespace {

struct TCodePointRange {
  char32_t First;
  char32_t Last;
  TNormalizationClass Kind;
};

constexpr TNormalizationClass ChangedByNfc = TNormalizationClass::ChangedByNfc;
constexpr TNormalizationClass NonBoundary = TNormalizationClass::NonBoundary;

// Every code point not listed is Stable.
constexpr TCodePointRange Ranges[] = {
#include "codepage/NormalizationTable.inc"
};

static_assert(std::is_sorted(std::begin(Ranges), std::end(Ranges),
                             [](const TCodePointRange& a, const TCodePointRange& b) { return a.Last < b.First; }));

}  // namespace

TNormalizationClass NormalizationClassOf(char32_t c) {
  // This also keeps std::prev below valid: past this line the first range starts at or before `c`,
  // so `after` is never the first range.
  if (c < Ranges[0].First) return TNormalizationClass::Stable;  // all of Latin below the combining marks
  const auto* after = std::upper_bound(std::begin(Ranges), std::end(Ranges), c,
                                       [](char32_t value, const TCodePointRange& range) { return value < range.First; });
  const TCodePointRange& candidate = *std::prev(after);
  // The candidate may end before `c`: with ranges 10 to 20 and 30 to 40, 25 picks the first and
  // falls in the gap.
  return c <= candidate.Last ? candidate.Kind : TNormalizationClass::Stable;
}
