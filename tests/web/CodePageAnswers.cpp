// What the code-page crossing makes of every kind of text, one line a text:
// its name, then a hash of the bytes of the whole text crossed, of its first
// 38 characters crossed, and how many units that read. Built for Linux and
// for the page, so the browsers' normaliser can be held to the same answers.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "codepage/testing/UnicodeSamples.h"
#include "forms/CodePage.h"

namespace {

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
  }
  return hash;
}

}  // namespace

int main(int, char**) {  // the page starts every module through main(argc, argv)
  std::vector<TNamedText> texts = TextsOfEveryKind();
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    texts.push_back({std::string(sample.Name) + "/1MiB", BuildSample(sample, std::size_t{1} << 20)});
  }
  texts.push_back({"NUL inside", std::u16string(u"a\0b\0", 4)});
  for (const TNamedText& named : texts) {
    std::size_t read = 0;
    const std::string leading = CodePageFromUnicode(named.Text, 38, &read);
    std::printf("%s %016" PRIx64 " %016" PRIx64 " %zu\n", named.Name.c_str(), Fnv1a(CodePageFromUnicode(named.Text)),
                Fnv1a(leading), read);
  }
  std::printf("end\n");
  std::fflush(stdout);
  return 0;
}
