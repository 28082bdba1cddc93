// The floor for the start-up benchmark on Windows: an empty window of the
// program's size and place, and nothing else. Flags add, one at a time, what
// the program's start may do, so the benchmark can tell what each costs:
//   --text             one line of text: starting the font system, as any
//                      window that shows text must
//   --common-controls  the visual-style common controls, as the program's
//                      manifest asks for them (built with that manifest)
//   --com              COM started, as for the accessibility property service
//   --name             the text named for screen readers through that service
//   --normalizer       the library that composes Unicode loaded
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cwchar>

namespace {

bool Flag(const wchar_t* name) { return std::wcsstr(GetCommandLineW(), name) != nullptr; }

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Through the library's exports, as the program would load it: linking it
// would make every run of the floor pay for it.
template <class TFunction>
TFunction Export(const wchar_t* library, const char* name) {
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(library), name)));
}

void NameForScreenReaders(HWND control) {
  using TCoInitializeEx = HRESULT(WINAPI*)(void*, DWORD);
  using TCoCreateInstance = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  Export<TCoInitializeEx>(L"ole32.dll", "CoInitializeEx")(nullptr, COINIT_APARTMENTTHREADED);
  if (!Flag(L"--name")) return;
  IAccPropServices* services = nullptr;
  if (SUCCEEDED(Export<TCoCreateInstance>(L"ole32.dll", "CoCreateInstance")(
          CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
          reinterpret_cast<void**>(&services))) &&
      services != nullptr) {
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, L"Text");
    services->Release();
  }
}

}  // namespace

int main() {
  if (Flag(L"--common-controls")) {
    using TInitCommonControlsEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    Export<TInitCommonControlsEx>(L"comctl32.dll", "InitCommonControlsEx")(&controls);
  }
  if (Flag(L"--normalizer")) LoadLibraryW(L"normaliz.dll");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  windowClass.lpszClassName = L"Floor";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, 617, 197, 283, 239, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  HWND text = nullptr;
  if (Flag(L"--text")) {
    text = CreateWindowW(L"STATIC", L"Text:", WS_CHILD | WS_VISIBLE, 16, 16, 24, 13, window, nullptr,
                         windowClass.hInstance, nullptr);
  }
  if (Flag(L"--com") || Flag(L"--name")) NameForScreenReaders(text != nullptr ? text : window);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
