#pragma once

#include <string>
#include <string_view>

#include "forms/Control.h"

// A single-line editable field with the platform's standard editing and no
// length limit. It holds one line: of a text pasted into it or set from code
// it keeps what comes before the first line break or NUL (forms/SingleLine.h).
// Gaining the focus from the keyboard or the window's activation selects the
// whole text; a mouse click does not.
class TEdit : public TControl {
 public:
  TEdit(TForm& owner, const TControlSpec& design);
  ~TEdit() override;

  std::string Text() const;  // Windows-1250
  // The first `length` characters of Text(), read without crossing the rest:
  // its cost does not grow with a long text.
  std::string LeadingText(std::size_t length) const;
  void SetText(std::string_view text);

  int SelStart() const;
  int SelLength() const;
  std::string SelText() const;
};
