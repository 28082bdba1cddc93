// The floor for the paste benchmark on Windows: the system's own EDIT with
// nothing of ours, among the program's controls at the program's places and
// with the program's manifest and font: an edit, two tick boxes, a button that copies
// the edit's first 38 UTF-16 units into a second edit, and that edit. Tab
// moves between them through the dialog manager, as in the program.
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

constexpr int ButtonId = 103;
HWND Input = nullptr;
HWND Output = nullptr;
HFONT Font = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == ButtonId && HIWORD(wParam) == BN_CLICKED) {
        std::wstring start(39, L'\0');
        start.resize(static_cast<std::size_t>(GetWindowTextW(Input, start.data(), 39)));
        SetWindowTextW(Output, start.c_str());
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND Control(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, int id, int x,
             int y, int width, int height) {
  HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  return control;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The program's font: how long a long line takes to lay out depends on it.
  Font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"Floor";
  RegisterClassW(&windowClass);
  // Beside the program's window, not under it.
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, 617, 197, 283, 239,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  Input = Control(window, L"EDIT", L"Edit1", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 100, 16, 32, 241, 21);
  SendMessageW(Input, EM_SETLIMITTEXT, 0, 0);  // as long as the system allows, as in the program
  Control(window, L"BUTTON", L"One", BS_AUTOCHECKBOX, 0, 101, 16, 56, 97, 17);
  Control(window, L"BUTTON", L"Two", BS_AUTOCHECKBOX, 0, 102, 16, 72, 97, 17);
  Control(window, L"BUTTON", L"Go", BS_PUSHBUTTON, 0, ButtonId, 16, 96, 73, 25);
  Output = Control(window, L"EDIT", L"", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 104, 16, 120, 241, 21);
  ShowWindow(window, SW_SHOWNORMAL);
  SetFocus(Input);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
