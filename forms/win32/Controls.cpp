// The form layer's calls on Win32's standard controls (forms/Toolkit.h).

#include <algorithm>

#include "forms/Button.h"
#include "forms/SingleLine.h"
#include "forms/Toolkit.h"
#include "forms/win32/Peers.h"

#include <commctrl.h>

namespace {

// The clipboard's text, or nothing when it holds none; the caller keeps what
// comes before its NUL.
std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      // All the memory it was given: the text's NUL ends the line that is kept.
      text.assign(chars, GlobalSize(data) / sizeof(char16_t));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Pastes one line, by the same rule as every platform's edit: the native
// control would keep a lone CR and what follows it.
LRESULT CALLBACK OneLinePaste(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  switch (message) {
    case WM_PASTE: {
      const std::u16string text = ClipboardText(edit);
      const std::wstring line = WideFromUnicode(FirstLineOf(text));
      SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, OneLinePaste, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK NameWhenFirstAsked(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                    DWORD_PTR form) {
  if (message == WM_GETOBJECT) {
    RemoveWindowSubclass(control, NameWhenFirstAsked, 0);
    reinterpret_cast<TFormPeer*>(form)->NamePendingControls();
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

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

struct TWindowClass {
  const wchar_t* Name;
  DWORD Style;
  DWORD ExStyle;
};

// A tick box's and a button's text takes "&x" as an accelerator mark: theirs
// are doubled. A label's does not (SS_NOPREFIX). A button is BS_PUSHBUTTON,
// never BS_DEFPUSHBUTTON: Enter elsewhere on the form does not press it.
TWindowClass ClassOf(TControlKind kind) {
  switch (kind) {
    case TControlKind::Label:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case TControlKind::Edit:
      return {L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TControlKind::CheckBox:
      return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case TControlKind::Button:
      break;
  }
  return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
}

}  // namespace

TControlPeerPtr ToolkitCreateControl(TForm& owner, TControl& control, TControlKind kind, const TControlSpec& design) {
  TFormPeer& form = owner.Peer();
  const TWindowClass windowClass = ClassOf(kind);
  const std::wstring text = WideFromUnicode(design.Text);
  // Ids from 100 on: 1 and 2 are what the dialog manager sends for Enter and
  // Escape, which no control of ours may answer.
  const auto id = static_cast<UINT_PTR>(100 + owner.Controls().size());
  HWND handle = CreateWindowExW(windowClass.ExStyle, windowClass.Name, text.c_str(),
                                WS_CHILD | WS_VISIBLE | windowClass.Style, 0, 0, 0, 0, form.Handle,
                                reinterpret_cast<HMENU>(id), ModuleInstance(), nullptr);
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font), FALSE);
  switch (kind) {
    case TControlKind::Edit:
      SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the system allows
      SetWindowSubclass(handle, OneLinePaste, 0, 0);
      break;
    case TControlKind::Button:
      // For the form to deliver its BN_CLICKED. Tick boxes send it too, and
      // carry nothing: only a button is pressed.
      SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
      break;
    case TControlKind::Label:
    case TControlKind::CheckBox:
      break;
  }
  return TControlPeerPtr(new TControlPeer(handle, kind));
}

void ToolkitPlaceControl(TForm& owner, TControlPeer& peer, const TBounds& bounds) {
  const TFormPeer& form = owner.Peer();
  SetWindowPos(peer.Handle, nullptr, bounds.Left - form.ScrollPos.x, bounds.Top - form.ScrollPos.y, bounds.Width,
               bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (peer.Kind == TControlKind::Label) FitToText(peer.Handle, form.Font);
}

void TControlPeerDeleter::operator()(TControlPeer* peer) const { delete peer; }

void DeliverButtonClick(HWND button) {
  if (auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(button, GWLP_USERDATA))) {
    DeliverClick(static_cast<TButton&>(*control));
  }
}

// Named when a screen reader first asks for this control's accessible
// object, or the form's: the accessibility service loads COM and a few
// system libraries, which most starts never need.
void ToolkitSetAccessibleName(TForm& owner, TControlPeer& peer, std::u16string_view name) {
  TFormPeer& form = owner.Peer();
  form.PendingNames.emplace_back(peer.Handle, WideFromUnicode(name));
  SetWindowSubclass(peer.Handle, NameWhenFirstAsked, 0, reinterpret_cast<DWORD_PTR>(&form));
}

TBounds ToolkitBounds(const TControlPeer& peer) {
  RECT rect{};
  GetWindowRect(peer.Handle, &rect);
  MapWindowPoints(nullptr, GetParent(peer.Handle), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool ToolkitFocused(const TControlPeer& peer) { return GetFocus() == peer.Handle; }

std::u16string ToolkitText(const TControlPeer& peer, std::size_t units) {
  const std::wstring shown = WindowText(peer.Handle, units);
  return {shown.begin(), shown.end()};
}

// Tick boxes and buttons do; labels are made with SS_NOPREFIX.
bool ToolkitMarksAccelerators(TControlKind kind, bool /*namesAControl*/) {
  return kind == TControlKind::CheckBox || kind == TControlKind::Button;
}

void ToolkitSetLabelText(TControlPeer& label, std::u16string_view text) {
  SetWindowTextW(label.Handle, WideFromUnicode(text).c_str());
}

// The control's text is NUL-terminated anyway; the form layer cuts it at the
// first line break, so every platform's edit keeps the same.
void ToolkitSetEditText(TControlPeer& edit, std::u16string_view text) {
  SetWindowTextW(edit.Handle, WideFromUnicode(text).c_str());
}

TUnitRange ToolkitSelection(const TControlPeer& edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit.Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

bool ToolkitChecked(const TControlPeer& checkBox) {
  return SendMessageW(checkBox.Handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ToolkitSetChecked(TControlPeer& checkBox, bool checked) {
  SendMessageW(checkBox.Handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);  // sends no BN_CLICKED
}

// Screen readers name an edit after the static text just before it in the
// window order, which the form's order gives (ToolkitSetControlOrder).
void ToolkitLabelNames(TControlPeer& /*label*/, TControlPeer& /*edit*/) {}

int ToolkitMeasureTextHeight(const TFormPeer& form) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, form.Font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}
