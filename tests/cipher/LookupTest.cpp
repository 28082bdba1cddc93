#include <gtest/gtest.h>

#include <span>

#include "cipher/EncryptPairs.h"
#include "cipher/SubstitutionPairs.h"

namespace {

// A literal walk of a pair list for one target position: every pair whose
// tested side equals `c` writes its other side; `prior` is what the position
// held before.
unsigned char Walk(std::span<const TSubstitutionPair> pairs, unsigned char c, unsigned char prior) {
  unsigned char target = prior;
  for (const TSubstitutionPair& pair : pairs) {
    if (static_cast<unsigned char>(pair.Plain) == c) {
      target = static_cast<unsigned char>(pair.Cipher);
    }
  }
  return target;
}

void ExpectLookupMatchesWalk(std::span<const TSubstitutionPair> pairs) {
  const TSubstitutionLookup lookup = BuildLookup(pairs);
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    // The target buffer starts as a copy of the source, so `prior` is c itself.
    EXPECT_EQ(lookup[c], Walk(pairs, c, c)) << "byte " << byte;
  }
}

TEST(Lookup, MatchesAWalkOfTheListForEveryByteInBothDirections) {
  ExpectLookupMatchesWalk(EncryptPairs);
  ExpectLookupMatchesWalk(DecryptPairs);
}

// Two plain characters share the cipher character 'x'.
constexpr TPairList<3> SharedCipherFixture{{{'a', 'x'}, {'b', 'y'}, {'c', 'x'}}};

TEST(Lookup, LaterPairDecidesWhenTwoShareACipherCharacter) {
  constexpr auto decrypt = SwapSides(SharedCipherFixture);
  ExpectLookupMatchesWalk(SharedCipherFixture);
  ExpectLookupMatchesWalk(decrypt);

  const TSubstitutionLookup encrypt = BuildLookup(SharedCipherFixture);
  const TSubstitutionLookup decryptLookup = BuildLookup(decrypt);
  EXPECT_EQ(encrypt['a'], 'x');
  EXPECT_EQ(encrypt['c'], 'x');
  EXPECT_EQ(decryptLookup['x'], 'c') << "the later pair decides";
  EXPECT_EQ(decryptLookup[encrypt['a']], 'c') << "'a' does not survive a round trip";
  EXPECT_EQ(decryptLookup['y'], 'b');
}

}  // namespace
