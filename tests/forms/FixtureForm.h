#pragma once

// The form the form layer's tests drive: one control of each kind, two edits
// each with its label, texts with "&" in them, shown and active at the
// start of each case.
#include <gtest/gtest.h>

#include <array>

#include "forms/Layout.h"
#include "forms/testing/FormsTesting.h"

namespace {

class TFixtureForm : public TForm {
 public:
  TFixtureForm();

  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit2 = nullptr;

  void Button1Click() { ++Presses; }
  int Presses = 0;
};

constexpr std::array<TControlLayout<TFixtureForm>, 6> FixtureControls{{
    {.Field = &TFixtureForm::Label1, .Name = "Label1", .Bounds = {8, 8, 50, 13}, .Text = u"&Jméno & příjmení",
     .FocusControl = &TFixtureForm::Edit1},
    {.Field = &TFixtureForm::Edit1, .Name = "Edit1", .Bounds = {8, 24, 241, 21}, .Text = u"první", .TabOrder = 0},
    {.Field = &TFixtureForm::CheckBox1, .Name = "CheckBox1", .Bounds = {8, 48, 97, 17}, .Text = u"&Tick",
     .TabOrder = 2},
    {.Field = &TFixtureForm::Button1, .Name = "Button1", .Bounds = {8, 72, 73, 17}, .Text = u"&Go", .TabOrder = 3,
     .OnClick = &TFixtureForm::Button1Click},
    // A label of an edit that is not the first tab stop.
    {.Field = &TFixtureForm::Label2, .Name = "Label2", .Bounds = {96, 76, 60, 13}, .Text = u"Druhé",
     .FocusControl = &TFixtureForm::Edit2},
    // Second in tab order although last in the table.
    {.Field = &TFixtureForm::Edit2, .Name = "Edit2", .Bounds = {8, 96, 241, 21}, .Text = u"druhé", .TabOrder = 1},
}};
static_assert(BindingsFitKinds<TFixtureForm>(FixtureControls));

// As wide as the program's edits: Wine's edit control takes quadratic time to
// scroll a narrower one to the end of a megabyte of text.
inline TFixtureForm::TFixtureForm() : TForm({.Caption = u"Zkouška", .Bounds = {10, 10, 283, 180}}) {
  LoadLayout<TFixtureForm>(*this, FixtureControls);
}

class FormLayer : public testing::Test {
 protected:
  void SetUp() override { FormsTesting::ShowAndActivate(form); }
  TFixtureForm form;
};

}  // namespace
