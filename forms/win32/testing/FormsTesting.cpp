#include "forms/testing/FormsTesting.h"

#include "forms/win32/Peers.h"

// Input goes through the thread's message queue, as the system delivers a
// person's input, and through the same dispatch as the program's loop.
namespace FormsTesting {

namespace {

HWND HandleOf(const TControl& control) { return control.Peer().Handle; }

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

void ClickAt(HWND window, int x, int y) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
  PostMessageW(window, WM_LBUTTONUP, 0, Point(x, y));
  ProcessMessages();
}

// Holds or releases a key in the thread's keyboard state, which the dialog
// manager and the controls read for Shift, Ctrl and Alt.
void SetKeyHeld(BYTE key, bool held) {
  BYTE state[256];
  GetKeyboardState(state);
  state[key] = held ? 0x80 : 0;
  SetKeyboardState(state);
}

void PostKey(HWND window, UINT key, bool withChar, wchar_t character = 0) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  if (withChar) PostMessageW(window, WM_CHAR, character, 1);
  PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
  ProcessMessages();
}

RECT ClientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

}  // namespace

void ShowAndActivate(TForm& form) {
  form.Show();
  SetForegroundWindow(form.Peer().Handle);
  SetActiveWindow(form.Peer().Handle);
  ProcessMessages();
}

void DeactivateAndReactivate(TForm& form) {
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               ModuleInstance(), nullptr);
  SetForegroundWindow(other);
  SetActiveWindow(other);
  ProcessMessages();
  DestroyWindow(other);
  ShowAndActivate(form);
}

void Click(TButton& button) {
  const RECT rect = ClientRect(HandleOf(button));
  ClickAt(HandleOf(button), rect.right / 2, rect.bottom / 2);
}

void Click(TCheckBox& checkBox) {
  const RECT rect = ClientRect(HandleOf(checkBox));
  ClickAt(HandleOf(checkBox), 6, rect.bottom / 2);
}

void Click(TEdit& edit) {
  const RECT rect = ClientRect(HandleOf(edit));
  ClickAt(HandleOf(edit), rect.right - 3, rect.bottom / 2);
}

void PressKey(TControl& control, TKey key) {
  HWND window = HandleOf(control);
  switch (key) {
    case TKey::Enter: PostKey(window, VK_RETURN, true, L'\r'); break;
    case TKey::Escape: PostKey(window, VK_ESCAPE, true, L'\x1B'); break;
    case TKey::Tab: PostKey(window, VK_TAB, true, L'\t'); break;
    case TKey::ShiftTab:
      SetKeyHeld(VK_SHIFT, true);
      PostKey(window, VK_TAB, true, L'\t');
      SetKeyHeld(VK_SHIFT, false);
      break;
    case TKey::SelectAll:
      // What Ctrl+A does in an edit.
      SendMessageW(window, EM_SETSEL, 0, -1);
      ProcessMessages();
      break;
    case TKey::Paste:
      // What Ctrl+V does in an edit.
      SendMessageW(window, WM_PASTE, 0, 0);
      ProcessMessages();
      break;
    case TKey::Undo:
      // What Ctrl+Z does in an edit.
      SendMessageW(window, WM_UNDO, 0, 0);
      ProcessMessages();
      break;
    case TKey::Delete: PostKey(window, VK_DELETE, false); break;
  }
}

void PressAltLetter(TControl& control, char letter) {
  const auto key = static_cast<WPARAM>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
  HWND window = HandleOf(control);
  SetKeyHeld(VK_MENU, true);
  PostMessageW(window, WM_SYSKEYDOWN, key, static_cast<LPARAM>(0x20000001));
  PostMessageW(window, WM_SYSCHAR, static_cast<WPARAM>(letter), static_cast<LPARAM>(0x20000001));
  PostMessageW(window, WM_SYSKEYUP, key, static_cast<LPARAM>(0xE0000001));
  ProcessMessages();
  SetKeyHeld(VK_MENU, false);
}

void Type(TEdit& edit, std::u16string_view text) {
  for (char16_t unit : text) PostMessageW(HandleOf(edit), WM_CHAR, unit, 1);
  ProcessMessages();
}

void Paste(TEdit& edit, std::u16string_view text) {
  if (OpenClipboard(HandleOf(edit))) {
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      auto* target = static_cast<wchar_t*>(GlobalLock(memory));
      std::copy(text.begin(), text.end(), target);
      target[text.size()] = L'\0';
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
  }
  PressKey(edit, TKey::Paste);
}

const TControl* ControlBefore(const TForm& form, const TControl& control) {
  HWND before = GetWindow(control.Peer().Handle, GW_HWNDPREV);
  for (const auto& other : form.Controls()) {
    if (other->Peer().Handle == before) return other.get();
  }
  return nullptr;
}

bool ScrollBarsShown(const TForm& form) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(form.Peer().Handle, GWL_STYLE));
  return (style & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

// A desktop's test driver makes input and owns the form's window.
std::string_view WhyNoInput() { return {}; }
std::string_view WhyNoOwnWindow() { return {}; }

}  // namespace FormsTesting
