#include "forms/Edit.h"

#include "forms/win32/Peers.h"

TEdit::TEdit(TForm& owner, const TControlSpec& design)
    : TControl(design, std::make_unique<TControlPeer>(CreateControlWindow(owner, design, L"EDIT", WideFromUnicode(design.Text),
                                                                         WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                                                                         WS_EX_CLIENTEDGE))) {
  SendMessageW(Peer().Handle, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the system allows
}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return CodePageFromWide(WindowText(Peer().Handle)); }

void TEdit::SetText(std::string_view text) {
  // The control's text is NUL-terminated anyway; cutting here keeps every
  // platform's edit the same.
  SetWindowTextW(Peer().Handle, WideFromCodePage(text.substr(0, text.find('\0'))).c_str());
}

int TEdit::SelStart() const {
  DWORD start = 0;
  SendMessageW(Peer().Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(CodePageFromWide(WindowText(Peer().Handle).substr(0, start)).size());
}

int TEdit::SelLength() const { return static_cast<int>(SelText().size()); }

std::string TEdit::SelText() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Peer().Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(Peer().Handle);
  if (start >= end || start >= text.size()) return {};
  return CodePageFromWide(text.substr(start, end - start));
}
