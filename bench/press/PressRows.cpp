#include "bench/press/PressRows.h"

#include "codepage/testing/UnicodeSamples.h"
#include "forms/CodePage.h"
#include "forms/testing/FormsTesting.h"

namespace {

// The shortest start of `text` that a press reads in full: the code points
// that compose to its first `characters` characters.
std::u16string FirstCharacters(const std::u16string& text, std::size_t characters) {
  std::size_t units = 0;
  while (units < text.size() && CodePageFromUnicode(std::u16string_view(text).substr(0, units)).size() < characters) {
    const bool pair = text[units] >= 0xD800 && text[units] <= 0xDBFF && units + 1 < text.size() &&
                      text[units + 1] >= 0xDC00 && text[units + 1] <= 0xDFFF;
    units += pair ? 2 : 1;
  }
  // Marks that compose with the last character belong to it.
  while (units < text.size() &&
         CodePageFromUnicode(std::u16string_view(text).substr(0, units + 1)).size() == characters) {
    ++units;
  }
  return text.substr(0, units);
}

}  // namespace

std::vector<TPressRow> PressRows() {
  std::vector<TPressRow> rows;
  for (const TUnicodeSample& sample : UnicodeSamples()) {
    const std::u16string mebibyte = BuildSample(sample, (std::size_t{1} << 20) / sizeof(char16_t));
    rows.push_back({std::string(sample.Name) + "/38", FirstCharacters(mebibyte, 38)});
    rows.push_back({std::string(sample.Name) + "/1MiB", mebibyte});
  }
  return rows;
}

TPressForm::TPressForm() {
  FormsTesting::ShowAndActivate(FForm);
  FForm.CheckBox1->SetChecked(true);
}

void TPressForm::PasteIntoEdit1(const std::u16string& text) {
  FForm.Edit1->SetText("");
  FormsTesting::Paste(*FForm.Edit1, text);
}
