#pragma once

#include <memory>
#include <string>

#include "forms/Bounds.h"

class TForm;

// The native control behind a TControl. Each backend defines it; nothing
// outside the backend looks inside.
struct TControlPeer;
// Frees a peer: each backend defines it, where its peer is a whole type.
struct TControlPeerDeleter {
  void operator()(TControlPeer* peer) const;
};
using TControlPeerPtr = std::unique_ptr<TControlPeer, TControlPeerDeleter>;

inline constexpr int NoTabStop = -1;

// The standard controls a form is made of.
enum class TControlKind { Label, Edit, CheckBox, Button };

// What a control of a form is created from: one row of a stored layout,
// without the form-specific bindings.
struct TControlSpec {
  const char* Name = "";
  TBounds Bounds;                     // at the design resolution
  const char16_t* Text = u"";         // caption or initial text
  int TabOrder = NoTabStop;
  const char16_t* AccessibleName = nullptr;  // for screen readers, where the text does not say it
};

// The base of every control: a name, a place on its form, a native peer of
// its kind, and the name screen readers give it. The form owns its controls;
// a control lives exactly as long as its form.
class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  const std::string& Name() const { return FName; }
  int TabOrder() const { return FTabOrder; }
  // Where the control is now, within the form's client area, after scaling.
  TBounds BoundsRect() const;
  // Where the layout puts it, at the design resolution.
  const TBounds& DesignBounds() const { return FDesign; }
  // Puts the control at its design bounds scaled for a form whose text is
  // `textHeight` pixels high: when it is made, and again wherever the form is
  // scaled anew (the page's, to its viewport).
  void Place(int textHeight);
  bool Focused() const;

  TControlPeer& Peer() const { return *FPeer; }
  // The control this one names (a label's), or none.
  const TControl* NamedControl() const { return FNamed; }

 protected:
  TControl(TForm& owner, const TControlSpec& design, TControlKind kind);

  // The control's text as the user sees it, "&" and all.
  std::u16string ShownText() const;
  // The control now names `named` (a label): where the toolkit starts taking
  // "&x" as an accelerator mark once it does, its text is given again, marked.
  void NowNames(const TControl& named);

 private:
  TForm& FOwner;
  std::string FName;
  TBounds FDesign;
  int FTabOrder;
  TControlKind FKind;
  bool FMarked;  // whether the toolkit holds the text with its ampersands doubled
  const TControl* FNamed = nullptr;
  TControlPeerPtr FPeer;
};
