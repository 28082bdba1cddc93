// What the result field must show after converting a text: for the
// end-to-end tests, which see the program only from outside.
// Usage: expected_result encrypt|decrypt TEXT   (TEXT and the output in UTF-8)
#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

#include "cipher/ConvertText.h"
#include "forms/CodePage.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string_view(argv[1]) != "encrypt" && std::string_view(argv[1]) != "decrypt")) {
    std::fprintf(stderr, "usage: %s encrypt|decrypt TEXT\n", argv[0]);
    return 2;
  }
  const TConvertDirection direction = std::string_view(argv[1]) == "encrypt" ? cdEncrypt : cdDecrypt;
  const std::string converted =
      ConvertText(CodePageFromUnicode(QString::fromUtf8(argv[2]).toStdU16String()), direction);
  const std::string shown = converted.substr(0, converted.find('\0'));
  const std::u16string unicode = UnicodeFromCodePage(shown);
  std::printf("%s\n", QString::fromStdU16String(unicode).toUtf8().constData());
  return 0;
}
