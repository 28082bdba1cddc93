#include <algorithm>

#include "forms/web/Peers.h"

std::u16string DomText(TDomHandle control, std::size_t units) {
  std::u16string text(std::min(units, dom_text_length(control)), u'\0');
  dom_text_copy(control, 0, text.size(), text.data());
  return text;
}

std::u16string TakePending(std::size_t units) {
  std::u16string text(units, u'\0');
  dom_take_pending(text.data());
  return text;
}
