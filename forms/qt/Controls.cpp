// The form layer's calls on Qt's widgets (forms/Toolkit.h).

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <string_view>

#include "forms/Button.h"
#include "forms/SingleLine.h"
#include "forms/Toolkit.h"
#include "forms/qt/Peers.h"

namespace {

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
    const std::size_t end = FirstLineOf(before).size();
    if (end != before.size()) {
      input.remove(static_cast<qsizetype>(end), pos - static_cast<qsizetype>(end));
      pos = static_cast<int>(end);
    }
    return Acceptable;
  }
};

QWidget* MakeWidget(TForm& owner, TControl& control, TControlKind kind, std::u16string_view text) {
  QWidget* client = ClientOf(owner);
  switch (kind) {
    case TControlKind::Label: {
      auto* label = new QLabel(QStringFromUnicode(text), client);
      label->setTextFormat(Qt::PlainText);
      label->setTextInteractionFlags(Qt::NoTextInteraction);
      return label;
    }
    case TControlKind::Edit: {
      auto* edit = new TQtLineEdit(QStringFromUnicode(text), client);
      edit->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
      edit->setValidator(new TOneLineValidator(edit));
      return edit;
    }
    case TControlKind::CheckBox:
      return new QCheckBox(QStringFromUnicode(text), client);
    case TControlKind::Button: {
      auto* button = new QPushButton(QStringFromUnicode(text), client);
      button->setAutoDefault(false);
      button->setDefault(false);
      // `clicked` comes only from the user (mouse release or Space), never
      // from code that changes the button.
      QObject::connect(button, &QPushButton::clicked, button,
                       [&control] { DeliverClick(static_cast<TButton&>(control)); });
      return button;
    }
  }
  return nullptr;
}

}  // namespace

QWidget* ClientOf(TForm& owner) { return owner.Peer().Window.get(); }

// Widgets are created on the form's window directly: one created without a
// parent first resolves the application's font, then the form's, which costs
// a font lookup per control at start-up.
TControlPeerPtr ToolkitCreateControl(TForm& owner, TControl& control, TControlKind kind, const TControlSpec& design) {
  QWidget* widget = MakeWidget(owner, control, kind, design.Text);
  TControlPeerPtr peer(new TControlPeer(widget, kind));
  widget->setObjectName(QString::fromUtf8(design.Name));
  widget->setFocusPolicy(design.TabOrder == NoTabStop ? Qt::NoFocus : Qt::StrongFocus);
  return peer;
}

void ToolkitPlaceControl(TForm& /*owner*/, TControlPeer& peer, const TBounds& bounds) {
  peer.Widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // A label sizes itself to its text.
  if (peer.Kind == TControlKind::Label) peer.Widget->resize(peer.Widget->sizeHint());
}

void TControlPeerDeleter::operator()(TControlPeer* peer) const { delete peer; }

void ToolkitSetAccessibleName(TForm&, TControlPeer& peer, std::u16string_view name) {
  peer.Widget->setAccessibleName(QStringFromUnicode(name));
}

TBounds ToolkitBounds(const TControlPeer& peer) {
  const QRect r = peer.Widget->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool ToolkitFocused(const TControlPeer& peer) { return peer.Widget->hasFocus(); }

// QLineEdit::text() shares the edit's buffer: only the units asked for are
// copied.
std::u16string ToolkitText(const TControlPeer& peer, std::size_t units) {
  QString shown;
  switch (peer.Kind) {
    case TControlKind::Label:
      shown = static_cast<const QLabel*>(peer.Widget.get())->text();
      break;
    case TControlKind::Edit:
      shown = static_cast<const QLineEdit*>(peer.Widget.get())->text();
      break;
    case TControlKind::CheckBox:
    case TControlKind::Button:
      shown = static_cast<const QAbstractButton*>(peer.Widget.get())->text();
      break;
  }
  return std::u16string(UnitsOf(shown).substr(0, units));
}

// Tick boxes and buttons do, and a label with a buddy.
bool ToolkitMarksAccelerators(TControlKind kind, bool namesAControl) {
  return kind == TControlKind::CheckBox || kind == TControlKind::Button ||
         (kind == TControlKind::Label && namesAControl);
}

void ToolkitSetLabelText(TControlPeer& label, std::u16string_view text) {
  static_cast<QLabel*>(label.Widget.get())->setText(QStringFromUnicode(text));
}

void ToolkitSetEditText(TControlPeer& edit, std::u16string_view text) {
  static_cast<TQtLineEdit*>(edit.Widget.get())->SetTextFromCode(QStringFromUnicode(text));
}

TUnitRange ToolkitSelection(const TControlPeer& edit) {
  const auto* line = static_cast<const QLineEdit*>(edit.Widget.get());
  if (!line->hasSelectedText()) {
    const auto caret = static_cast<std::size_t>(line->cursorPosition());
    return {caret, caret};
  }
  const auto start = static_cast<std::size_t>(line->selectionStart());
  return {start, start + static_cast<std::size_t>(line->selectedText().size())};
}

bool ToolkitChecked(const TControlPeer& checkBox) {
  return static_cast<const QCheckBox*>(checkBox.Widget.get())->isChecked();
}

void ToolkitSetChecked(TControlPeer& checkBox, bool checked) {
  static_cast<QCheckBox*>(checkBox.Widget.get())->setChecked(checked);
}

// The buddy tells screen readers which field this label names.
void ToolkitLabelNames(TControlPeer& label, TControlPeer& edit) {
  static_cast<QLabel*>(label.Widget.get())->setBuddy(edit.Widget.get());
}

std::u16string ToolkitNfc(std::u16string_view piece) {
  return QStringFromUnicode(piece).normalized(QString::NormalizationForm_C).toStdU16String();
}

