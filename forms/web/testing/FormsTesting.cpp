#include "forms/testing/FormsTesting.h"

#include <vector>

#include "forms/web/Peers.h"

// The page's script can show a form and move the focus, but a browser takes
// keys, typing, pastes and clicks only from a real input device: an event the
// page makes itself types nothing and moves no focus. A driver outside the
// page (puppeteer) makes real input, but code running inside the module
// cannot wait for it. So the cases that make input are skipped here; the
// page's own suites make it from outside (tests/web/window.test.mjs).
namespace FormsTesting {

namespace {

constexpr std::string_view NoInput =
    "the page takes keys, typing, pastes and clicks only from a real input device, which code inside the "
    "module cannot wait for";

void NeedsInput() { ADD_FAILURE() << "a case that makes input must begin with REQUIRE_INPUT(): " << NoInput; }

}  // namespace

// The window's activation puts the focus on the first tab stop, its text
// all selected: the page does so for the first paint, this at once.
void ShowAndActivate(TForm& form) {
  form.Show();
  const std::vector<TControl*> stops = form.TabStopsInOrder();
  if (!stops.empty()) dom_control_focus(stops.front()->Peer().Handle);
}

void DeactivateAndReactivate(TForm& /*form*/) { NeedsInput(); }
void Click(TButton& /*button*/) { NeedsInput(); }
void Click(TCheckBox& /*checkBox*/) { NeedsInput(); }
void Click(TEdit& /*edit*/) { NeedsInput(); }
void PressKey(TControl& /*control*/, TKey /*key*/) { NeedsInput(); }
void PressAltLetter(TControl& /*control*/, char /*letter*/) { NeedsInput(); }
void Type(TEdit& /*edit*/, std::u16string_view /*text*/) { NeedsInput(); }
void Paste(TEdit& /*edit*/, std::u16string_view /*text*/) { NeedsInput(); }

const TControl* ControlBefore(const TForm& form, const TControl& control) {
  const TDomHandle before = dom_control_before(control.Peer().Handle);
  for (const auto& other : form.Controls()) {
    if (other->Peer().Handle == before) return other.get();
  }
  return nullptr;
}

bool ScrollBarsShown(const TForm& /*form*/) {
  ADD_FAILURE() << "a case that asks of the window must begin with REQUIRE_OWN_WINDOW()";
  return false;
}

std::string_view WhyNoInput() { return NoInput; }

// The browser's window is the person's, at its own place and size; the form
// fits itself into it (tests/web/phone.test.mjs tests how).
std::string_view WhyNoOwnWindow() {
  return "the page's window is the browser's, placed and sized by the person";
}

}  // namespace FormsTesting
