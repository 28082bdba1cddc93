/*
 * Puts a Qt tick box on the form and reads its caption and state straight from the widget, with no
 * copy kept here.
 */
#include "forms/CheckBox.h"

#include <QCheckBox>

#include "forms/qt/Peers.h"

namespace {

QCheckBox* CheckBoxOf(const TControl& control) {
  return static_cast<QCheckBox*>(control.Peer().Widget.get());
}

}  // namespace

TCheckBox::TCheckBox(TForm& owner, const TControlSpec& design)
    : TControl(design,
               PlaceOnForm(owner, design,
                           new QCheckBox(EscapeAmpersands(QStringFromUnicode(design.Text)), ClientOf(owner)))) {
}

TCheckBox::~TCheckBox() = default;

// Undoes the doubling from the constructor: "A & B" is held as "A && B".
std::string TCheckBox::Caption() const {
  return CodePageFromQString(UnescapeAmpersands(CheckBoxOf(*this)->text()));
}

bool TCheckBox::Checked() const { return CheckBoxOf(*this)->isChecked(); }

void TCheckBox::SetChecked(bool checked) { CheckBoxOf(*this)->setChecked(checked); }
