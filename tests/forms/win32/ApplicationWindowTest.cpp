// What only the Win32 backend can be asked: the application window that owns
// the form and gives the task bar button its name.
#include <gtest/gtest.h>

#include <string>

#include "cipher/ConvertText.h"
#include "forms/testing/FormsTesting.h"
#include "forms/win32/Peers.h"
#include "ui/Unit1.h"

#include <oleacc.h>

namespace {

TEST(ApplicationWindow, OwnsTheFormAndCarriesTheProgramFilesName) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  HWND owner = GetWindow(form.Peer().Handle, GW_OWNER);
  ASSERT_NE(owner, nullptr) << "an owned form has no task bar button of its own";
  EXPECT_EQ(owner, ApplicationWindow());
  // This program's file is form_win32_tests.exe: the name keeps its first
  // letter as stored, lower-cases the rest and stops at the first dot.
  EXPECT_EQ(CodePageFromWide(WindowText(owner)), "form_win32_tests");
  EXPECT_EQ(form.Caption(), "Tajnovec") << "the title bar keeps the form's own title";
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form.Peer().Handle, GWL_EXSTYLE));
  EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0u);
}

TEST(ApplicationWindow, ClosingOrDestroyingTheMainFormEndsTheMessageLoopWithStatusZero) {
  struct Case {
    const char* name;
    void (*end)(TForm1& form);
  };
  const Case cases[] = {
      {"closed", [](TForm1& form) { form.Close(); }},
      {"destroyed", [](TForm1& form) { DestroyWindow(form.Peer().Handle); }},
  };
  for (const Case& c : cases) {
    TForm1 form;
    FormsTesting::ShowAndActivate(form);
    form.Peer().IsMainForm = true;
    c.end(form);
    EXPECT_FALSE(form.Visible()) << c.name;
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name << ": no WM_QUIT was posted";
    EXPECT_EQ(message.wParam, 0u) << c.name;
    form.Peer().IsMainForm = false;
  }
}

// Wine hands a window's new state to the window manager and hears back from
// it later, so a state can flip back and forth for a moment after it changes:
// handles messages until `settled` holds, for `milliseconds` at most.
template <class TCondition>
bool Settles(TCondition settled, int milliseconds = 5000) {
  for (int waited = 0; waited < milliseconds; waited += 20) {
    ProcessMessages();
    if (settled()) return true;
    Sleep(20);
  }
  return settled();
}

// Handles messages for a second, for the window manager's late answers to
// what a test just did: a person is never quicker than that.
void LetTheWindowManagerCatchUp() { Settles([] { return false; }, 1000); }

TEST(ApplicationWindow, HoweverMinimisedTheApplicationHidesTheFormAndRestoringItShowsTheFormActive) {
  // The form's own minimise; the task bar button's, or a window manager that
  // minimises a transient form's owner with it, which reach the application
  // window; and a plain minimise of the application window.
  struct Case {
    const char* name;
    void (*minimise)(HWND form);
  };
  const Case cases[] = {
      {"the form's minimise", [](HWND form) { SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {"the application's minimise", [](HWND) { SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {"the application window minimised", [](HWND) { ShowWindow(ApplicationWindow(), SW_MINIMIZE); }},
  };
  for (const Case& c : cases) {
    TForm1 form;
    FormsTesting::ShowAndActivate(form);
    HWND handle = form.Peer().Handle;
    form.Peer().IsMainForm = true;
    c.minimise(handle);
    // Minimised, the task bar button is and the form waits hidden: no
    // minimised owned window is left on the desktop.
    EXPECT_TRUE(Settles([&] { return IsIconic(ApplicationWindow()) && !form.Visible() && !IsIconic(handle); }))
        << c.name;

    LetTheWindowManagerCatchUp();
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);  // what the task bar button does
    EXPECT_TRUE(Settles([&] { return !IsIconic(ApplicationWindow()) && form.Visible() && GetActiveWindow() == handle; }))
        << c.name << ": restored, the form is shown and takes the keyboard";
    form.Peer().IsMainForm = false;
  }
}

TEST(ApplicationWindow, AFormMinimisedOffEveryScreenIsRestoredOntoOne) {
  const int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // (One that shows in part is left where it is by the program; a window
  // manager may still move it as it maps it, as openbox does.)
  struct Case {
    const char* name;
    POINT place;  // where the form's top left corner is left before the minimise
  };
  const Case cases[] = {
      {"below every screen", {100, screenHeight + 120}},
      {"right of every screen", {screenWidth + 50, 100}},
  };
  for (const Case& c : cases) {
    TForm1 form;
    FormsTesting::ShowAndActivate(form);
    HWND handle = form.Peer().Handle;
    form.Peer().IsMainForm = true;
    SetWindowPos(handle, nullptr, c.place.x, c.place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT before{};
    GetWindowRect(handle, &before);
    // The window manager's late answers to the move and to the minimise, as in
    // the test above: an answer to the move that came after the restore would
    // put the form back where it was left.
    LetTheWindowManagerCatchUp();
    SendMessageW(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(Settles([&] { return IsIconic(ApplicationWindow()) && !form.Visible(); })) << c.name;
    LetTheWindowManagerCatchUp();
    SendMessageW(ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(Settles([&] { return form.Visible() && MonitorFromWindow(handle, MONITOR_DEFAULTTONULL) != nullptr; }))
        << c.name << ": restored, the form is on a screen";
    RECT after{};
    GetWindowRect(handle, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left) << c.name << ": the same size";
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << c.name << ": the same size";
    form.Peer().IsMainForm = false;
    LetTheWindowManagerCatchUp();  // nothing of this case reaches the next
  }
}

TEST(ApplicationWindow, StartedMinimisedTheApplicationIsMinimisedAndItsTaskBarButtonBringsTheFormBack) {
  // The show states a shortcut's "Run" setting or `start /max` and `start /min`
  // hand the program. The minimised one comes last: each minimise and restore
  // is a round trip to the window manager, whose late answers could reach the
  // case after it.
  struct Case {
    const char* name;
    int showCommand;
    bool minimised;
    bool maximised;
  };
  const Case cases[] = {
      {"normal", SW_SHOWNORMAL, false, false},
      {"maximised", SW_SHOWMAXIMIZED, false, true},
      {"minimised", SW_SHOWMINNOACTIVE, true, false},
  };
  for (const Case& c : cases) {
    TForm1 form;
    HWND handle = form.Peer().Handle;
    const auto state = [&] {
      return std::string("task bar button ") + (IsIconic(ApplicationWindow()) ? "minimised" : "not minimised") +
             ", form " + (form.Visible() ? "shown" : "hidden") + (IsIconic(handle) ? " minimised" : "") +
             (IsZoomed(handle) ? " maximised" : "");
    };
    form.Peer().IsMainForm = true;
    ShowMainFormAsStarted(form, c.showCommand);
    // Minimised, the task bar button is minimised and the form waits hidden:
    // no minimised owned window is left on the desktop.
    EXPECT_TRUE(Settles([&] {
      return (IsIconic(ApplicationWindow()) != FALSE) == c.minimised && form.Visible() == !c.minimised &&
             !IsIconic(handle) && (IsZoomed(handle) != FALSE) == c.maximised;
    })) << c.name << ": " << state();

    // A window manager that has not yet caught up with the minimise would
    // minimise the button again behind the restore; a person is never that quick.
    LetTheWindowManagerCatchUp();
    ShowWindow(ApplicationWindow(), SW_RESTORE);  // what the task bar button does
    EXPECT_TRUE(Settles([&] { return !IsIconic(ApplicationWindow()) && form.Visible() && !IsIconic(handle); }))
        << c.name << ", restored from the task bar: " << state();
    EXPECT_EQ(form.ActiveControl(), form.Edit1) << c.name << ": the focus starts in Edit1";
    form.Peer().IsMainForm = false;
  }
}

// Whether this system's accessibility property service keeps the names it is
// given (Windows' does; Wine's is a stub that refuses them).
bool PropertyServiceKeepsNames(HWND window) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services)))) {
    return false;
  }
  const bool kept =
      services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, L"probe") == S_OK;
  services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_NAME, 1);
  services->Release();
  return kept;
}

TEST(ApplicationWindow, Edit2IsNamedForScreenReadersWhereTheSystemCanAndWorksWhereItCannot) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  HWND edit2 = form.Edit2->Peer().Handle;
  // Nothing is named, and COM is not started, until a screen reader asks.
  EXPECT_EQ(form.Peer().PendingNames.size(), 1u) << "named at start";
  IAccessible* accessible = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(edit2, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  EXPECT_TRUE(form.Peer().PendingNames.empty()) << "not named when a screen reader first asked";
  if (PropertyServiceKeepsNames(form.Edit1->Peer().Handle)) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"V\u00FDsledek");
    SysFreeString(name);
  }
  accessible->Release();
  // With the service or without it, the form works as ever.
  form.CheckBox1->SetChecked(true);
  FormsTesting::Click(*form.Button1);
  const std::string converted = ConvertText("Edit1", cdEncrypt);
  EXPECT_EQ(form.Edit2->Text(), converted.substr(0, converted.find('\0')));
}

// A screen reader starts from the window: asking for the form's object names
// its controls too, before it walks to them.
TEST(ApplicationWindow, AskingForTheFormsObjectNamesItsControls) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  IAccessible* accessible = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(form.Peer().Handle, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  accessible->Release();
  EXPECT_TRUE(form.Peer().PendingNames.empty());
}

}  // namespace
