#pragma once

// What a backend supplies to the form layer's own code (forms/common/): a
// few calls on its toolkit's controls, forms and application, each a line or
// a few. The form layer builds every control's, form's and application's
// behaviour over these; a backend implements them and nothing else. Only the
// form layer's sources include this header.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Application.h"
#include "forms/CommandLine.h"
#include "forms/Control.h"
#include "forms/Form.h"

class TButton;

// Controls.

// Makes the native control of `kind` for `control` on `owner`, in the form's
// font, showing design.Text (its ampersands already doubled where the
// toolkit takes "&x" as an accelerator mark), a tab stop unless
// design.TabOrder is NoTabStop; ToolkitPlaceControl places it next.
// `control` is still being made: the backend only keeps where it is, for
// the presses it will deliver.
TControlPeerPtr ToolkitCreateControl(TForm& owner, TControl& control, TControlKind kind, const TControlSpec& design);
// Puts the control at `bounds` in the form's client area (TControl::Place:
// its design bounds scaled); a label keeps the size of its text.
void ToolkitPlaceControl(TForm& owner, TControlPeer& peer, const TBounds& bounds);
// Names the control for screen readers, where no label does.
void ToolkitSetAccessibleName(TForm& owner, TControlPeer& peer, std::u16string_view name);
// Where the control is now, within the form's client area.
TBounds ToolkitBounds(const TControlPeer& peer);
bool ToolkitFocused(const TControlPeer& peer);

// A control's text as the toolkit holds it (ampersands doubled where it
// marks accelerators), whole or its first `units` UTF-16 units (fewer where
// it is shorter).
std::u16string ToolkitText(const TControlPeer& peer, std::size_t units = std::u16string::npos);
// Whether the toolkit takes "&x" in the text of a control of `kind` as an
// accelerator mark; for a label, once it names a control.
bool ToolkitMarksAccelerators(TControlKind kind, bool namesAControl);
// Replaces a label's text.
void ToolkitSetLabelText(TControlPeer& label, std::u16string_view text);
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
// Tells screen readers that `label` names `edit`, where the order of the
// controls does not tell them.
void ToolkitLabelNames(TControlPeer& label, TControlPeer& edit);

// The platform's NFC of one piece of a text (codepage/PiecewiseNfc.h).
std::u16string ToolkitNfc(std::u16string_view piece);

// Forms.

// Makes the window of `form`, not shown yet: at design.Bounds (the outer
// rectangle, frame included), titled design.Caption, in design.Color with
// text in design.Font.Color.
TFormPeerPtr ToolkitCreateForm(TForm& form, const TFormSpec& design);
// The resolution of the screen a form opens on, in dots per inch.
int ToolkitScreenDpi();
// Gives the form `font`'s face (or the system's, where it is missing) at
// `height` pixels (negative: of the character, as the design gives it).
void ToolkitSetFormFont(TFormPeer& form, const TFontSpec& font, int height);
// The height of a line of the form's text in its font, as the toolkit
// measures it.
int ToolkitMeasureTextHeight(const TFormPeer& form);
// The form's controls are all in: the form is fitted to them, by its scroll
// bars (form.ControlsExtent() is what must fit before none is needed) or, on
// a toolkit that scales a form to its viewport, by its scale.
void ToolkitFitControls(TForm& form);
// Puts the form's controls in `order` (TForm::ControlsInOrder: each label
// just before what it names), as the platform's screen readers read them;
// Tab moves from each tab stop to the next tab stop in it.
void ToolkitSetControlOrder(TForm& form, const std::vector<TControl*>& order);
// Gives `control` the focus, now or when the form is first shown; an edit's
// text is selected, as Tab selects it.
void ToolkitFocusFirst(TFormPeer& form, TControlPeer& control);
// Whether `control` has the focus, or will have it when the form is active.
bool ToolkitIsActiveControl(const TFormPeer& form, const TControlPeer& control);
std::u16string ToolkitFormCaption(const TFormPeer& form);
// The outer rectangle on the screen, frame included, as far as the window
// system reports the frame.
TBounds ToolkitFormBounds(const TFormPeer& form);
bool ToolkitFormVisible(const TFormPeer& form);
// Shows the form and makes it the active window.
void ToolkitShowForm(TFormPeer& form);
void ToolkitCloseForm(TFormPeer& form);

// The application.

// The options the toolkit reads from every program's command line. Only a
// backend whose platform's programs read a command line gives them, and
// builds common/ReadCommandLine.cpp; the others build
// common/IgnoreCommandLine.cpp, which ignores the arguments.
const TToolkitCommandLine& ToolkitCommandLineOptions();
// Starts the window system for the program `programName`, with the options
// the toolkit takes from its command line.
TApplicationPeerPtr ToolkitStartApplication(std::string_view programName,
                                            std::span<const std::string> toolkitArguments);
// Gives the application its name (application.Title()) and the program's
// icon, where the toolkit shows them.
void ToolkitInitializeApplication(TApplication& application);
// The program file's path, whose name (Title) the application goes by.
std::u16string ToolkitProgramPath();
// Shows the main form, the first of `forms`, as the program was started
// (normal, minimised or maximised), and handles messages until it closes;
// gives the exit status. A toolkit whose loop outlives the program's entry
// (the page's) takes the forms.
int ToolkitRunApplication(TApplicationPeer& application, std::vector<std::unique_ptr<TForm>>& forms);

// What the form layer gives its backends back.

// The user pressed `button`: a click, or its key while it has the focus.
// The one way a press reaches OnClick.
void DeliverClick(TButton& button);
// Sets the form's font for a screen of `dpi` and gives the height of its
// text, by which its controls are placed (at the design resolution, the
// design's own).
int ScaleForm(TForm& form, int dpi);
