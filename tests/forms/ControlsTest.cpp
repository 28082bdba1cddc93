#include <gtest/gtest.h>

#include <string>

#include "forms/CodePage.h"
#include "forms/testing/FormsTesting.h"
#include "tests/forms/FixtureForm.h"

namespace {

using namespace std::string_literals;
using FormsTesting::TKey;

TEST_F(FormLayer, LayoutFillsEveryFieldInRowOrder) {
  const TControl* expected[] = {form.Label1, form.Edit1, form.CheckBox1, form.Button1, form.Label2, form.Edit2};
  ASSERT_EQ(form.Controls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(form.Controls()[i].get(), expected[i]) << i;
    EXPECT_EQ(form.Controls()[i]->Name(), FixtureControls[i].Name);
  }
  EXPECT_EQ(UnicodeFromCodePage(form.Caption()), u"Zkouška");
}

TEST_F(FormLayer, AmpersandsAreShownAsTheyAreAndMakeNoAccelerators) {
  REQUIRE_INPUT();
  EXPECT_EQ(UnicodeFromCodePage(form.Label1->Caption()), u"&Jméno & příjmení");
  EXPECT_EQ(UnicodeFromCodePage(form.CheckBox1->Caption()), u"&Tick");
  EXPECT_EQ(UnicodeFromCodePage(form.Button1->Caption()), u"&Go");

  FormsTesting::Click(*form.Edit2);
  FormsTesting::PressAltLetter(*form.Edit2, 't');
  FormsTesting::PressAltLetter(*form.Edit2, 'g');
  FormsTesting::PressAltLetter(*form.Edit2, 'j');
  EXPECT_FALSE(form.CheckBox1->Checked());
  EXPECT_EQ(form.Presses, 0);
  EXPECT_TRUE(form.Edit2->Focused()) << "Alt+J must not move the focus to the label's edit";
}

// Screen readers name an edit after its label (on Windows, after the static
// text just before it in the window order): each label stands just before
// the edit it names, whether or not that edit is the first tab stop.
TEST_F(FormLayer, EachLabelStandsJustBeforeTheEditItNames) {
  EXPECT_EQ(FormsTesting::ControlBefore(form, *form.Edit1), form.Label1);
  EXPECT_EQ(FormsTesting::ControlBefore(form, *form.Edit2), form.Label2);
  EXPECT_EQ(FormsTesting::ControlBefore(form, *form.Label1), nullptr);
}

TEST_F(FormLayer, ButtonClickRunsTheBoundHandlerOnce) {
  REQUIRE_INPUT();
  FormsTesting::Click(*form.Button1);
  EXPECT_EQ(form.Presses, 1);
}

TEST_F(FormLayer, TickBoxFollowsClicksAndCode) {
  REQUIRE_INPUT();
  FormsTesting::Click(*form.CheckBox1);
  EXPECT_TRUE(form.CheckBox1->Checked());
  FormsTesting::Click(*form.CheckBox1);
  EXPECT_FALSE(form.CheckBox1->Checked());
  form.CheckBox1->SetChecked(true);
  EXPECT_TRUE(form.CheckBox1->Checked());
  EXPECT_EQ(form.Presses, 0);
}

TEST_F(FormLayer, SetTextKeepsWhatComesBeforeTheFirstNulOrLineBreak) {
  struct Case {
    std::string text;
    std::string shown;
  };
  for (const Case& c : {Case{"ab\0cd"s, "ab"}, Case{"\0xyz"s, ""}, Case{"no nul", "no nul"},
                        Case{"tail\0\0\0"s, "tail"}, Case{"one\r\ntwo", "one"}, Case{"one\ntwo", "one"},
                        Case{"tab\tstays", "tab\tstays"}}) {
    form.Edit2->SetText(c.text);
    EXPECT_EQ(form.Edit2->Text(), c.shown);
  }
}

TEST_F(FormLayer, FirstControlInTabOrderHasTheFocusWithItsTextSelected) {
  EXPECT_EQ(form.ActiveControl(), form.Edit1);
  EXPECT_TRUE(form.Edit1->Focused());
  EXPECT_EQ(UnicodeFromCodePage(form.Edit1->SelText()), u"první");
  EXPECT_EQ(form.Edit1->SelStart(), 0);
}

TEST_F(FormLayer, TabFollowsTabOrderAndSelectsTheWholeEdit) {
  REQUIRE_INPUT();
  FormsTesting::Click(*form.Edit1);
  FormsTesting::PressKey(*form.Edit1, TKey::Tab);
  EXPECT_EQ(form.ActiveControl(), form.Edit2) << "tab order, not creation order";
  EXPECT_EQ(UnicodeFromCodePage(form.Edit2->SelText()), u"druhé");
  FormsTesting::PressKey(*form.Edit2, TKey::Tab);
  EXPECT_EQ(form.ActiveControl(), form.CheckBox1);
  FormsTesting::PressKey(*form.CheckBox1, TKey::Tab);
  EXPECT_EQ(form.ActiveControl(), form.Button1);
  FormsTesting::PressKey(*form.Button1, TKey::Tab);
  EXPECT_EQ(form.ActiveControl(), form.Edit1) << "labels are no tab stops";
  FormsTesting::PressKey(*form.Edit1, TKey::ShiftTab);
  EXPECT_EQ(form.ActiveControl(), form.Button1);
}

TEST_F(FormLayer, MouseClickPlacesTheCaretWithoutSelecting) {
  REQUIRE_INPUT();
  FormsTesting::Click(*form.Edit2);
  EXPECT_EQ(form.ActiveControl(), form.Edit2);
  EXPECT_EQ(form.Edit2->SelLength(), 0);
}

TEST_F(FormLayer, WindowActivationSelectsTheFocusedEdit) {
  REQUIRE_INPUT();
  FormsTesting::Click(*form.Edit2);
  ASSERT_EQ(form.Edit2->SelLength(), 0);
  FormsTesting::DeactivateAndReactivate(form);
  EXPECT_EQ(form.ActiveControl(), form.Edit2);
  EXPECT_EQ(UnicodeFromCodePage(form.Edit2->SelText()), u"druhé");
}

TEST_F(FormLayer, EnterAndEscapeDoNothing) {
  REQUIRE_INPUT();
  for (TControl* control : {static_cast<TControl*>(form.Edit1), static_cast<TControl*>(form.Edit2),
                            static_cast<TControl*>(form.CheckBox1)}) {
    FormsTesting::PressKey(*control, TKey::Enter);
    FormsTesting::PressKey(*control, TKey::Escape);
  }
  EXPECT_EQ(form.Presses, 0) << "the button is no default or cancel button";
  EXPECT_TRUE(form.Visible()) << "Escape does not close the window";
  EXPECT_FALSE(form.CheckBox1->Checked());
  EXPECT_EQ(UnicodeFromCodePage(form.Edit2->Text()), u"druhé");
}

TEST_F(FormLayer, EditsHaveNoLengthLimit) {
  REQUIRE_INPUT();
  const std::u16string big = u"žluťoučký" + std::u16string(1 << 20, u'x');
  FormsTesting::Paste(*form.Edit1, big);  // replaces the selected text
  EXPECT_EQ(form.Edit1->Text().size(), big.size());
  form.Edit2->SetText(std::string(100000, 'x'));
  EXPECT_EQ(form.Edit2->Text().size(), 100000u);
}

// What a press reads: the start of the edit's text, the same as the whole
// text's, however long the text and whatever it holds.
TEST_F(FormLayer, LeadingTextIsTheStartOfTheWholeText) {
  REQUIRE_INPUT();
  const std::u16string texts[] = {
      u"",
      u"první",
      std::u16string(1 << 17, u'x'),
      u"a" + std::u16string(5000, u'\u0301'),
      [] {  // decomposed letters, so the cut falls among pieces to compose
        std::u16string text;
        for (int i = 0; i < 10'000; ++i) text += u"r\u030Ce\u0301";
        return text;
      }(),
      [] {  // Hangul jamo, three units to a character
        std::u16string text;
        for (int i = 0; i < 2'000; ++i) text += u"\u1112\u1161\u11AB";
        return text;
      }(),
  };
  for (const std::u16string& text : texts) {
    form.Edit1->SetText("");
    if (!text.empty()) FormsTesting::Paste(*form.Edit1, text);
    const std::string whole = form.Edit1->Text();
    for (std::size_t length : {std::size_t{0}, std::size_t{38}, std::size_t{1'500}}) {
      EXPECT_EQ(form.Edit1->LeadingText(length), whole.substr(0, length))
          << text.size() << " units, " << length << " characters";
    }
  }
}

TEST_F(FormLayer, TypingReplacesTheSelection) {
  REQUIRE_INPUT();
  FormsTesting::Type(*form.Edit1, u"Šťáva");
  EXPECT_EQ(UnicodeFromCodePage(form.Edit1->Text()), u"Šťáva");
}

}  // namespace

namespace {

TEST_F(FormLayer, APasteKeepsOneLineAsTheNativeEditDoes) {
  REQUIRE_INPUT();
  struct Case {
    const char* name;
    std::u16string pasted;
    std::u16string expected;  // after "abc", where the caret was
  };
  const Case cases[] = {
      {"CR LF", u"X\r\nY", u"abcX"},
      {"LF", u"X\nY", u"abcX"},
      {"CR", u"X\rY", u"abcX"},
      {"NUL", u"X\0Y"s, u"abcX"},
      {"a line break first", u"\nY", u"abc"},
      {"tab", u"X\tY", u"abcX\tY"},
      {"another control character", u"X\x01Y", u"abcX\x01Y"},
      {"one line", u"XY", u"abcXY"},
  };
  for (const Case& c : cases) {
    form.Edit1->SetText("abc");
    FormsTesting::Click(*form.Edit1);
    FormsTesting::Paste(*form.Edit1, c.pasted);
    EXPECT_TRUE(UnicodeFromCodePage(form.Edit1->Text()) == c.expected) << c.name << ": " << form.Edit1->Text();
  }
}

TEST_F(FormLayer, UndoGoesBackOneStepAndUndoingThatRedoes) {
  REQUIRE_INPUT();
  form.Edit1->SetText("start");
  FormsTesting::Click(*form.Edit1);
  FormsTesting::Type(*form.Edit1, u"xyz");
  ASSERT_EQ(form.Edit1->Text(), "startxyz");
  FormsTesting::PressKey(*form.Edit1, TKey::Undo);
  EXPECT_EQ(form.Edit1->Text(), "start") << "what was typed in one go is one step";
  FormsTesting::PressKey(*form.Edit1, TKey::Undo);
  EXPECT_EQ(form.Edit1->Text(), "startxyz") << "undoing the undo";

  FormsTesting::PressKey(*form.Edit1, TKey::SelectAll);
  FormsTesting::PressKey(*form.Edit1, TKey::Delete);
  EXPECT_EQ(form.Edit1->Text(), "");
  FormsTesting::PressKey(*form.Edit1, TKey::Undo);
  EXPECT_EQ(form.Edit1->Text(), "startxyz");
  FormsTesting::PressKey(*form.Edit1, TKey::Undo);
  EXPECT_EQ(form.Edit1->Text(), "") << "one level: the typing before the deletion is out of reach";
}

}  // namespace
