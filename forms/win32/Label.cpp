#include "forms/Label.h"

#include "forms/Edit.h"
#include "forms/win32/Peers.h"

namespace {

// A label is as large as its text in the form's font.
void FitToText(HWND label, HFONT font) {
  const std::wstring text = WindowText(label);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TLabel::TLabel(TForm& owner, const TControlSpec& design)
    : TControl(design, std::make_unique<TControlPeer>(CreateControlWindow(
                         owner, design, L"STATIC", WideFromUnicode(design.Text), SS_LEFT | SS_NOPREFIX))) {
  FitToText(Peer().Handle, owner.Peer().Font);
}

TLabel::~TLabel() = default;

std::string TLabel::Caption() const { return CodePageFromWide(WindowText(Peer().Handle)); }

void TLabel::SetFocusControl(TEdit& edit) {
  // Screen readers name an edit after the static text just before it in the
  // window order; put this label there. The order of tab stops is unchanged.
  HWND before = GetWindow(edit.Peer().Handle, GW_HWNDPREV);
  SetWindowPos(Peer().Handle, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
