// Built where handlers can throw: the page is built without exceptions, so a
// handler there cannot fail this way.
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/CodePage.h"
#include "forms/testing/FormsTesting.h"
#include "tests/forms/FixtureForm.h"

namespace {

// A handler that fails leaves the window as it was, and the next press runs
// the handler again; a button without one does nothing.
TEST_F(FormLayer, AFailingHandlerLeavesTheWindowAsItWas) {
  REQUIRE_INPUT();
  int presses = 0;
  form.Button1->OnClick = [&presses] {
    ++presses;
    throw std::runtime_error("the handler failed");
  };
  FormsTesting::Click(*form.Button1);
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Edit1->Text(), CodePageFromUnicode(u"první"));
  form.Button1->OnClick = nullptr;
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(presses, 2);
}

}  // namespace
