#include "forms/Control.h"

#include <array>
#include <cstdint>

#include "forms/Scaling.h"
#include "forms/web/Peers.h"

TControl::TControl(const TControlSpec& design, std::unique_ptr<TControlPeer> peer)
    : FName(design.Name), FTabOrder(design.TabOrder), FPeer(std::move(peer)) {
  if (design.AccessibleName != nullptr) {
    const std::u16string_view name(design.AccessibleName);
    dom_control_accessible_name(FPeer->Handle, name.data(), name.size());
  }
}

TControl::~TControl() = default;

TBounds TControl::BoundsRect() const {
  std::array<std::int32_t, 4> bounds{};
  dom_control_bounds(FPeer->Handle, bounds.data());
  return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

bool TControl::Focused() const { return dom_control_focused(FPeer->Handle); }

std::unique_ptr<TControlPeer> PlaceOnForm(TForm& owner, const TControlSpec& design, TDomKind kind) {
  const TBounds bounds = ScaleBounds(design.Bounds, owner.Peer().TextHeight);
  const std::string_view name(design.Name);
  const std::u16string_view text(design.Text);
  auto peer = std::make_unique<TControlPeer>(dom_control_create(owner.Peer().Handle, kind, name.data(), name.size(),
                                                                text.data(), text.size(), bounds.Left, bounds.Top,
                                                                bounds.Width, bounds.Height,
                                                                design.TabOrder != NoTabStop));
  peer->Design = design.Bounds;
  return peer;
}
