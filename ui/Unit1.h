#pragma once

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"

// The program's one window. Its controls come from the stored layout in
// Unit1Layout.cpp; this class only names them and handles the button.
class TForm1 : public TForm {
 public:
  TForm1();

  // Published fields, filled by the layout when the form is created.
  TEdit* Edit1 = nullptr;
  TLabel* Label1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TButton* Button1 = nullptr;
  TEdit* Edit2 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;

  // Published handler, bound to Button1 by the layout.
  void Button1Click();
};

extern TForm1* Form1;
