#include <algorithm>
#include <vector>

#include "forms/Toolkit.h"
#include "forms/win32/Peers.h"

#include <commctrl.h>

namespace {

constexpr wchar_t ApplicationClassName[] = L"TApplication";

HWND TheApplicationWindow = nullptr;

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool IsOurForm(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return lstrcmpW(name, L"TForm") == 0;
}

struct TOwnedFormsSearch {
  HWND Owner;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectOwnedForm(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<TOwnedFormsSearch*>(context);
  if (GetWindow(window, GW_OWNER) == search->Owner && IsOurForm(window)) search->Found.push_back(window);
  return TRUE;
}

// The forms the application window owns, in this thread's window order.
std::vector<HWND> OwnedForms(HWND application) {
  TOwnedFormsSearch search{application, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectOwnedForm, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// A form restored off every screen (a screen taken away while it was
// minimised, or a window manager that moved it past the edge) comes back
// into the nearest screen's work area: restored, it should be seen. (Wine
// would not even map it.) One that shows in part stays where it was left.
void MoveOntoScreen(HWND form) {
  RECT bounds{};
  if (!GetWindowRect(form, &bounds) || MonitorFromRect(&bounds, MONITOR_DEFAULTTONULL) != nullptr) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  // Wholly inside where it fits, its top left corner inside where it does not.
  const int left = std::max(work.left, std::min(bounds.left, work.right - (bounds.right - bounds.left)));
  const int top = std::max(work.top, std::min(bounds.top, work.bottom - (bounds.bottom - bounds.top)));
  if (left != bounds.left || top != bounds.top) {
    SetWindowPos(form, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

constexpr wchar_t HiddenUntilRestoredProperty[] = L"TajnovecHiddenUntilRestored";
constexpr UINT ShowRestoredFormsMessage = WM_APP;

// The application window has no size, shows nothing and carries the task bar
// button. Activating it (from the task bar) passes the activation on to the
// form it owns; closing it (from the task bar's menu) closes the forms as
// their close buttons would.
LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        for (HWND form : OwnedForms(window)) {
          if (IsWindowVisible(form)) {
            SetActiveWindow(form);
            break;
          }
        }
        return 0;
      }
      break;
    case WM_CLOSE:
      for (HWND form : OwnedForms(window)) PostMessageW(form, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      // Minimised from the task bar, or by a window manager that minimises a
      // transient form's owner with it: as by the form's own minimise, the
      // forms are hidden below (the system's own minimise would hide them as
      // popups, to come back unactivated).
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(window, SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_SIZE:
      // However the application came to be minimised, its forms wait hidden
      // until it is restored.
      if (wParam == SIZE_MINIMIZED) {
        for (HWND form : OwnedForms(window)) {
          if (IsWindowVisible(form)) HideUntilApplicationRestored(form);
        }
      } else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
        // Once the restore is done: shown from within it, under Wine on a
        // loaded machine a form has been left unmapped.
        PostMessageW(window, ShowRestoredFormsMessage, 0, 0);
      }
      break;
    case ShowRestoredFormsMessage:
      if (IsIconic(window)) return 0;  // minimised again meanwhile
      for (HWND form : OwnedForms(window)) {
        if (RemovePropW(form, HiddenUntilRestoredProperty) != nullptr) {
          MoveOntoScreen(form);
          ShowWindow(form, SW_SHOW);
          SetActiveWindow(form);
        }
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

}  // namespace

// The application window is made by Initialize, and goes once the forms it
// owns have gone.
struct TApplicationPeer {
  TApplicationPeer() = default;
  TApplicationPeer(const TApplicationPeer&) = delete;
  TApplicationPeer& operator=(const TApplicationPeer&) = delete;
  ~TApplicationPeer() {
    if (TheApplicationWindow != nullptr) {
      DestroyWindow(TheApplicationWindow);
      TheApplicationWindow = nullptr;
    }
    EndAccessibility();
  }
};

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

HWND ApplicationWindow() { return TheApplicationWindow; }

void HideUntilApplicationRestored(HWND form) {
  SetPropW(form, HiddenUntilRestoredProperty, reinterpret_cast<HANDLE>(1));
  ShowWindow(form, SW_HIDE);
}

void ShowMainFormAsStarted(TForm& mainForm, int showCommand) {
  switch (showCommand) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      // Started minimised, the program minimises as the title bar's minimise
      // does it: the form waits hidden and the task bar button brings it
      // back. Minimised on its own, the owned form would have no button.
      HideUntilApplicationRestored(mainForm.Peer().Handle);
      ShowWindow(TheApplicationWindow, SW_SHOWMINNOACTIVE);
      return;
    default:
      ShowWindow(mainForm.Peer().Handle, showCommand);
      ShowWindow(TheApplicationWindow, SW_SHOWNA);  // zero-sized: only its task bar button shows
      mainForm.Show();
      return;
  }
}

void ProcessMessage(MSG& message) {
  // Tab, Shift+Tab, Enter and Escape in our forms go to the dialog manager,
  // which moves the focus between tab stops and sends IDOK/IDCANCEL for the
  // other two, which the forms ignore.
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && IsOurForm(root) && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the loop that owns it
      return;
    }
    ProcessMessage(message);
  }
}

void TApplicationPeerDeleter::operator()(TApplicationPeer* peer) const { delete peer; }

TApplicationPeerPtr ToolkitStartApplication(std::string_view /*programName*/,
                                            std::span<const std::string> /*toolkitArguments*/) {
  return TApplicationPeerPtr(new TApplicationPeer);
}

void ToolkitInitializeApplication(TApplication& application) {
  if (TheApplicationWindow != nullptr) return;
  // Loads the common controls the manifest asks for, so the standard
  // controls come in the current visual style.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ApplicationWindowProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.hIcon = LoadIconW(ModuleInstance(), L"MAINICON");
  windowClass.lpszClassName = ApplicationClassName;
  RegisterClassExW(&windowClass);
  TheApplicationWindow = CreateWindowExW(0, ApplicationClassName, WideFromCodePage(application.Title()).c_str(),
                                         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                         GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                         nullptr, nullptr, ModuleInstance(), nullptr);
}

std::u16string ToolkitProgramPath() {
  const std::wstring path = ProgramPath();
  return {path.begin(), path.end()};
}

int ToolkitRunApplication(TApplicationPeer& /*application*/, std::vector<std::unique_ptr<TForm>>& forms) {
  TForm& mainForm = *forms.front();
  mainForm.Peer().IsMainForm = true;
  ShowMainFormAsStarted(mainForm, StartupShowCommand());
  MSG message;
  int status = 0;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      status = static_cast<int>(message.wParam);
      break;
    }
    if (got == -1) break;
    ProcessMessage(message);
  }
  return status;
}
