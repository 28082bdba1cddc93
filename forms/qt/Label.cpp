#include "forms/Label.h"

#include <QLabel>

#include "forms/Edit.h"
#include "forms/qt/Peers.h"

namespace {

QLabel* LabelOf(const TControl& control) { return static_cast<QLabel*>(control.Peer().Widget.get()); }

}  // namespace

TLabel::TLabel(TForm& owner, const TControlSpec& design)
    : TControl(design, PlaceOnForm(owner, design, new QLabel(QStringFromUnicode(design.Text), ClientOf(owner)))) {
  QLabel* label = LabelOf(*this);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->resize(label->sizeHint());  // labels size themselves to their text
}

TLabel::~TLabel() = default;

std::string TLabel::Caption() const {
  QLabel* label = LabelOf(*this);
  const QString text = label->buddy() != nullptr ? UnescapeAmpersands(label->text()) : label->text();
  return CodePageFromQString(text);
}

void TLabel::SetFocusControl(TEdit& edit) {
  // The buddy tells screen readers which field this label names. It would
  // also make "&x" an accelerator, so the text's ampersands are doubled.
  QLabel* label = LabelOf(*this);
  if (label->buddy() == nullptr) label->setText(EscapeAmpersands(label->text()));
  label->setBuddy(edit.Peer().Widget.get());
}
