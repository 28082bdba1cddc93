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
//   --form             the program's window made by hand: a hidden owner
//                      window for the task bar, the icon, the program's font,
//                      colours and controls at their places, the labels fitted
//                      to their texts, the first edit focused and selected.
//                      What the system does for the program's window, so the
//                      program against it is what our own code costs. Its
//                      button copies the first edit's first 38 UTF-16 units
//                      into the second: the paste benchmark's floor.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cwchar>
#include <iterator>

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

struct TControlRow {
  const wchar_t* ClassName;
  const wchar_t* Text;
  DWORD Style;
  DWORD ExStyle;
  RECT Bounds;  // left, top, width, height
  bool FitToText;
};

// The program's controls, in its tab order, then the labels.
constexpr TControlRow FormControls[] = {
    {L"EDIT", L"Edit1", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {16, 32, 241, 21}, false},
    {L"BUTTON", L"Za\u0161ifrovat", WS_TABSTOP | BS_AUTOCHECKBOX, 0, {16, 56, 97, 17}, false},
    {L"BUTTON", L"Od\u0161ifrovat", WS_TABSTOP | BS_AUTOCHECKBOX, 0, {16, 72, 97, 17}, false},
    {L"BUTTON", L"Prove\u010f", WS_TABSTOP | BS_PUSHBUTTON, 0, {16, 96, 73, 17}, false},
    {L"EDIT", L"Za\u0161ifrov\u00e1no bude pouze prvn\u00edch 38 znak\u016f", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE, {16, 120, 241, 21}, false},
    {L"STATIC", L"Text:", SS_LEFT | SS_NOPREFIX, 0, {16, 16, 24, 13}, true},
    {L"STATIC", L"Napsal t\u00fdm Tajnovce, 2026", SS_LEFT | SS_NOPREFIX, 0, {56, 168, 176, 13}, true},
    {L"STATIC", L"tajnovec.example.org", SS_LEFT | SS_NOPREFIX, 0, {88, 184, 110, 13}, true},
};

HFONT FormFont = nullptr;
constexpr int FirstControlId = 100;
constexpr int ButtonId = FirstControlId + 3;  // the rows' order
constexpr int ResultId = FirstControlId + 4;

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == ButtonId && HIWORD(wParam) == BN_CLICKED) {
        wchar_t start[39] = {};
        GetWindowTextW(GetDlgItem(window, FirstControlId), start, static_cast<int>(std::size(start)));
        SetWindowTextW(GetDlgItem(window, ResultId), start);
      }
      return 0;
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_GRADIENTINACTIVECAPTION));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_GRADIENTINACTIVECAPTION));
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void FitToText(HWND label) {
  wchar_t text[64] = {};
  const int length = GetWindowTextW(label, text, static_cast<int>(std::size(text)));
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, FormFont);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND MakeForm(HINSTANCE instance) {
  const HICON icon = LoadIconW(instance, L"MAINICON");
  WNDCLASSW ownerClass{};
  ownerClass.lpfnWndProc = DefWindowProcW;
  ownerClass.hInstance = instance;
  ownerClass.hIcon = icon;
  ownerClass.lpszClassName = L"FloorOwner";
  RegisterClassW(&ownerClass);
  const DWORD ownerStyle = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
  HWND owner = CreateWindowW(L"FloorOwner", L"Floor", ownerStyle, GetSystemMetrics(SM_CXSCREEN) / 2,
                             GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, instance, nullptr);
  WNDCLASSW formClass{};
  formClass.lpfnWndProc = FormProc;
  formClass.hInstance = instance;
  formClass.hIcon = icon;
  formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  formClass.hbrBackground = GetSysColorBrush(COLOR_GRADIENTINACTIVECAPTION);
  formClass.lpszClassName = L"FloorForm";
  RegisterClassW(&formClass);
  FormFont = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  HWND form = CreateWindowExW(WS_EX_CONTROLPARENT, L"FloorForm", L"Floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 617,
                              197, 283, 239, owner, nullptr, instance, nullptr);
  SendMessageW(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  HWND first = nullptr;
  int id = FirstControlId;
  for (const TControlRow& row : FormControls) {
    HWND control = CreateWindowExW(row.ExStyle, row.ClassName, row.Text, WS_CHILD | WS_VISIBLE | row.Style,
                                   row.Bounds.left, row.Bounds.top, row.Bounds.right, row.Bounds.bottom, form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont), FALSE);
    if (lstrcmpW(row.ClassName, L"EDIT") == 0) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    if (row.FitToText) FitToText(control);
    if (first == nullptr) first = control;
  }
  ShowWindow(form, SW_SHOWNORMAL);
  ShowWindow(owner, SW_SHOWNA);
  SetForegroundWindow(form);
  SetFocus(first);
  SendMessageW(first, EM_SETSEL, 0, -1);
  return form;
}

}  // namespace

int main() {
  if (Flag(L"--common-controls")) {
    using TInitCommonControlsEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    Export<TInitCommonControlsEx>(L"comctl32.dll", "InitCommonControlsEx")(&controls);
  }
  if (Flag(L"--normalizer")) LoadLibraryW(L"normaliz.dll");
  if (Flag(L"--form")) {
    HWND form = MakeForm(GetModuleHandleW(nullptr));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (IsDialogMessageW(form, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  }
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
