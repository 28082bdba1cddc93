#include <QString>

#include "forms/CodePage.h"
#include "forms/qt/Peers.h"

QString QStringFromUnicode(std::u16string_view text) {
  // Unit for unit: QString::fromUtf16 would take a leading U+FEFF or U+FFFE
  // of the user's text for a byte-order mark, dropping it or swapping the
  // bytes of everything after it.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string_view UnitsOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::string CodePageFromQString(const QString& text) { return CodePageFromUnicode(UnitsOf(text)); }
