#include "forms/Form.h"

#include <array>
#include <cstdint>

#include "forms/CodePage.h"
#include "forms/Scaling.h"
#include "forms/ThemeColors.h"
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

}  // namespace

TForm::TForm(const TFormSpec& design) : FPeer(std::make_unique<TFormPeer>()) {
  const std::u16string_view caption(design.Caption);
  const auto [light, dark] = SchemeColors(design.Color);
  // A CSS pixel is a pixel at 96 dpi: the browser's zoom and the screen's
  // pixel ratio scale the page as another resolution scales a window.
  FPeer->Handle = dom_form_create(caption.data(), caption.size(), -ScaleFontHeight(design.Font.Height, DesignDpi),
                                  light, dark);
  FPeer->TextHeight = DesignTextHeight;
}

TForm::~TForm() { FControls.clear(); }

// The form's caption is the page's title.
std::string TForm::Caption() const { return CodePageFromUnicode(DomText(FPeer->Handle)); }

TBounds TForm::BoundsRect() const {
  std::array<std::int32_t, 4> bounds{};
  dom_form_window_bounds(bounds.data());
  return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

bool TForm::Visible() const { return dom_form_visible(FPeer->Handle); }

TControl* TForm::ActiveControl() const {
  for (const auto& control : FControls) {
    if (control->Focused()) return control.get();
  }
  return nullptr;
}

void TForm::Loaded() {
  const TBounds extent = ControlsExtent();
  dom_form_extent(FPeer->Handle, extent.Width, extent.Height);

  // Each tab stop in tab order, after the labels that name it; the other
  // controls after them, as they came.
  const std::vector<TControl*> tabStops = TabStopsInOrder();
  std::vector<TDomHandle> order;
  const auto namesOf = [&](const TControl* named) {
    for (const auto& control : FControls) {
      if (control->Peer().Names == named) order.push_back(control->Peer().Handle);
    }
  };
  for (const TControl* stop : tabStops) {
    namesOf(stop);
    order.push_back(stop->Peer().Handle);
  }
  namesOf(nullptr);
  dom_form_order(FPeer->Handle, order.data(), order.size());

  if (!tabStops.empty()) dom_control_focus(tabStops.front()->Peer().Handle);
}

void TForm::Show() { dom_form_show(FPeer->Handle); }

void TForm::Close() { dom_form_close(FPeer->Handle); }
