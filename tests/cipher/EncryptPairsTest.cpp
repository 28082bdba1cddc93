/*
 * Checks the substitution tables as data, without converting any text. The plain side must hold
 * the required characters, each once; the cipher side must reuse exactly those characters, none
 * standing for itself; and the decrypt table must mirror the encrypt table pair by pair. Together
 * these rules make the substitution reversible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "cipher/EncryptPairs.h"

namespace {

// Where char is signed, upper-half characters are negative, which the <cctype> functions and the
// range checks below cannot take.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The 27 upper-half plain characters the table must cover.
const std::string CzechCapitals{cp1250::Aacute, cp1250::Ccaron, cp1250::Dcaron, cp1250::Eacute, cp1250::Ecaron,
                                cp1250::Iacute, cp1250::Ncaron, cp1250::Oacute, cp1250::Rcaron, cp1250::Scaron,
                                cp1250::Tcaron, cp1250::Uacute, cp1250::Yacute, cp1250::Zcaron};
const std::string CzechSmall{cp1250::aacute, cp1250::ccaron, cp1250::eacute, cp1250::ecaron,
                             cp1250::iacute, cp1250::rcaron, cp1250::scaron, cp1250::uacute,
                             cp1250::uring,  cp1250::yacute, cp1250::zcaron};
const std::string Symbols{cp1250::Euro, cp1250::Section};

TEST(EncryptPairs, PlainSideHasTheRequiredClasses) {
  struct Class {
    const char* name;
    bool (*member)(unsigned char);
    int expected;
  };
  // The expected counts add up to 117. The underscore is counted with the space, so the
  // punctuation class leaves it out although std::ispunct accepts it.
  const Class classes[] = {
      {"digits", [](unsigned char c) { return std::isdigit(c) != 0; }, 10},
      {"small ASCII letters", [](unsigned char c) { return c >= 'a' && c <= 'z'; }, 26},
      {"capital ASCII letters", [](unsigned char c) { return c >= 'A' && c <= 'Z'; }, 26},
      {"space and underscore", [](unsigned char c) { return c == ' ' || c == '_'; }, 2},
      {"other ASCII punctuation", [](unsigned char c) { return c < 128 && c != '_' && std::ispunct(c) != 0; }, 26},
      {"Czech capitals", [](unsigned char c) { return CzechCapitals.find(static_cast<char>(c)) != std::string::npos; }, 14},
      {"Czech small letters", [](unsigned char c) { return CzechSmall.find(static_cast<char>(c)) != std::string::npos; }, 11},
      {"symbols", [](unsigned char c) { return Symbols.find(static_cast<char>(c)) != std::string::npos; }, 2},
  };
  int covered = 0;
  for (const Class& cls : classes) {
    const auto count = std::count_if(EncryptPairs.begin(), EncryptPairs.end(),
                                     [&](const TSubstitutionPair& p) { return cls.member(Byte(p.Plain)); });
    EXPECT_EQ(count, cls.expected) << cls.name;
    covered += static_cast<int>(count);
  }
  EXPECT_EQ(covered, 117) << "every plain character belongs to exactly one class";
}

TEST(EncryptPairs, PlainCharactersAreDistinct) {
  std::set<char> plain;
  for (const TSubstitutionPair& p : EncryptPairs) {
    // With a repeated plain byte the later pair would decide, and the earlier one would never be
    // used.
    EXPECT_TRUE(plain.insert(p.Plain).second) << "duplicate plain byte " << int(Byte(p.Plain));
  }
}

TEST(EncryptPairs, CipherSideIsADerangementOfThePlainSide) {
  std::multiset<char> plain, cipher;
  for (const TSubstitutionPair& p : EncryptPairs) {
    plain.insert(p.Plain);
    cipher.insert(p.Cipher);
    EXPECT_NE(p.Plain, p.Cipher) << "byte " << int(Byte(p.Plain)) << " maps to itself";
  }
  // Order is free, but each character must occur equally often on both sides: a to b, b to a, c to
  // a gives a, a, b against a, b, c and fails.
  EXPECT_EQ(plain, cipher);
}

TEST(EncryptPairs, CipherCharactersAreVisibleAndAssigned) {
  // Windows-1250 assigns no character to these bytes. They decode to U+FFFD, so a cipher text
  // containing one could not be read back from the screen.
  const std::set<unsigned char> unassigned{0x81, 0x83, 0x88, 0x90, 0x98};
  for (const TSubstitutionPair& p : EncryptPairs) {
    const unsigned char c = Byte(p.Cipher);
    // The space, 32, is allowed: it is a plain character, so it turns up on the cipher side too.
    EXPECT_GE(c, 32) << int(c);
    EXPECT_NE(c, 127) << int(c);
    EXPECT_EQ(unassigned.count(c), 0u) << int(c);
  }
}

TEST(DecryptPairs, IsEncryptPairsSwappedInTheSameOrder) {
  // Stops on a difference in size, because the loop indexes both tables up to the size of
  // EncryptPairs.
  ASSERT_EQ(DecryptPairs.size(), EncryptPairs.size());
  for (std::size_t k = 0; k < EncryptPairs.size(); ++k) {
    EXPECT_EQ(DecryptPairs[k].Plain, EncryptPairs[k].Cipher) << k;
    EXPECT_EQ(DecryptPairs[k].Cipher, EncryptPairs[k].Plain) << k;
  }
}

}  // namespace
