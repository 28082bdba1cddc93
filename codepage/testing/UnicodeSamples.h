#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Texts of every kind a user may type or paste, built to any length: for the
// tests and benchmarks of the code-page crossing. Each is a prefix followed
// by one unit repeated; not for anything the program itself shows.
struct TUnicodeSample {
  const char* Name;
  std::u16string_view Prefix;
  std::u16string_view Unit;
};

std::span<const TUnicodeSample> UnicodeSamples();

// The sample's prefix, then whole units for as long as they fit in `length`
// UTF-16 units.
std::u16string BuildSample(const TUnicodeSample& sample, std::size_t length);
