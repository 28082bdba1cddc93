// What only the Win32 backend can be asked: the application window that owns
// the form and gives the task bar button its name.
#include <gtest/gtest.h>

#include "forms/testing/FormsTesting.h"
#include "forms/win32/Peers.h"
#include "ui/Unit1.h"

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

TEST(ApplicationWindow, ClosingTheMainFormEndsTheMessageLoopWithStatusZero) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  form.Peer().IsMainForm = true;
  form.Close();
  EXPECT_FALSE(form.Visible());
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no WM_QUIT was posted";
  EXPECT_EQ(message.wParam, 0u);
}

TEST(ApplicationWindow, ADestroyedMainFormEndsTheMessageLoopWithStatusZero) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  form.Peer().IsMainForm = true;
  DestroyWindow(form.Peer().Handle);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no WM_QUIT was posted";
  EXPECT_EQ(message.wParam, 0u);
}

TEST(ApplicationWindow, MinimisingTheMainFormMinimisesTheApplicationAndRestoringItShowsTheForm) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  form.Peer().IsMainForm = true;
  SendMessageW(form.Peer().Handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ProcessMessages();
  EXPECT_TRUE(IsIconic(ApplicationWindow())) << "the task bar button shows the program minimised";
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(IsIconic(form.Peer().Handle)) << "no minimised owned window left on the desktop";

  ShowWindow(ApplicationWindow(), SW_RESTORE);  // what the task bar button does
  ProcessMessages();
  EXPECT_FALSE(IsIconic(ApplicationWindow()));
  EXPECT_TRUE(form.Visible());
  form.Peer().IsMainForm = false;
}

}  // namespace
