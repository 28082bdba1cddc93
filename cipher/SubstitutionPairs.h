#pragma once

#include <array>
#include <cstddef>
#include <span>

// A substitution pair list and what is derived from it. The list's order is
// part of its meaning: when several pairs test the same character, each one
// writes in turn and the last one decides. The 256-entry lookup built here
// folds that walk into one table read per character.

struct TSubstitutionPair {
  char Plain;
  char Cipher;
};

template <std::size_t N>
using TPairList = std::array<TSubstitutionPair, N>;

// Pair k of the result is pair k of `pairs` with its sides exchanged, in the
// same order: the decrypt list of an encrypt list.
template <std::size_t N>
constexpr TPairList<N> SwapSides(const TPairList<N>& pairs) {
  TPairList<N> swapped{};
  for (std::size_t k = 0; k < N; ++k) {
    swapped[k] = {pairs[k].Cipher, pairs[k].Plain};
  }
  return swapped;
}

// byte -> the byte that a walk of the list leaves in a target position that
// held that same byte before. Bytes no pair tests map to themselves.
using TSubstitutionLookup = std::array<unsigned char, 256>;

// Tests each pair's Plain side and writes its Cipher side; pass a swapped list
// to go the other way.
constexpr TSubstitutionLookup BuildLookup(std::span<const TSubstitutionPair> pairs) {
  TSubstitutionLookup lookup{};
  for (std::size_t byte = 0; byte < lookup.size(); ++byte) {
    lookup[byte] = static_cast<unsigned char>(byte);
  }
  for (const TSubstitutionPair& pair : pairs) {  // in list order: later pairs win
    lookup[static_cast<unsigned char>(pair.Plain)] = static_cast<unsigned char>(pair.Cipher);
  }
  return lookup;
}
