/*
 * Converts text between UTF-16, the wide strings that Windows calls take and the code page, and
 * reads a window's text.
 */
#include <algorithm>

#include "forms/CodePage.h"
#include "forms/win32/Peers.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring WideFromUnicode(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::wstring WideFromCodePage(std::string_view text) { return WideFromUnicode(UnicodeFromCodePage(text)); }

std::string CodePageFromWide(std::wstring_view text) {
  return CodePageFromUnicode(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::wstring WindowText(HWND window, std::size_t units) {
  const auto length = static_cast<std::size_t>(std::max(GetWindowTextLengthW(window), 0));
  std::wstring text(std::min(length, units) + 1, L'\0');  // GetWindowTextW keeps room for a NUL
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  // Keeps only what was copied, without the spare NUL: 3 units of "Hello" take a 4-unit buffer and
  // give "Hel".
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}
