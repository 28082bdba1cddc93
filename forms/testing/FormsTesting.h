#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"

// What a test does to a form as a person would, through the window system.
// Each backend implements these for its own toolkit, so the tests written
// against the form layer run unchanged on every platform.
namespace FormsTesting {

enum class TKey { Enter, Escape, Tab, ShiftTab, SelectAll, Paste, Undo, Delete };

// Shows the form, makes it the active window and lets the window system
// settle.
void ShowAndActivate(TForm& form);
// Another window takes the activation, then the form gets it back.
void DeactivateAndReactivate(TForm& form);

void Click(TButton& button);
void Click(TCheckBox& checkBox);
// Puts the caret into the edit with a mouse click at its right-hand end.
void Click(TEdit& edit);
void PressKey(TControl& control, TKey key);
// Alt with a letter: what would trigger an accelerator "&letter".
void PressAltLetter(TControl& control, char letter);
void Type(TEdit& edit, std::u16string_view text);
// Puts `text` on the clipboard and pastes it into the edit with the
// platform's paste key.
void Paste(TEdit& edit, std::u16string_view text);

// The control a screen reader comes to just before `control`: the one before
// it in the window order (Win32), in the document (the page) or among the
// window's children (Qt); none where it is the first.
const TControl* ControlBefore(const TForm& form, const TControl& control);

// Whether the form shows a scroll bar because its controls do not fit.
bool ScrollBarsShown(const TForm& form);

// Why this backend cannot make input as a person does (keys, typing, pastes,
// clicks), or nothing where it can.
std::string_view WhyNoInput();
// Why the form's window is not its own to place and size, or nothing where it
// is.
std::string_view WhyNoOwnWindow();

}  // namespace FormsTesting

// The first statement of a case that needs what the backend may not do: the
// case is skipped there, saying why.
#define REQUIRE_INPUT() \
  if (const std::string_view why = FormsTesting::WhyNoInput(); !why.empty()) GTEST_SKIP() << why
#define REQUIRE_OWN_WINDOW() \
  if (const std::string_view why = FormsTesting::WhyNoOwnWindow(); !why.empty()) GTEST_SKIP() << why
