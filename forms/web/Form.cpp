#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "forms/Scaling.h"
#include "forms/ThemeColors.h"
#include "forms/Toolkit.h"
#include "forms/web/Peers.h"

namespace {

std::int32_t PackedRgb(TRgb colour) { return (colour.Red << 16) | (colour.Green << 8) | colour.Blue; }

// The page's colours for a system colour, in the light and the dark scheme.
// Text takes the browser's own CanvasText, which needs no value from here.
std::array<std::int32_t, 2> SchemeColors(TColor color) {
  switch (color) {
    case clGradientInactiveCaption:
      return {PackedRgb(GradientInactiveCaptionLight), PackedRgb(MirroredLightness(GradientInactiveCaptionLight))};
    case clWindowText:
      break;
  }
  return {PackedRgb({0, 0, 0}), PackedRgb({255, 255, 255})};
}

TDomRegistry<TForm> Forms;

// Narrower than this, a viewport is a phone's: wider, the form keeps its size.
constexpr int NarrowViewport = 480;

}  // namespace

void FitFormToViewport(TForm& form) {
  // Most viewports are wide, which a media query tells without laying the
  // page out; how wide does not matter then.
  const int width = dom_viewport_narrower(NarrowViewport) ? dom_viewport_width() : NarrowViewport;
  // The controls' extent at the design resolution, with a margin on the
  // right as wide as the one on the left.
  int left = std::numeric_limits<int>::max();
  int right = 0;
  for (const auto& control : form.Controls()) {
    left = std::min(left, control->DesignBounds().Left);
    right = std::max(right, control->DesignBounds().Right());
  }
  const TBounds filled{0, 0, right + (form.Controls().empty() ? 0 : left), 0};
  int dpi = DesignDpi;
  if (width < NarrowViewport && width > filled.Width) dpi = DesignDpi * width / filled.Width;
  int textHeight = ScaleForm(form, dpi);
  // Text heights grow in whole pixels: a step down where they overshoot.
  while (dpi > DesignDpi && ScaleBounds(filled, textHeight).Width > width) textHeight = ScaleForm(form, --dpi);

  for (const auto& control : form.Controls()) control->Place(textHeight);
  // The page scrolls to what its controls cover without being told: asking
  // for their extent here would lay the page out before it is first drawn.
}

// The page calls this when its viewport changes: a phone turned, a window
// resized.
extern "C" __attribute__((export_name("tajnovec_viewport"))) void TajnovecViewport(TDomHandle form) {
  if (TForm* changed = Forms.Find(form)) FitFormToViewport(*changed);
}

TFormPeerPtr ToolkitCreateForm(TForm& form, const TFormSpec& design) {
  const std::u16string_view caption(design.Caption);
  const auto [light, dark] = SchemeColors(design.Color);
  TFormPeerPtr peer(new TFormPeer);
  peer->Handle = dom_form_create(caption.data(), caption.size(), light, dark);
  Forms.Add(peer->Handle, &form);
  return peer;
}

void TFormPeerDeleter::operator()(TFormPeer* peer) const {
  Forms.Remove(peer->Handle);
  dom_form_destroy(peer->Handle);
  delete peer;
}

// The page is scaled to its viewport once its controls are in (Loaded).
int ToolkitScreenDpi() { return DesignDpi; }

void ToolkitSetFormFont(TFormPeer& form, const TFontSpec& /*font*/, int height) { dom_form_font(form.Handle, -height); }

int ToolkitMeasureTextHeight(const TFormPeer& form) { return dom_form_text_height(form.Handle); }

// The page scrolls to what its controls cover without being told: asking
// for their extent would lay the page out before it is first drawn.
void ToolkitFitControls(TForm& form) { FitFormToViewport(form); }

// The document's order is Tab's and a screen reader's.
void ToolkitSetControlOrder(TForm& form, const std::vector<TControl*>& order) {
  std::vector<TDomHandle> handles;
  handles.reserve(order.size());
  for (const TControl* control : order) handles.push_back(control->Peer().Handle);
  dom_form_order(form.Peer().Handle, handles.data(), handles.size());
}

void ToolkitFocusFirst(TFormPeer& /*form*/, TControlPeer& control) { dom_control_focus(control.Handle); }

bool ToolkitIsActiveControl(const TFormPeer& /*form*/, const TControlPeer& control) { return ToolkitFocused(control); }

// The form's caption is the page's title.
std::u16string ToolkitFormCaption(const TFormPeer& form) { return DomText(form.Handle); }

TBounds ToolkitFormBounds(const TFormPeer& /*form*/) {
  std::array<std::int32_t, 4> bounds{};
  dom_form_window_bounds(bounds.data());
  return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

bool ToolkitFormVisible(const TFormPeer& form) { return dom_form_visible(form.Handle); }

void ToolkitShowForm(TFormPeer& form) { dom_form_show(form.Handle); }

void ToolkitCloseForm(TFormPeer& form) { dom_form_close(form.Handle); }
