// The floor for the start-up benchmark on Windows: an empty window of the
// program's size and place, and nothing else. With --text it also shows one
// line of text, which is what starting the font system costs every window
// that has any.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = L"Floor";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, 617, 197, 283, 239, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  if (std::wcsstr(GetCommandLineW(), L"--text") != nullptr) {
    CreateWindowW(L"STATIC", L"Text:", WS_CHILD | WS_VISIBLE, 16, 16, 24, 13, window, nullptr, windowClass.hInstance,
                  nullptr);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
