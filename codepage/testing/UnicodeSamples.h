#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

struct TNamedText {
  std::string Name;
  std::u16string Text;
};

// Every sample at lengths around the crossing's pieces, and texts drawn at
// random from the pieces that compose, reorder or break: bases, marks of two
// classes, Hangul jamo, surrogates whole and halved, joiners, NUL. The same
// texts on every platform and with every C++ library, so that platforms can
// compare their answers.
std::vector<TNamedText> TextsOfEveryKind();
