#include "ui/Unit1.h"

#include "ui/ConvertCommand.h"
#include "ui/Unit1Layout.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(Form1Layout.Form) { LoadLayout<TForm1>(*this, Form1Layout.Controls); }

void TForm1::Button1Click() {
  const TConvertCommandOutcome outcome =
      RunConvertCommand({.InputText = Edit1->LeadingText(ConvertCommandReads),
                         .EncryptTicked = CheckBox1->Checked(),
                         .DecryptTicked = CheckBox2->Checked()});
  if (outcome) {
    Edit2->SetText(*outcome);
  }
}
