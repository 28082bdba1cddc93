// Qt's line edit records every character inserted or removed for its undo;
// ours keeps one step and makes Qt forget its record after large edits, so a
// pasted and cleared megabyte leaves nothing behind.
#include <gtest/gtest.h>

#include <QApplication>

#include "forms/qt/Peers.h"
#include "forms/testing/FormsTesting.h"
#include "ui/Unit1.h"

namespace {

using FormsTesting::TKey;

TEST(LineEdit, LargeEditsLeaveNoRecordInQtButOneStepToUndo) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  auto* edit = static_cast<TQtLineEdit*>(form.Edit1->Peer().Widget.get());
  const std::u16string big(1 << 20, u'x');
  for (int cycle = 0; cycle < 3; ++cycle) {
    FormsTesting::Paste(*form.Edit1, big);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isUndoAvailable()) << "Qt still keeps a record of the paste, cycle " << cycle;
    FormsTesting::PressKey(*form.Edit1, TKey::SelectAll);
    FormsTesting::PressKey(*form.Edit1, TKey::Delete);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isUndoAvailable()) << "Qt still keeps a record of the deletion, cycle " << cycle;
    ASSERT_EQ(form.Edit1->Text(), "");
  }
  FormsTesting::PressKey(*form.Edit1, TKey::Undo);
  EXPECT_EQ(form.Edit1->Text().size(), big.size()) << "the one step back brings the megabyte back";
}

TEST(LineEdit, TypingKeepsQtsRecordUntilItGrowsLarge) {
  // Resetting the text after each keystroke would make a screen reader read
  // the whole field again: short edits leave Qt's record alone.
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  auto* edit = static_cast<TQtLineEdit*>(form.Edit1->Peer().Widget.get());
  FormsTesting::Type(*form.Edit1, u"ahoj");
  QApplication::processEvents();
  EXPECT_TRUE(edit->isUndoAvailable());
}

}  // namespace
