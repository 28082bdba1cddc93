#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "forms/qt/Peers.h"

namespace {

// How many characters Qt may keep a record of before it is told to forget
// them: a few pages of typing. Forgetting resets the text, which a screen
// reader may read out again, so it is not done after every keystroke.
constexpr qsizetype RecordLimit = 65536;

// The characters an edit took out and put in, from the texts before and after.
qsizetype ChangedCharacters(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  return (before.size() - prefix - suffix) + (after.size() - prefix - suffix);
}

}  // namespace

TQtLineEdit::TQtLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent), FShown(text) {
  connect(this, &QLineEdit::textEdited, this, &TQtLineEdit::UserEdited);
}

void TQtLineEdit::SetTextFromCode(const QString& text) {
  setText(text);  // which also empties Qt's own history
  FRecorded = 0;
  FShown = text;
  FUndoText.clear();
  FCanUndo = false;
  FTypingEnd = -1;
}

void TQtLineEdit::UserEdited(const QString& text) {
  // One character more, right where the last one typed went: the same run
  // of typing, one step to undo.
  const int caret = cursorPosition();
  const bool typedOne = text.size() == FShown.size() + 1 && caret > 0 && !hasSelectedText();
  const bool sameRun = typedOne && FTypingEnd == caret - 1 && FCanUndo;
  FLastWasUndo = false;
  if (!sameRun) {
    FUndoText = FShown;
    FUndoCursor = typedOne ? caret - 1 : caret;
    FCanUndo = true;
  }
  FTypingEnd = typedOne ? caret : -1;
  FRecorded += ChangedCharacters(FShown, text);
  FShown = text;
  if (FRecorded > RecordLimit) ForgetToolkitHistory();
}

// After the edit has finished: within it Qt is still writing its record.
void TQtLineEdit::ForgetToolkitHistory() {
  if (FForgetScheduled) return;
  FForgetScheduled = true;
  QTimer::singleShot(0, this, [this] {
    FForgetScheduled = false;
    FRecorded = 0;
    if (!isUndoAvailable() && !isRedoAvailable()) return;
    const int start = selectionStart();
    const int length = selectionLength();
    const int caret = cursorPosition();
    setText(text());
    if (length > 0 && caret == start) {
      setSelection(start + length, -length);
    } else if (length > 0) {
      setSelection(start, length);
    } else {
      setCursorPosition(caret);
    }
  });
}

void TQtLineEdit::Undo() {
  if (!FCanUndo) return;
  const QString current = text();
  const int caret = cursorPosition();
  setText(FUndoText);  // which also empties Qt's own history
  FRecorded = 0;
  setCursorPosition(FUndoCursor);
  FLastWasUndo = true;
  FUndoText = current;
  FUndoCursor = caret;
  FShown = text();
  FTypingEnd = -1;
}

void TQtLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    Undo();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Redo)) {
    if (FLastWasUndo) Undo();  // undoing the undo is the one way forward
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TQtLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    const bool undo = action->objectName() == QLatin1String("edit-undo");
    if (undo || action->objectName() == QLatin1String("edit-redo")) {
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &TQtLineEdit::Undo);
      action->setEnabled(FCanUndo && (undo || FLastWasUndo));
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TQtLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      selectAll();
      break;
    default:  // a mouse click places the caret; a closed popup leaves things as they were
      break;
  }
}
