#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

#include "cipher/ConvertText.h"
#include "forms/CodePage.h"
#include "forms/testing/FormsTesting.h"
#include "ui/Unit1.h"

namespace {

using FormsTesting::TKey;

// What the result field shows for a conversion: up to the first NUL.
std::string Shown(const std::string& converted) { return converted.substr(0, converted.find('\0')); }

const std::u16string InitialResult = u"Zašifrováno bude pouze prvních 38 znaků";

class Form1Test : public testing::Test {
 protected:
  void SetUp() override { FormsTesting::ShowAndActivate(form); }

  void Enter(const std::u16string& text) {
    FormsTesting::Click(*form.Edit1);
    FormsTesting::PressKey(*form.Edit1, TKey::SelectAll);
    FormsTesting::Type(*form.Edit1, text);
  }

  TForm1 form;
};

TEST_F(Form1Test, WindowAsDesigned) {
  EXPECT_EQ(UnicodeFromCodePage(form.Caption()), u"Tajnovec");
  EXPECT_TRUE(form.Visible());
}

TEST_F(Form1Test, WindowHasItsDesignedPlaceAndSize) {
  REQUIRE_OWN_WINDOW();
  EXPECT_EQ(form.BoundsRect(), (TBounds{617, 197, 283, 239})) << "outer size, not centred";
  EXPECT_FALSE(FormsTesting::ScrollBarsShown(form)) << "at the design resolution everything fits";
}

TEST_F(Form1Test, ControlsAsDesigned) {
  // Each field as the kind it is declared, so that a field of another kind
  // does not compile, and its text is read as that kind's.
  using TField = std::variant<const TEdit*, const TLabel*, const TCheckBox*, const TButton*>;
  struct Row {
    TField field;
    const char* name;
    TBounds bounds;
    std::u16string text;
    int tabOrder;
  };
  const Row rows[] = {
      {form.Edit1, "Edit1", {16, 32, 241, 21}, u"Edit1", 0},
      {form.Label1, "Label1", {16, 16, 24, 13}, u"Text:", NoTabStop},
      {form.CheckBox1, "CheckBox1", {16, 56, 97, 17}, u"Zašifrovat", 1},
      {form.CheckBox2, "CheckBox2", {16, 72, 97, 17}, u"Odšifrovat", 2},
      {form.Button1, "Button1", {16, 96, 73, 17}, u"Proveď", 3},
      {form.Edit2, "Edit2", {16, 120, 241, 21}, InitialResult, 4},
      {form.Label2, "Label2", {56, 168, 176, 13}, u"", NoTabStop},
      {form.Label3, "Label3", {88, 184, 110, 13}, u"", NoTabStop},
  };
  ASSERT_EQ(form.Controls().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    const TControl* control = std::visit([](const TControl* field) { return field; }, row.field);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(form.Controls()[i].get(), control) << "fields in the order of the form's declaration";
    EXPECT_EQ(control->Name(), row.name);
    EXPECT_EQ(control->TabOrder(), row.tabOrder);
    const TBounds bounds = control->BoundsRect();
    EXPECT_EQ(bounds.Left, row.bounds.Left);
    EXPECT_EQ(bounds.Top, row.bounds.Top);
    if (!std::holds_alternative<const TLabel*>(row.field)) {  // labels size themselves to their text
      EXPECT_EQ(bounds.Width, row.bounds.Width);
      EXPECT_EQ(bounds.Height, row.bounds.Height);
    }
    const std::string text = std::visit(
        [](const auto* field) {
          if constexpr (std::is_same_v<decltype(field), const TEdit*>) {
            return field->Text();
          } else {
            return field->Caption();
          }
        },
        row.field);
    if (row.text.empty()) {
      EXPECT_FALSE(text.empty()) << "authorship line and web address are there";
    } else {
      EXPECT_EQ(UnicodeFromCodePage(text), row.text);
    }
  }
  EXPECT_FALSE(form.CheckBox1->Checked());
  EXPECT_FALSE(form.CheckBox2->Checked());
}

TEST_F(Form1Test, StartsWithEdit1FocusedAndSelectedSoTypingReplacesIt) {
  REQUIRE_INPUT();
  EXPECT_EQ(form.ActiveControl(), form.Edit1);
  EXPECT_EQ(form.Edit1->SelText(), "Edit1");
  FormsTesting::Type(*form.Edit1, u"Ahoj");
  EXPECT_EQ(form.Edit1->Text(), "Ahoj");
}

TEST_F(Form1Test, ConvertOutcomesReachEdit2) {
  REQUIRE_INPUT();
  const std::u16string sentence = u"Příliš žluťoučký kůň úpěl ďábelské ódy, a ještě víc.";
  const std::string bytes = CodePageFromUnicode(sentence);
  Enter(sentence);
  ASSERT_EQ(form.Edit1->Text(), bytes);

  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(UnicodeFromCodePage(form.Edit2->Text()), InitialResult) << "neither ticked: no change";

  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(form.Edit2->Text(), Shown(ConvertText(bytes, cdEncrypt))) << "encrypt";

  FormsTesting::Click(*form.CheckBox2);
  ASSERT_TRUE(form.CheckBox1->Checked()) << "ticking one box leaves the other";
  for (int press = 0; press < 2; ++press) {
    FormsTesting::Click(*form.Button1);
    EXPECT_EQ(form.Edit2->Text(), "Nelze") << "both ticked, press " << press;
    form.Edit2->SetText("edited by hand");
  }

  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(form.Edit2->Text(), Shown(ConvertText(bytes, cdDecrypt))) << "decrypt";

  FormsTesting::Click(*form.CheckBox2);
  form.Edit2->SetText("kept");
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(form.Edit2->Text(), "kept") << "neither ticked again: no change";
}

TEST_F(Form1Test, EncryptedTextPastedBackDecryptsToTheFirst38Characters) {
  REQUIRE_INPUT();
  const std::u16string sentence = u"Dobrý den, tady je zpráva pro Vás: 42 € a 7 § zákona.";
  Enter(sentence);
  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.Button1);
  const std::string cipher = form.Edit2->Text();
  ASSERT_EQ(cipher.size(), ConvertLength) << "every character of the sentence has a pair";

  Enter(UnicodeFromCodePage(cipher));
  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.CheckBox2);
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(UnicodeFromCodePage(form.Edit2->Text()), sentence.substr(0, ConvertLength));
}

TEST_F(Form1Test, ShortInputShowsOnlyItsOwnPositions) {
  REQUIRE_INPUT();
  Enter(u"Ahoj");
  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(form.Edit2->Text(), ConvertText("Ahoj", cdEncrypt).substr(0, 4));
}

TEST_F(Form1Test, HugePasteConvertsItsFirst38CharactersAndStaysWhole) {
  REQUIRE_INPUT();
  std::u16string big = u"Začátek textu, který je opravdu velmi dlouhý";
  big.resize(1 << 20, u'x');
  FormsTesting::Paste(*form.Edit1, big);  // Edit1's text is selected at start
  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.Button1);
  const std::string bytes = CodePageFromUnicode(big);
  EXPECT_EQ(form.Edit1->Text().size(), big.size());
  EXPECT_EQ(form.Edit2->Text(), Shown(ConvertText(bytes.substr(0, ConvertLength), cdEncrypt)));
}

TEST_F(Form1Test, ConvertsEdit1NeverEdit2) {
  REQUIRE_INPUT();
  Enter(u"abc");
  form.Edit2->SetText("xyz");
  FormsTesting::Click(*form.CheckBox1);
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(form.Edit2->Text(), ConvertText("abc", cdEncrypt).substr(0, 3));
}

TEST_F(Form1Test, EnterAndEscapeNeitherConvertNorClose) {
  REQUIRE_INPUT();
  FormsTesting::Click(*form.CheckBox1);
  for (TEdit* edit : {form.Edit1, form.Edit2}) {
    FormsTesting::PressKey(*edit, TKey::Enter);
    FormsTesting::PressKey(*edit, TKey::Escape);
  }
  EXPECT_EQ(UnicodeFromCodePage(form.Edit2->Text()), InitialResult);
  EXPECT_TRUE(form.Visible());
}

}  // namespace
