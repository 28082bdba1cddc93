#include "forms/Control.h"

#include "forms/Scaling.h"
#include "forms/win32/Peers.h"

#include <commctrl.h>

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

namespace {

LRESULT CALLBACK NameWhenFirstAsked(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                    DWORD_PTR form) {
  if (message == WM_GETOBJECT) {
    RemoveWindowSubclass(control, NameWhenFirstAsked, 0);
    reinterpret_cast<TFormPeer*>(form)->NamePendingControls();
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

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
    // Named when a screen reader first asks for this control's accessible
    // object, or the form's: the accessibility service loads COM and a few
    // system libraries, which most starts never need.
    form.PendingNames.emplace_back(handle, WideFromUnicode(design.AccessibleName));
    SetWindowSubclass(handle, NameWhenFirstAsked, 0, reinterpret_cast<DWORD_PTR>(&form));
  }
  return handle;
}
