// The code-page crossing's own table checked against Windows' code page 1250.
#include <gtest/gtest.h>

#include <string>

#include "codepage/Windows1250.h"

#include <windows.h>

namespace {

std::u16string Unchanged(std::u16string_view piece) { return std::u16string(piece); }

bool IsC1Control(char32_t c) { return c >= 0x80 && c <= 0x9F; }

TEST(CodePageTable, IsWindowsCodePage1250) {
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t out = 0;
    ASSERT_EQ(MultiByteToWideChar(1250, 0, &in, 1, &out, 1), 1) << byte;
    // Windows passes the five unassigned bytes through as C1 controls, which
    // no other platform does: ours are U+FFFD.
    const char16_t expected = IsC1Control(out) ? u'\uFFFD' : static_cast<char16_t>(out);
    EXPECT_EQ(UnicodeFromWindows1250(std::string(1, in)), std::u16string(1, expected)) << byte;
  }
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || IsC1Control(c)) continue;
    const wchar_t in = static_cast<wchar_t>(c);
    char out = 0;
    ASSERT_EQ(WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, &in, 1, &out, 1, "?", nullptr), 1);
    ASSERT_EQ(Windows1250FromUnicode(std::u16string(1, static_cast<char16_t>(c)), Unchanged), std::string(1, out))
        << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
