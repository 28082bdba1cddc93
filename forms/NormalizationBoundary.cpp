#include "forms/NormalizationBoundary.h"

#include <algorithm>
#include <iterator>

namespace {

struct TCodePointRange {
  char32_t First;
  char32_t Last;
};

constexpr TCodePointRange NonBoundaries[] = {
#include "forms/NonBoundaryTable.inc"
};

static_assert(std::is_sorted(std::begin(NonBoundaries), std::end(NonBoundaries),
                             [](const TCodePointRange& a, const TCodePointRange& b) { return a.Last < b.First; }));

}  // namespace

bool IsNormalizationBoundary(char32_t c) {
  if (c < NonBoundaries[0].First) return true;  // all of Latin below the combining marks
  const auto* after = std::upper_bound(std::begin(NonBoundaries), std::end(NonBoundaries), c,
                                       [](char32_t value, const TCodePointRange& range) { return value < range.First; });
  return after == std::begin(NonBoundaries) || std::prev(after)->Last < c;
}
