// The platform's NFC for the code-page crossing (forms/Toolkit.h).

#include "forms/Toolkit.h"
#include "forms/win32/Peers.h"

namespace {

using TNormalizeString = int(WINAPI*)(NORM_FORM, LPCWSTR, int, LPWSTR, int);

// The system's normaliser. Where a system library already loaded exports it
// (kernelbase or kernel32 on newer Windows, kernel32 under Wine, normaliz.dll
// forwarding there) it is taken from there; elsewhere normaliz.dll is loaded
// the first time a text needs composing: most texts never do, and loading it
// with the program costs every start.
TNormalizeString SystemNormalizer() {
  static const TNormalizeString normalize = [] {
    for (const wchar_t* loaded : {L"kernelbase.dll", L"kernel32.dll"}) {
      if (const HMODULE library = GetModuleHandleW(loaded)) {
        if (FARPROC found = GetProcAddress(library, "NormalizeString")) {
          return reinterpret_cast<TNormalizeString>(reinterpret_cast<void*>(found));
        }
      }
    }
    const HMODULE library = LoadLibraryW(L"normaliz.dll");
    return library == nullptr ? nullptr
                              : reinterpret_cast<TNormalizeString>(
                                    reinterpret_cast<void*>(GetProcAddress(library, "NormalizeString")));
  }();
  return normalize;
}

}  // namespace

std::u16string ToolkitNfc(std::u16string_view piece) {
  const TNormalizeString NormalizeString = SystemNormalizer();
  if (NormalizeString == nullptr) return std::u16string(piece);  // keep the text rather than lose it
  const auto* text = reinterpret_cast<const wchar_t*>(piece.data());
  const int length = static_cast<int>(piece.size());
  for (int guess = NormalizeString(NormalizationC, text, length, nullptr, 0); guess > 0;) {
    std::u16string result(static_cast<std::size_t>(guess), u'\0');
    const int written =
        NormalizeString(NormalizationC, text, length, reinterpret_cast<wchar_t*>(result.data()), guess);
    if (written > 0) {
      result.resize(static_cast<std::size_t>(written));
      return result;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    guess = -written;  // the normaliser's new estimate
  }
  return std::u16string(piece);  // keep the text rather than lose it
}
