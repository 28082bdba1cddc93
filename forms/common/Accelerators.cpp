#include "forms/common/Accelerators.h"

std::u16string EscapeAmpersands(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  for (const char16_t unit : text) {
    if (unit == u'&') escaped += u'&';
    escaped += unit;
  }
  return escaped;
}

std::u16string UnescapeAmpersands(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    plain += text[at];
    if (text[at] == u'&' && at + 1 < text.size() && text[at + 1] == u'&') ++at;
  }
  return plain;
}
