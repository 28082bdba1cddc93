#pragma once

#include <string>
#include <vector>

#include "ui/Unit1.h"

// A press of "Proveď" through the real window, in-process, on every kind of
// text a user may paste (the code-page samples): the start of the text that
// holds the 38 characters a press reads, and a mebibyte of the same text. For the press benchmarks; not for the program.
struct TPressRow {
  std::string Name;  // "<sample>/38" or "<sample>/1MiB"
  std::u16string Text;
};

std::vector<TPressRow> PressRows();

// The program's window, shown with "Zašifrovat" ticked. Make it after the
// application object, and let it go before.
class TPressForm {
 public:
  TPressForm();
  // Pastes `text` over whatever Edit1 holds, as a user would.
  void PasteIntoEdit1(const std::u16string& text);
  void Press() { FForm.Button1Click(); }

 private:
  TForm1 FForm;
};
