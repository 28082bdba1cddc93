#include "forms/Button.h"

#include "forms/CodePage.h"
#include "forms/web/Peers.h"

namespace {

TDomRegistry<TButton> Buttons;

}  // namespace

TButton::TButton(TForm& owner, const TControlSpec& design)
    : TControl(design, PlaceOnForm(owner, design, TDomKind::Button)) {
  Buttons.Add(Peer().Handle, this);
}

TButton::~TButton() { Buttons.Remove(Peer().Handle); }

std::string TButton::Caption() const { return CodePageFromUnicode(DomText(Peer().Handle)); }

// The page calls this for the user's press of a button: a click, or Space or
// Enter while it has the focus. It is a type="button" outside any form, so
// Enter elsewhere presses nothing.
extern "C" __attribute__((export_name("tajnovec_click"))) void TajnovecClick(TDomHandle button) {
  if (TButton* pressed = Buttons.Find(button); pressed != nullptr && pressed->OnClick) pressed->OnClick();
}
