#include "forms/Button.h"

#include <QPushButton>

#include "forms/qt/Peers.h"

namespace {

QPushButton* ButtonOf(const TControl& control) {
  return static_cast<QPushButton*>(control.Peer().Widget.get());
}

}  // namespace

TButton::TButton(TForm& owner, const TControlSpec& design)
    : TControl(design, PlaceOnForm(
                         owner, design,
                         new QPushButton(EscapeAmpersands(QStringFromUnicode(design.Text)), ClientOf(owner)))) {
  QPushButton* button = ButtonOf(*this);
  button->setAutoDefault(false);
  button->setDefault(false);
  // `clicked` comes only from the user (mouse release or Space), never from
  // code that changes the button; the handler may be replaced at any time.
  // No exception may unwind through Qt's event loop: a handler that fails
  // leaves the window as it was.
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    try {
      if (OnClick) OnClick();
    } catch (...) {
    }
  });
}

TButton::~TButton() = default;

std::string TButton::Caption() const {
  return CodePageFromQString(UnescapeAmpersands(ButtonOf(*this)->text()));
}
