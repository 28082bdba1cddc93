/*
 * A native tick box whose window holds both caption and tick; the methods ask it each time, so
 * there is no copy to keep in step.
 */
#include "forms/CheckBox.h"

#include "forms/win32/Peers.h"

// BS_AUTOCHECKBOX makes the window flip its own tick when clicked.
TCheckBox::TCheckBox(TForm& owner, const TControlSpec& design)
    : TControl(design, std::make_unique<TControlPeer>(CreateControlWindow(owner, design, L"BUTTON",
                                                                         EscapeAmpersands(WideFromUnicode(design.Text)),
                                                                         WS_TABSTOP | BS_AUTOCHECKBOX))) {}

TCheckBox::~TCheckBox() = default;

// Undoes the doubling from creation: a window text of "R&&D" reads back as "R&D".
std::string TCheckBox::Caption() const { return CodePageFromWide(UnescapeAmpersands(WindowText(Peer().Handle))); }

bool TCheckBox::Checked() const { return SendMessageW(Peer().Handle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  SendMessageW(Peer().Handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);  // sends no BN_CLICKED
}
