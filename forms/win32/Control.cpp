#include "forms/Control.h"

#include "forms/Scaling.h"
#include "forms/win32/Peers.h"

TControl::TControl(const TControlSpec& design, std::unique_ptr<TControlPeer> peer)
    : FName(design.Name), FTabOrder(design.TabOrder), FPeer(std::move(peer)) {}

TControl::~TControl() = default;

TBounds TControl::BoundsRect() const {
  RECT rect{};
  GetWindowRect(FPeer->Handle, &rect);
  MapWindowPoints(nullptr, GetParent(FPeer->Handle), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool TControl::Focused() const { return GetFocus() == FPeer->Handle; }

HWND CreateControlWindow(TForm& owner, const TControlSpec& design, const wchar_t* className, const std::wstring& text,
                         DWORD style, DWORD exStyle) {
  TFormPeer& form = owner.Peer();
  const TBounds bounds = ScaleBounds(design.Bounds, form.TextHeight);
  // Ids from 100 on: 1 and 2 are what the dialog manager sends for Enter and
  // Escape, which no control of ours may answer.
  const auto id = static_cast<UINT_PTR>(100 + owner.Controls().size());
  HWND handle = CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                bounds.Left - form.ScrollPos.x, bounds.Top - form.ScrollPos.y, bounds.Width,
                                bounds.Height, form.Handle, reinterpret_cast<HMENU>(id), ModuleInstance(), nullptr);
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font), FALSE);
  if (design.AccessibleName != nullptr) {
    // Named once the message loop runs: the accessibility service loads a
    // few system libraries, which need not delay the window's first showing.
    if (form.PendingNames.empty()) PostMessageW(form.Handle, WM_NAME_CONTROLS, 0, 0);
    form.PendingNames.emplace_back(handle, WideFromUnicode(design.AccessibleName));
  }
  return handle;
}
