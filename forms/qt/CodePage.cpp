/*
 * Converts text between Unicode and Windows-1250, lending the encoder Qt's normalization.
 */
#include "forms/CodePage.h"

#include <QString>

#include "codepage/Windows1250.h"
#include "forms/qt/Peers.h"

namespace {

// Joins a letter and its combining mark: "e" with U+030C becomes U+011B, one unit.
std::u16string NfcOfPiece(std::u16string_view piece) {
  return QStringFromUnicode(piece).normalized(QString::NormalizationForm_C).toStdU16String();
}

}  // namespace

std::string CodePageFromUnicode(std::u16string_view text, std::size_t length, std::size_t* unitsRead) {
  return Windows1250FromUnicode(text, NfcOfPiece, length, unitsRead);
}

std::u16string UnicodeFromCodePage(std::string_view text) { return UnicodeFromWindows1250(text); }
