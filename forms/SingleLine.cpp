#include "forms/SingleLine.h"

namespace {

template <class TChar>
std::basic_string_view<TChar> FirstLine(std::basic_string_view<TChar> text) {
  constexpr TChar Ends[] = {TChar('\r'), TChar('\n'), TChar('\0')};
  return text.substr(0, text.find_first_of(std::basic_string_view<TChar>(Ends, 3)));
}

}  // namespace

std::u16string_view FirstLineOf(std::u16string_view text) { return FirstLine(text); }

std::string_view FirstLineOf(std::string_view text) { return FirstLine(text); }
