#pragma once

// What a backend supplies to the form layer's own code (forms/common/): a
// few calls on its toolkit's controls, each a line or a few. The form layer
// builds every control's behaviour over these; a backend implements them,
// its form and its application, and nothing else. Only the form layer's
// sources include this header.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Control.h"

class TButton;
struct TFormPeer;

// Makes the native control of `kind` for `control` on `owner`: at the
// design's place scaled for the form, in the form's font, showing
// design.Text as it is (no character of it taken as an accelerator), a tab
// stop unless design.TabOrder is NoTabStop. `control` is still being made:
// the backend only keeps where it is, for the presses it will deliver.
TControlPeerPtr ToolkitCreateControl(TForm& owner, TControl& control, TControlKind kind, const TControlSpec& design);
// Names the control for screen readers, where no label does.
void ToolkitSetAccessibleName(TForm& owner, TControlPeer& peer, std::u16string_view name);
// Where the control is now, within the form's client area.
TBounds ToolkitBounds(const TControlPeer& peer);
bool ToolkitFocused(const TControlPeer& peer);

// A control's text as the user sees it, whole or its first `units` UTF-16
// units (fewer where it is shorter).
std::u16string ToolkitText(const TControlPeer& peer, std::size_t units = std::u16string::npos);
// Replaces an edit's text as code does: nothing to undo afterwards.
void ToolkitSetEditText(TControlPeer& edit, std::u16string_view text);
// An edit's selection in UTF-16 units; where nothing is selected, both ends
// are the caret.
struct TUnitRange {
  std::size_t Start = 0;
  std::size_t End = 0;
};
TUnitRange ToolkitSelection(const TControlPeer& edit);
bool ToolkitChecked(const TControlPeer& checkBox);
// Fires no event.
void ToolkitSetChecked(TControlPeer& checkBox, bool checked);
// Tells screen readers that `label` names `edit`.
void ToolkitLabelNames(TControlPeer& label, TControlPeer& edit);

// The platform's NFC of one piece of a text (codepage/PiecewiseNfc.h).
std::u16string ToolkitNfc(std::u16string_view piece);
// The height of a line of the form's text in its font, as the toolkit
// measures it.
int ToolkitMeasureTextHeight(const TFormPeer& form);

// What the form layer gives its backends back.

// The user pressed `button`: a click, or its key while it has the focus.
// The one way a press reaches OnClick.
void DeliverClick(TButton& button);
// The height of the form's text at `dpi`, by which its controls are scaled.
int FormTextHeight(const TFormPeer& form, int dpi);
// For toolkits that take "&x" as an accelerator mark: ours show "&" as it is.
std::u16string EscapeAmpersands(std::u16string_view text);
std::u16string UnescapeAmpersands(std::u16string_view text);
