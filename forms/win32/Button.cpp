#include "forms/Button.h"

#include "forms/win32/Peers.h"

// BS_PUSHBUTTON, never BS_DEFPUSHBUTTON: Enter elsewhere on the form does
// not press it. The form delivers BN_CLICKED to OnClick.
TButton::TButton(TForm& owner, const TControlSpec& design)
    : TControl(design, std::make_unique<TControlPeer>(CreateControlWindow(owner, design, L"BUTTON",
                                                                         EscapeAmpersands(WideFromUnicode(design.Text)),
                                                                         WS_TABSTOP | BS_PUSHBUTTON))) {}

TButton::~TButton() = default;

std::string TButton::Caption() const { return CodePageFromWide(UnescapeAmpersands(WindowText(Peer().Handle))); }
