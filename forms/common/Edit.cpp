#include "forms/Edit.h"

#include <algorithm>

#include "forms/CodePage.h"
#include "forms/SingleLine.h"
#include "forms/Toolkit.h"

TEdit::TEdit(TForm& owner, const TControlSpec& design) : TControl(owner, design, TControlKind::Edit) {}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return CodePageFromUnicode(ToolkitText(Peer())); }

// Only as much of the field's text as the crossing reads, which is a piece or
// two past the characters asked for; the whole text only where that was not
// enough to settle them.
std::string TEdit::LeadingText(std::size_t length) const {
  const std::size_t units = 2 * length + 1024;
  const std::u16string start = ToolkitText(Peer(), units);
  std::size_t read = 0;
  std::string leading = CodePageFromUnicode(start, length, &read);
  if (start.size() < units || read < start.size()) return leading;
  return CodePageFromUnicode(ToolkitText(Peer()), length);
}

// Of a text set from code the field keeps one line, as of a paste.
void TEdit::SetText(std::string_view text) { ToolkitSetEditText(Peer(), UnicodeFromCodePage(FirstLineOf(text))); }

int TEdit::SelStart() const {
  const TUnitRange selection = ToolkitSelection(Peer());
  return static_cast<int>(CodePageFromUnicode(ToolkitText(Peer(), selection.Start)).size());
}

int TEdit::SelLength() const { return static_cast<int>(SelText().size()); }

std::string TEdit::SelText() const {
  const TUnitRange selection = ToolkitSelection(Peer());
  if (selection.Start >= selection.End) return {};
  const std::u16string text = ToolkitText(Peer(), selection.End);
  return CodePageFromUnicode(std::u16string_view(text).substr(std::min(selection.Start, text.size())));
}
