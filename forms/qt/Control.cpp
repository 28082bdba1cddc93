/*
 * Joins controls to their Qt widgets: PlaceOnForm wraps a widget in a peer and scales its design
 * bounds by the form's TextHeight, which must be set by then; the constructor takes over that
 * peer.
 */
#include "forms/Control.h"

#include "forms/Scaling.h"
#include "forms/qt/Peers.h"

TControl::TControl(const TControlSpec& design, std::unique_ptr<TControlPeer> peer)
    : FName(design.Name), FTabOrder(design.TabOrder), FPeer(std::move(peer)) {
  FPeer->Widget->setObjectName(QString::fromUtf8(design.Name));
  if (design.AccessibleName != nullptr) {
    FPeer->Widget->setAccessibleName(QStringFromUnicode(design.AccessibleName));
  }
  // Without a tab stop the control refuses focus from clicks too.
  FPeer->Widget->setFocusPolicy(design.TabOrder == NoTabStop ? Qt::NoFocus : Qt::StrongFocus);
}

TControl::~TControl() = default;

// Relative to the form's window, so scrolling the form changes the result.
TBounds TControl::BoundsRect() const {
  const QRect r = FPeer->Widget->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool TControl::Focused() const { return FPeer->Widget->hasFocus(); }

QWidget* ClientOf(TForm& owner) { return owner.Peer().Window.get(); }

std::unique_ptr<TControlPeer> PlaceOnForm(TForm& owner, const TControlSpec& design, QWidget* widget) {
  auto peer = std::make_unique<TControlPeer>(widget);
  const TBounds bounds = ScaleBounds(design.Bounds, owner.Peer().TextHeight);
  widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  return peer;
}
