#include "forms/CodePage.h"

#include "codepage/Windows1250.h"
#include "forms/web/Peers.h"

namespace {

// The browser's own normaliser, String.prototype.normalize.
std::u16string NfcOfPiece(std::u16string_view piece) { return TakePending(dom_normalize(piece.data(), piece.size())); }

}  // namespace

std::string CodePageFromUnicode(std::u16string_view text, std::size_t length, std::size_t* unitsRead) {
  return Windows1250FromUnicode(text, NfcOfPiece, length, unitsRead);
}

std::u16string UnicodeFromCodePage(std::string_view text) { return UnicodeFromWindows1250(text); }
