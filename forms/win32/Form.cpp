#include <algorithm>

#include "forms/Scaling.h"
#include "forms/Toolkit.h"
#include "forms/win32/Peers.h"

namespace {

constexpr wchar_t FormClassName[] = L"TForm";

int SystemColorIndex(TColor color) {
  switch (color) {
    case clGradientInactiveCaption:
      return COLOR_GRADIENTINACTIVECAPTION;
    case clWindowText:
      break;
  }
  return COLOR_WINDOWTEXT;
}

bool IsEdit(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return lstrcmpiW(name, L"EDIT") == 0;
}

// Keyboard focus that arrives from the window's activation selects an edit's
// whole text, as Tab does through the dialog manager.
void FocusAndSelect(HWND control) {
  SetFocus(control);
  if (IsEdit(control)) SendMessageW(control, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* peer = static_cast<TFormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    peer->Handle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<TFormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may cross the system's frames back into the message loop:
  // where the form layer's own work fails (memory running out), the window
  // stays as it was. (A handler's failure is dealt with where it is run.)
  try {
    return peer->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

void RegisterFormClass(int colorIndex) {
  static const bool registered = [colorIndex] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormWindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hIcon = LoadIconW(ModuleInstance(), L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(colorIndex);
    windowClass.lpszClassName = FormClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

TFormPeer::~TFormPeer() {
  if (IsWindow(Handle)) DestroyWindow(Handle);
  if (Font != nullptr) DeleteObject(Font);
}

LRESULT TFormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // lParam 0 is the dialog manager's IDOK/IDCANCEL for Enter and Escape:
      // this form has no default or cancel button, so they do nothing.
      if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) DeliverButtonClick(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CTLCOLORSTATIC: {  // labels and tick boxes stand on the form's colour
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(TextColorIndex));
      SetBkColor(dc, GetSysColor(ColorIndex));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(ColorIndex));
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle, focus)) LastFocus = focus;
      } else if (LastFocus != nullptr && IsWindow(LastFocus)) {
        FocusAndSelect(LastFocus);
      }
      return 0;
    case WM_SETFOCUS:
      if (LastFocus != nullptr && IsWindow(LastFocus)) SetFocus(LastFocus);
      return 0;
    case WM_SYSCOMMAND:
      // The main form minimises as the application: it hides, and the
      // application window, which carries the task bar button, becomes iconic;
      // restoring that shows the form again. Minimised on its own, an owned
      // form would have no button to come back from, and a window manager
      // that minimises the owner instead (openbox, for a transient window)
      // would leave it hidden for good.
      if (IsMainForm && (wParam & 0xFFF0) == SC_MINIMIZE && ApplicationWindow() != nullptr) {
        HideUntilApplicationRestored(Handle);
        ShowWindow(ApplicationWindow(), SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
      ScrollBy(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      ScrollBy(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      ShowWindow(Handle, SW_HIDE);
      if (IsMainForm) PostQuitMessage(0);  // closing the main form ends the program
      return 0;
    case WM_GETOBJECT:
      NamePendingControls();
      break;  // the system's own accessible object, which takes the names
    case WM_DESTROY:
      // However the main form's window goes, the program ends as when it is
      // closed.
      if (IsMainForm) PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      Handle = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(Handle, message, wParam, lParam);
}

void TFormPeer::NamePendingControls() {
  for (const auto& [control, name] : PendingNames) {
    if (IsWindow(control)) SetAccessibleName(control, name);
  }
  PendingNames.clear();
}

void TFormPeer::UpdateScrollBars() {
  RECT client{};
  GetClientRect(Handle, &client);
  const SIZE page{client.right, client.bottom};
  const int bars[] = {SB_HORZ, SB_VERT};
  const LONG extents[] = {Extent.cx, Extent.cy};
  const LONG pages[] = {page.cx, page.cy};
  for (int i = 0; i < 2; ++i) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = extents[i] - 1;
    info.nPage = static_cast<UINT>(std::max<LONG>(pages[i], 0));
    SetScrollInfo(Handle, bars[i], &info, TRUE);  // hides the bar when the page holds everything
    ScrollBy(bars[i], SB_ENDSCROLL);              // keep the position within the new range
  }
}

void TFormPeer::ScrollBy(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle, bar, &info);
  int position = info.nPos;
  const int line = Owner->TextHeight();
  switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, 0, last);
  LONG& current = bar == SB_HORZ ? ScrollPos.x : ScrollPos.y;
  const int delta = static_cast<int>(current) - position;
  if (delta == 0) return;
  current = position;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(Handle, bar, &info, TRUE);
  ScrollWindowEx(Handle, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

TFormPeerPtr ToolkitCreateForm(TForm& form, const TFormSpec& design) {
  TFormPeerPtr peer(new TFormPeer);
  peer->Owner = &form;
  peer->ColorIndex = SystemColorIndex(design.Color);
  peer->TextColorIndex = SystemColorIndex(design.Font.Color);
  RegisterFormClass(peer->ColorIndex);
  // The bounds are the outer rectangle, frame and title bar included, which
  // is what CreateWindow takes. The application window owns the form, so the
  // form has no task bar button of its own.
  CreateWindowExW(WS_EX_CONTROLPARENT, FormClassName, WideFromUnicode(design.Caption).c_str(),
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, design.Bounds.Left, design.Bounds.Top, design.Bounds.Width,
                  design.Bounds.Height, ApplicationWindow(), nullptr, ModuleInstance(), peer.get());
  SendMessageW(peer->Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconW(ModuleInstance(), L"MAINICON")));
  return peer;
}

void TFormPeerDeleter::operator()(TFormPeer* peer) const { delete peer; }

int ToolkitScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DesignDpi;
}

void ToolkitSetFormFont(TFormPeer& form, const TFontSpec& font, int height) {
  if (form.Font != nullptr) DeleteObject(form.Font);
  form.Font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, font.Charset, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          WideFromCodePage(font.Name).c_str());
}

void ToolkitFitControls(TForm& form) {
  const TBounds extent = form.ControlsExtent();
  form.Peer().Extent = {extent.Width, extent.Height};
  form.Peer().UpdateScrollBars();
}

// The dialog manager moves the focus in window order, and screen readers
// name an edit after the static text just before it there: each control goes
// behind the one before it.
void ToolkitSetControlOrder(TForm& /*form*/, const std::vector<TControl*>& order) {
  for (std::size_t i = 1; i < order.size(); ++i) {
    SetWindowPos(order[i]->Peer().Handle, order[i - 1]->Peer().Handle, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Given when the form is shown or activated.
void ToolkitFocusFirst(TFormPeer& form, TControlPeer& control) { form.LastFocus = control.Handle; }

bool ToolkitIsActiveControl(const TFormPeer& form, const TControlPeer& control) {
  HWND focus = GetFocus();
  if (focus == nullptr || !IsChild(form.Handle, focus)) focus = form.LastFocus;
  return control.Handle == focus;
}

std::u16string ToolkitFormCaption(const TFormPeer& form) {
  const std::wstring caption = WindowText(form.Handle);
  return {caption.begin(), caption.end()};
}

TBounds ToolkitFormBounds(const TFormPeer& form) {
  RECT rect{};
  GetWindowRect(form.Handle, &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool ToolkitFormVisible(const TFormPeer& form) { return IsWindowVisible(form.Handle) != FALSE; }

void ToolkitShowForm(TFormPeer& form) {
  ShowWindow(form.Handle, SW_SHOW);
  SetForegroundWindow(form.Handle);
  if (form.LastFocus != nullptr) FocusAndSelect(form.LastFocus);
}

void ToolkitCloseForm(TFormPeer& form) { SendMessageW(form.Handle, WM_CLOSE, 0, 0); }
