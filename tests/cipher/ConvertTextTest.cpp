#include <gtest/gtest.h>

#include <string>

#include "cipher/ConvertText.h"
#include "cipher/EncryptPairs.h"

namespace {

using namespace std::string_literals;

char Encrypted(char plain) {
  for (const TSubstitutionPair& p : EncryptPairs) {
    if (p.Plain == plain) return p.Cipher;
  }
  ADD_FAILURE() << "no pair for " << int(static_cast<unsigned char>(plain));
  return plain;
}

// Every plain character of the table once, then again from the start, cut
// to 38: the table holds 117, so three slices cover them all.
std::string PlainSlice(std::size_t first) {
  std::string text;
  for (std::size_t k = 0; k < ConvertLength; ++k) {
    text += EncryptPairs[(first + k) % EncryptPairs.size()].Plain;
  }
  return text;
}

TEST(ConvertText, ResultIsAlwaysExactlyConvertLengthBytes) {
  const std::string inputs[] = {""s, "a"s, std::string(37, 'a'), std::string(38, 'a'), std::string(39, 'a'),
                                std::string(1 << 20, 'q'), "\0\0x"s};
  for (const std::string& input : inputs) {
    for (TConvertDirection direction : {cdEncrypt, cdDecrypt}) {
      EXPECT_EQ(ConvertText(input, direction).size(), ConvertLength) << input.size();
    }
  }
}

TEST(ConvertText, TextLongerThan38ConvertsLikeItsFirst38) {
  const std::string first38 = PlainSlice(5);
  for (TConvertDirection direction : {cdEncrypt, cdDecrypt}) {
    EXPECT_EQ(ConvertText(first38 + "tail that plays no part", direction), ConvertText(first38, direction));
    EXPECT_EQ(ConvertText(first38 + std::string(1 << 20, 'Z'), direction), ConvertText(first38, direction));
  }
}

TEST(ConvertText, EncryptThenDecryptGivesThe38CharactersBack) {
  for (std::size_t first = 0; first < EncryptPairs.size(); first += ConvertLength) {
    const std::string plain = PlainSlice(first);
    const std::string cipher = ConvertText(plain, cdEncrypt);
    EXPECT_NE(cipher, plain);
    EXPECT_EQ(ConvertText(cipher, cdDecrypt), plain) << "slice from " << first;
  }
}

TEST(ConvertText, EachPositionIsConvertedOnce) {
  // The cipher of '0' is itself a plain character with a different cipher; a
  // second pass over the position would change it again.
  const char once = Encrypted('0');
  ASSERT_NE(Encrypted(once), once);
  EXPECT_EQ(ConvertText("0", cdEncrypt)[0], once);
  // And back: the plain character written on decrypt is not decrypted again.
  EXPECT_EQ(ConvertText(std::string(1, once), cdDecrypt)[0], '0');
}

TEST(ConvertText, UpperAndLowerCaseAreSeparateCharacters) {
  const std::string result = ConvertText("aA" + std::string{cp1250::scaron, cp1250::Scaron}, cdEncrypt);
  EXPECT_EQ(result[0], Encrypted('a'));
  EXPECT_EQ(result[1], Encrypted('A'));
  EXPECT_EQ(result[2], Encrypted(cp1250::scaron));
  EXPECT_EQ(result[3], Encrypted(cp1250::Scaron));
  EXPECT_NE(result[0], result[1]);
  EXPECT_NE(result[2], result[3]);
}

TEST(ConvertText, CharacterWithoutAPairPassesThrough) {
  // '~', ď, TAB and the unassigned 0x81 have no pair, in either direction.
  const std::string unpaired = "~"s + cp1250::dcaron + "\t\x81";
  for (TConvertDirection direction : {cdEncrypt, cdDecrypt}) {
    const std::string result = ConvertText("a" + unpaired + "a", direction);
    EXPECT_EQ(result.substr(1, unpaired.size()), unpaired);
    EXPECT_NE(result[0], 'a');
    EXPECT_NE(result[unpaired.size() + 1], 'a') << "conversion goes on after an unpaired byte";
  }
}

TEST(ConvertText, PositionsAfterAShortTextAreNul) {
  const std::string result = ConvertText("Ahoj", cdEncrypt);
  EXPECT_EQ(result.substr(0, 4), std::string({Encrypted('A'), Encrypted('h'), Encrypted('o'), Encrypted('j')}));
  EXPECT_EQ(result.substr(4), std::string(ConvertLength - 4, '\0'));
  EXPECT_EQ(ConvertText("", cdDecrypt), std::string(ConvertLength, '\0'));
}

TEST(ConvertText, EmbeddedNulIsKeptAndConversionGoesOn) {
  const std::string result = ConvertText("a\0b"s, cdEncrypt);
  EXPECT_EQ(result[0], Encrypted('a'));
  EXPECT_EQ(result[1], '\0');
  EXPECT_EQ(result[2], Encrypted('b'));
}

}  // namespace
