#include "forms/Control.h"

#include "forms/Toolkit.h"

TControl::TControl(TForm& owner, const TControlSpec& design, TControlKind kind)
    : FName(design.Name), FTabOrder(design.TabOrder), FPeer(ToolkitCreateControl(owner, *this, kind, design)) {
  if (design.AccessibleName != nullptr) ToolkitSetAccessibleName(owner, *FPeer, design.AccessibleName);
}

TControl::~TControl() = default;

TBounds TControl::BoundsRect() const { return ToolkitBounds(*FPeer); }

bool TControl::Focused() const { return ToolkitFocused(*FPeer); }
