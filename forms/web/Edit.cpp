#include "forms/Edit.h"

#include <array>

#include "forms/CodePage.h"
#include "forms/SingleLine.h"
#include "forms/web/Peers.h"

namespace {

TDomRegistry<TEdit> Edits;

std::array<std::size_t, 2> Selection(TDomHandle edit) {
  std::array<std::size_t, 2> startAndEnd{};
  dom_edit_selection(edit, startAndEnd.data());
  return startAndEnd;
}

}  // namespace

TEdit::TEdit(TForm& owner, const TControlSpec& design)
    : TControl(design, PlaceOnForm(owner, design, TDomKind::Edit)) {
  Edits.Add(Peer().Handle, this);
}

TEdit::~TEdit() { Edits.Remove(Peer().Handle); }

std::string TEdit::Text() const { return CodePageFromUnicode(DomText(Peer().Handle)); }

// Only as much of the field's text as the crossing reads, which is a piece or
// two past the characters asked for; the whole text only where that was not
// enough to settle them.
std::string TEdit::LeadingText(std::size_t length) const {
  const std::size_t units = 2 * length + 1024;
  const std::u16string start = DomText(Peer().Handle, units);
  std::size_t read = 0;
  std::string leading = CodePageFromUnicode(start, length, &read);
  if (start.size() < units || read < start.size()) return leading;
  return CodePageFromUnicode(DomText(Peer().Handle), length);
}

void TEdit::SetText(std::string_view text) {
  const std::u16string unicode = UnicodeFromCodePage(FirstLineOf(text));
  dom_text_set(Peer().Handle, unicode.data(), unicode.size());
}

int TEdit::SelStart() const {
  const auto [start, end] = Selection(Peer().Handle);
  return static_cast<int>(CodePageFromUnicode(DomText(Peer().Handle, start)).size());
}

int TEdit::SelLength() const { return static_cast<int>(SelText().size()); }

std::string TEdit::SelText() const {
  const auto [start, end] = Selection(Peer().Handle);
  if (start >= end) return {};
  return CodePageFromUnicode(std::u16string_view(DomText(Peer().Handle, end)).substr(start));
}

// A paste or a drop of `units` units, which the page holds: the field keeps
// one line of it, as every platform's edit does.
extern "C" __attribute__((export_name("tajnovec_insert"))) void TajnovecInsert(TDomHandle edit, std::size_t units) {
  const std::u16string text = TakePending(units);
  if (Edits.Find(edit) == nullptr) return;
  const std::u16string_view line = FirstLineOf(text);
  dom_edit_insert(edit, line.data(), line.size());
}
