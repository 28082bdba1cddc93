// The floor for the paste benchmark on Windows: the system's own EDIT with
// nothing of ours, at the program's places: an edit, a button that copies its
// first 38 UTF-16 units into a second edit, and that edit.
#include <windows.h>

namespace {

constexpr int ButtonId = 1;
HWND Input = nullptr;
HWND Output = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == ButtonId) {
        wchar_t first[39] = {};
        GetWindowTextW(Input, first, 39);
        SetWindowTextW(Output, first);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"Floor";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, 617, 197, 283, 239, nullptr, nullptr,
                              instance, nullptr);
  Input = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 16, 32,
                          241, 21, window, nullptr, instance, nullptr);
  SendMessageW(Input, EM_SETLIMITTEXT, 0, 0);
  CreateWindowW(L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 16, 96, 73, 17, window,
                reinterpret_cast<HMENU>(ButtonId), instance, nullptr);
  Output = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 16, 120, 241, 21,
                           window, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
