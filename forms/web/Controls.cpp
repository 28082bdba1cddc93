// The form layer's calls on the page's elements (forms/Toolkit.h), through
// the page's script (Dom.h).

#include <array>
#include <cstdint>

#include "forms/Button.h"
#include "forms/SingleLine.h"
#include "forms/Toolkit.h"
#include "forms/web/Peers.h"

static_assert(static_cast<int>(TDomKind::Label) == static_cast<int>(TControlKind::Label) &&
                  static_cast<int>(TDomKind::Edit) == static_cast<int>(TControlKind::Edit) &&
                  static_cast<int>(TDomKind::CheckBox) == static_cast<int>(TControlKind::CheckBox) &&
                  static_cast<int>(TDomKind::Button) == static_cast<int>(TControlKind::Button),
              "the page's kinds of element are the form layer's kinds of control");

namespace {

// The control each of the page's events names.
TDomRegistry<TControl> Controls;

// The control of `kind` that the page's handle names, or none.
TControl* ControlOf(TDomHandle handle, TControlKind kind) {
  TControl* control = Controls.Find(handle);
  return control != nullptr && control->Peer().Kind == kind ? control : nullptr;
}

}  // namespace

TControlPeerPtr ToolkitCreateControl(TForm& owner, TControl& control, TControlKind kind, const TControlSpec& design) {
  const std::string_view name(design.Name);
  const std::u16string_view text(design.Text);
  TControlPeerPtr peer(new TControlPeer(dom_control_create(owner.Peer().Handle, static_cast<TDomKind>(kind),
                                                           name.data(), name.size(), text.data(), text.size(),
                                                           design.TabOrder != NoTabStop),
                                        kind));
  Controls.Add(peer->Handle, &control);
  return peer;
}

void ToolkitPlaceControl(TForm& /*owner*/, TControlPeer& peer, const TBounds& bounds) {
  dom_control_place(peer.Handle, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TControlPeerDeleter::operator()(TControlPeer* peer) const {
  Controls.Remove(peer->Handle);
  delete peer;
}

void ToolkitSetAccessibleName(TForm&, TControlPeer& peer, std::u16string_view name) {
  dom_control_accessible_name(peer.Handle, name.data(), name.size());
}

TBounds ToolkitBounds(const TControlPeer& peer) {
  std::array<std::int32_t, 4> bounds{};
  dom_control_bounds(peer.Handle, bounds.data());
  return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

bool ToolkitFocused(const TControlPeer& peer) { return dom_control_focused(peer.Handle); }

std::u16string ToolkitText(const TControlPeer& peer, std::size_t units) { return DomText(peer.Handle, units); }

void ToolkitSetEditText(TControlPeer& edit, std::u16string_view text) {
  dom_text_set(edit.Handle, text.data(), text.size());
}

// The page's controls show "&" as it is.
bool ToolkitMarksAccelerators(TControlKind /*kind*/, bool /*namesAControl*/) { return false; }

void ToolkitSetLabelText(TControlPeer& label, std::u16string_view text) {
  dom_text_set(label.Handle, text.data(), text.size());
}

TUnitRange ToolkitSelection(const TControlPeer& edit) {
  std::array<std::size_t, 2> startAndEnd{};
  dom_edit_selection(edit.Handle, startAndEnd.data());
  return {startAndEnd[0], startAndEnd[1]};
}

bool ToolkitChecked(const TControlPeer& checkBox) { return dom_check_get(checkBox.Handle); }

// Setting `checked` fires no event in the page.
void ToolkitSetChecked(TControlPeer& checkBox, bool checked) { dom_check_set(checkBox.Handle, checked); }

void ToolkitLabelNames(TControlPeer& label, TControlPeer& edit) {
  dom_label_names(label.Handle, edit.Handle);
}

// The browser's own normaliser, String.prototype.normalize.
std::u16string ToolkitNfc(std::u16string_view piece) { return TakePending(dom_normalize(piece.data(), piece.size())); }



// The page calls this for the user's press of a button: a click, or Space or
// Enter while it has the focus. It is a type="button" outside any form, so
// Enter elsewhere presses nothing.
extern "C" __attribute__((export_name("tajnovec_click"))) void TajnovecClick(TDomHandle button) {
  if (TControl* pressed = ControlOf(button, TControlKind::Button)) DeliverClick(static_cast<TButton&>(*pressed));
}

// A paste or a drop of `units` units, which the page holds: the field keeps
// one line of it, as every platform's edit does.
extern "C" __attribute__((export_name("tajnovec_insert"))) void TajnovecInsert(TDomHandle edit, std::size_t units) {
  const std::u16string text = TakePending(units);
  if (ControlOf(edit, TControlKind::Edit) == nullptr) return;
  const std::u16string_view line = FirstLineOf(text);
  dom_edit_insert(edit, line.data(), line.size());
}
