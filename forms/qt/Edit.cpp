#include "forms/Edit.h"

#include <QValidator>
#include <algorithm>
#include <limits>
#include <string_view>

#include "forms/SingleLine.h"
#include "forms/qt/Peers.h"

using namespace std::string_view_literals;

namespace {

TQtLineEdit* EditOf(const TControl& control) {
  return static_cast<TQtLineEdit*>(control.Peer().Widget.get());
}

// Keeps the field to one line whichever way text comes in: a paste, the
// middle-click selection, a drop. The field holds no line break before the
// edit (SetText keeps one line too), and the caret ends after what was
// inserted: of that, only what comes before its first line break stays.
class TOneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    const std::u16string_view before(reinterpret_cast<const char16_t*>(input.utf16()),
                                     static_cast<std::size_t>(std::clamp<qsizetype>(pos, 0, input.size())));
    const std::size_t end = before.find_first_of(u"\r\n\0"sv);
    if (end != std::u16string_view::npos) {
      input.remove(static_cast<qsizetype>(end), pos - static_cast<qsizetype>(end));
      pos = static_cast<int>(end);
    }
    return Acceptable;
  }
};

}  // namespace

TEdit::TEdit(TForm& owner, const TControlSpec& design)
    : TControl(design,
               PlaceOnForm(owner, design, new TQtLineEdit(QStringFromUnicode(design.Text), ClientOf(owner)))) {
  TQtLineEdit* edit = EditOf(*this);
  edit->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
  edit->setValidator(new TOneLineValidator(edit));
}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return CodePageFromQString(EditOf(*this)->text()); }

// QLineEdit::text() shares the edit's buffer: only the crossing has a cost.
std::string TEdit::LeadingText(std::size_t length) const {
  return CodePageFromQString(EditOf(*this)->text(), length);
}

void TEdit::SetText(std::string_view text) {
  EditOf(*this)->SetTextFromCode(QStringFromCodePage(FirstLineOf(text)));
}

int TEdit::SelStart() const {
  const TQtLineEdit* edit = EditOf(*this);
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  return static_cast<int>(CodePageFromQString(edit->text().left(start)).size());
}

int TEdit::SelLength() const { return static_cast<int>(SelText().size()); }

std::string TEdit::SelText() const { return CodePageFromQString(EditOf(*this)->selectedText()); }
