#include "cipher/ConvertText.h"

#include <algorithm>

#include "cipher/EncryptPairs.h"

namespace {

constexpr TSubstitutionLookup EncryptLookup = BuildLookup(EncryptPairs);
constexpr TSubstitutionLookup DecryptLookup = BuildLookup(DecryptPairs);

}  // namespace

TConvertBuffer TConvertBuffer::From(std::string_view text) {
  TConvertBuffer buffer;
  buffer.Length = std::min(text.size(), ConvertLength);
  std::copy_n(text.begin(), buffer.Length, buffer.Chars.begin());
  return buffer;
}

std::string ConvertText(std::string_view text, TConvertDirection direction) {
  const TSubstitutionLookup& lookup = direction == cdDecrypt ? DecryptLookup : EncryptLookup;
  const TConvertBuffer source = TConvertBuffer::From(text);
  // The target starts as a copy of the source, so a position no pair matches
  // keeps its source byte; the lookup's identity entries give exactly that.
  // It is the returned string itself, which saves a copy of the result.
  std::string target(source.Chars.data(), source.Chars.size());
  char* const positions = target.data();  // a local pointer the writes cannot alias
  for (std::size_t i = 0; i < ConvertLength; ++i) {
    positions[i] = static_cast<char>(lookup[static_cast<unsigned char>(source.Chars[i])]);
  }
  return target;
}
