#include "forms/Control.h"

#include "forms/Form.h"
#include "forms/Scaling.h"
#include "forms/Toolkit.h"
#include "forms/common/Accelerators.h"

namespace {

TControlPeerPtr Create(TForm& owner, TControl& control, TControlKind kind, const TControlSpec& design, bool marked) {
  if (!marked) return ToolkitCreateControl(owner, control, kind, design);
  const std::u16string text = EscapeAmpersands(design.Text);
  TControlSpec shown = design;
  shown.Text = text.c_str();
  return ToolkitCreateControl(owner, control, kind, shown);
}

}  // namespace

TControl::TControl(TForm& owner, const TControlSpec& design, TControlKind kind)
    : FOwner(owner),
      FName(design.Name),
      FDesign(design.Bounds),
      FTabOrder(design.TabOrder),
      FKind(kind),
      FMarked(ToolkitMarksAccelerators(kind, false)),
      FPeer(Create(owner, *this, kind, design, FMarked)) {
  Place(owner.TextHeight());
  if (design.AccessibleName != nullptr) ToolkitSetAccessibleName(owner, *FPeer, design.AccessibleName);
}

TControl::~TControl() = default;

TBounds TControl::BoundsRect() const { return ToolkitBounds(*FPeer); }

void TControl::Place(int textHeight) { ToolkitPlaceControl(FOwner, *FPeer, ScaleBounds(FDesign, textHeight)); }

bool TControl::Focused() const { return ToolkitFocused(*FPeer); }

std::u16string TControl::ShownText() const {
  return FMarked ? UnescapeAmpersands(ToolkitText(*FPeer)) : ToolkitText(*FPeer);
}

void TControl::NowNames(const TControl& named) {
  FNamed = &named;
  if (FMarked || !ToolkitMarksAccelerators(FKind, true)) return;
  const std::u16string text = ShownText();
  FMarked = true;
  ToolkitSetLabelText(*FPeer, EscapeAmpersands(text));
}
