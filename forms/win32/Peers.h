#pragma once

// The Win32 side of the form layer's peers. Only files of this folder include
// it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "forms/Control.h"
#include "forms/Form.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TControlPeer {
  TControlPeer(HWND handle, TControlKind kind) : Handle(handle), Kind(kind) {}
  ~TControlPeer() {
    if (IsWindow(Handle)) DestroyWindow(Handle);
  }
  TControlPeer(const TControlPeer&) = delete;
  TControlPeer& operator=(const TControlPeer&) = delete;

  HWND Handle;
  TControlKind Kind;
};

// The form's window. Its window procedure finds this object through
// GWLP_USERDATA and hands every message to HandleMessage.
struct TFormPeer {
  TFormPeer() = default;
  ~TFormPeer();
  TFormPeer(const TFormPeer&) = delete;
  TFormPeer& operator=(const TFormPeer&) = delete;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void UpdateScrollBars();
  void ScrollBy(int bar, int request);
  // Names the controls waiting for it, once a screen reader first asks.
  void NamePendingControls();

  HWND Handle = nullptr;
  const TForm* Owner = nullptr;
  HFONT Font = nullptr;
  int ColorIndex = COLOR_GRADIENTINACTIVECAPTION;  // system colours of the background and the text
  int TextColorIndex = COLOR_WINDOWTEXT;
  SIZE Extent{0, 0};       // the controls' extent in client pixels
  POINT ScrollPos{0, 0};   // how far the controls are scrolled
  HWND LastFocus = nullptr;  // the control to give the focus back on activation
  std::vector<std::pair<HWND, std::wstring>> PendingNames;  // for screen readers, once one asks
  bool IsMainForm = false;
};

// UTF-16 as the platform spells it.
std::wstring WideFromUnicode(std::u16string_view text);
std::wstring WideFromCodePage(std::string_view text);
std::string CodePageFromWide(std::wstring_view text);
// A window's text, whole or its first `units` units.
std::wstring WindowText(HWND window, std::size_t units = std::wstring::npos);

// A BN_CLICKED from `button`: a press of one of our buttons reaches its
// OnClick (a tick box's is not looked up).
void DeliverButtonClick(HWND button);

// Names a control for screen readers where no label before it does. COM is
// started for it on the first call; EndAccessibility ends it again.
void SetAccessibleName(HWND control, const std::wstring& name);
void EndAccessibility();

// One message through the same path as the application's message loop:
// dialog navigation (Tab, Shift+Tab, Enter, Escape) for our forms, then the
// ordinary translation and dispatch.
void ProcessMessage(MSG& message);
// Handles every message waiting in this thread's queue.
void ProcessMessages();

// The hidden application window that owns every form and carries the task
// bar button, as the application object's window does on this platform.
HWND ApplicationWindow();
// Hides a form until the application window is restored from its minimised
// state, which shows the form again.
void HideUntilApplicationRestored(HWND form);
// Shows the main form as the program was started: normal, maximised, or
// minimised as the application.
void ShowMainFormAsStarted(TForm& mainForm, int showCommand);
HINSTANCE ModuleInstance();
