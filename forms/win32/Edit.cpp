#include "forms/Edit.h"

#include <algorithm>

#include "forms/SingleLine.h"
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

}  // namespace

TEdit::TEdit(TForm& owner, const TControlSpec& design)
    : TControl(design, std::make_unique<TControlPeer>(CreateControlWindow(owner, design, L"EDIT", WideFromUnicode(design.Text),
                                                                         WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                                                                         WS_EX_CLIENTEDGE))) {
  SendMessageW(Peer().Handle, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the system allows
  SetWindowSubclass(Peer().Handle, OneLinePaste, 0, 0);
}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return CodePageFromWide(WindowText(Peer().Handle)); }

// Only as much of the control's text as the crossing reads, which is a piece
// or two past the characters asked for; the whole text only where that was
// not enough to settle them.
std::string TEdit::LeadingText(std::size_t length) const {
  const HWND edit = Peer().Handle;
  const std::size_t units = 2 * length + 1024;
  std::wstring start(units + 1, L'\0');  // GetWindowTextW keeps room for a NUL
  const int copied = GetWindowTextW(edit, start.data(), static_cast<int>(start.size()));
  start.resize(static_cast<std::size_t>(std::max(copied, 0)));
  const bool whole = start.size() < units;
  std::size_t read = 0;
  std::string leading = CodePageFromWide(start, length, &read);
  if (whole || read < start.size()) return leading;
  return CodePageFromWide(WindowText(edit), length);
}

void TEdit::SetText(std::string_view text) {
  // The control's text is NUL-terminated anyway; cutting here keeps every
  // platform's edit the same.
  SetWindowTextW(Peer().Handle, WideFromCodePage(FirstLineOf(text)).c_str());
}

int TEdit::SelStart() const {
  DWORD start = 0;
  SendMessageW(Peer().Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(CodePageFromWide(WindowText(Peer().Handle).substr(0, start)).size());
}

int TEdit::SelLength() const { return static_cast<int>(SelText().size()); }

std::string TEdit::SelText() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Peer().Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(Peer().Handle);
  if (start >= end || start >= text.size()) return {};
  return CodePageFromWide(text.substr(start, end - start));
}
