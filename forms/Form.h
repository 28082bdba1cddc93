#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/Bounds.h"
#include "forms/Control.h"
#include "forms/Graphics.h"

// The native window behind a TForm; each backend defines it.
struct TFormPeer;
// Frees a peer: each backend defines it, where its peer is a whole type.
struct TFormPeerDeleter {
  void operator()(TFormPeer* peer) const;
};
using TFormPeerPtr = std::unique_ptr<TFormPeer, TFormPeerDeleter>;

// What a form's window is created from.
struct TFormSpec {
  const char16_t* Caption = u"";
  TBounds Bounds;  // outer: frame and title bar included, in screen pixels
  TColor Color = clGradientInactiveCaption;
  TFontSpec Font{"MS Sans Serif", -11, fcDefaultCharset, clWindowText};
};

// A top-level window with a resizable frame, holding controls that keep their
// places when it is resized and scroll when they no longer fit. A form owns its
// controls. Enter and Escape do nothing on a form: it has no default or cancel
// button and Escape does not close it.
class TForm {
 public:
  explicit TForm(const TFormSpec& design);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  virtual ~TForm();

  std::string Caption() const;  // Windows-1250
  // The outer rectangle on the screen, frame included, as far as the window
  // system reports the frame.
  TBounds BoundsRect() const;
  bool Visible() const;
  // The control that has, or will have when the window is active, the focus.
  TControl* ActiveControl() const;
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }
  // The controls that take the focus from Tab, in tab order.
  std::vector<TControl*> TabStopsInOrder() const;
  // Every control in the order a screen reader reads them: each tab stop in
  // tab order, just after the labels that name it, then the other controls
  // as they came.
  std::vector<TControl*> ControlsInOrder() const;
  // Width and height of the area the controls cover, from the client
  // area's origin: what must fit before no scroll bar is needed.
  TBounds ControlsExtent() const;

  // Creates a control of this form; the form owns it.
  template <class TKind>
  TKind& InsertControl(const TControlSpec& design) {
    static_assert(std::is_base_of_v<TControl, TKind>);
    auto control = std::make_unique<TKind>(*this, design);
    TKind& result = *control;
    FControls.push_back(std::move(control));
    return result;
  }
  // Called once all controls are in: fixes the scaling and the order of the
  // controls, and gives the focus to the first control in tab order.
  void Loaded();
  // The height of a line of the form's text at the resolution it is scaled
  // for, by which its controls' places are scaled.
  int TextHeight() const { return FTextHeight; }

  void Show();
  void Close();

  TFormPeer& Peer() const { return *FPeer; }

 private:
  friend int ScaleForm(TForm& form, int dpi);

  TFontSpec FFont;
  int FTextHeight = 0;
  // Declared before the controls, so that they go before the window they
  // live in.
  TFormPeerPtr FPeer;
  std::vector<std::unique_ptr<TControl>> FControls;
};
