#include "forms/testing/FormsTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "forms/qt/Peers.h"

namespace FormsTesting {

namespace {

QWidget* WidgetOf(const TControl& control) { return control.Peer().Widget.get(); }

void Settle() { QApplication::processEvents(); }

}  // namespace

void ShowAndActivate(TForm& form) {
  QWidget* window = form.Peer().Window.get();
  form.Show();
  window->activateWindow();
  (void)QTest::qWaitForWindowActive(window);
  Settle();
}

void DeactivateAndReactivate(TForm& form) {
  QWidget other;
  other.show();
  other.activateWindow();
  (void)QTest::qWaitForWindowActive(&other);
  Settle();
  other.hide();
  ShowAndActivate(form);
}

void Click(TButton& button) {
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
  Settle();
}

void Click(TCheckBox& checkBox) {
  QWidget* widget = WidgetOf(checkBox);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
  Settle();
}

void Click(TEdit& edit) {
  QWidget* widget = WidgetOf(edit);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() - 3, widget->height() / 2));
  Settle();
}

void PressKey(TControl& control, TKey key) {
  QWidget* widget = WidgetOf(control);
  switch (key) {
    case TKey::Enter: QTest::keyClick(widget, Qt::Key_Return); break;
    case TKey::Escape: QTest::keyClick(widget, Qt::Key_Escape); break;
    case TKey::Tab: QTest::keyClick(widget, Qt::Key_Tab); break;
    case TKey::ShiftTab: QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case TKey::SelectAll: QTest::keySequence(widget, QKeySequence::SelectAll); break;
    case TKey::Paste: QTest::keySequence(widget, QKeySequence::Paste); break;
    case TKey::Undo: QTest::keySequence(widget, QKeySequence::Undo); break;
    case TKey::Delete: QTest::keyClick(widget, Qt::Key_Delete); break;
  }
  Settle();
}

void PressAltLetter(TControl& control, char letter) {
  QTest::keyClick(WidgetOf(control), letter, Qt::AltModifier);
  Settle();
}

void Type(TEdit& edit, std::u16string_view text) {
  // QTest::keyClicks knows only ASCII: send each character as a key event
  // that carries its text, the way an input method delivers it.
  const QString all = QStringFromUnicode(text);
  for (qsizetype i = 0; i < all.size(); ++i) {
    const qsizetype length = all[i].isHighSurrogate() && i + 1 < all.size() ? 2 : 1;
    const QString character = all.mid(i, length);
    i += length - 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(WidgetOf(edit), &press);
    QApplication::sendEvent(WidgetOf(edit), &release);
  }
  Settle();
}

void Paste(TEdit& edit, std::u16string_view text) {
  QApplication::clipboard()->setText(QStringFromUnicode(text));
  PressKey(edit, TKey::Paste);
}

const TControl* ControlBefore(const TForm& form, const TControl& control) {
  const QWidget* widget = control.Peer().Widget.get();
  const TControl* before = nullptr;
  for (const QObject* sibling : widget->parentWidget()->children()) {
    if (sibling == widget) return before;
    for (const auto& other : form.Controls()) {
      if (other->Peer().Widget.get() == sibling) before = other.get();
    }
  }
  return nullptr;
}

bool ScrollBarsShown(const TForm& form) {
  return form.Peer().Window->ScrollBarsShown();
}

// A desktop's test driver makes input and owns the form's window.
std::string_view WhyNoInput() { return {}; }
std::string_view WhyNoOwnWindow() { return {}; }

}  // namespace FormsTesting
