#include "forms/Edit.h"

#include <QFocusEvent>
#include <limits>

#include "forms/qt/Peers.h"

namespace {

TQtLineEdit* EditOf(const TControl& control) {
  return static_cast<TQtLineEdit*>(control.Peer().Widget.get());
}

}  // namespace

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

TEdit::TEdit(TForm& owner, const TControlSpec& design)
    : TControl(design,
               PlaceOnForm(owner, design, new TQtLineEdit(QStringFromUnicode(design.Text), ClientOf(owner)))) {
  EditOf(*this)->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return CodePageFromQString(EditOf(*this)->text()); }

void TEdit::SetText(std::string_view text) {
  EditOf(*this)->setText(QStringFromCodePage(text.substr(0, text.find('\0'))));
}

int TEdit::SelStart() const {
  const TQtLineEdit* edit = EditOf(*this);
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  return static_cast<int>(CodePageFromQString(edit->text().left(start)).size());
}

int TEdit::SelLength() const { return static_cast<int>(SelText().size()); }

std::string TEdit::SelText() const { return CodePageFromQString(EditOf(*this)->selectedText()); }
