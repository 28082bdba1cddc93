#include "forms/Form.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "forms/CodePage.h"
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

// The font at `dpi`, and the height of its text.
int ApplyFont(TFormPeer& peer, int dpi) {
  dom_form_font(peer.Handle, -ScaleFontHeight(peer.Font.Height, dpi));
  return FormTextHeight(peer, dpi);
}

}  // namespace

void FitFormToViewport(TForm& form) {
  TFormPeer& peer = form.Peer();
  // Most viewports are wide, which a media query tells without laying the
  // page out; how wide does not matter then.
  const int width = dom_viewport_narrower(NarrowViewport) ? dom_viewport_width() : NarrowViewport;
  // The controls' extent at the design resolution, with a margin on the
  // right as wide as the one on the left.
  int left = std::numeric_limits<int>::max();
  int right = 0;
  for (const auto& control : form.Controls()) {
    left = std::min(left, control->Peer().Design.Left);
    right = std::max(right, control->Peer().Design.Right());
  }
  const TBounds filled{0, 0, right + (form.Controls().empty() ? 0 : left), 0};
  int dpi = DesignDpi;
  if (width < NarrowViewport && width > filled.Width) dpi = DesignDpi * width / filled.Width;
  int textHeight = ApplyFont(peer, dpi);
  // Text heights grow in whole pixels: a step down where they overshoot.
  while (dpi > DesignDpi && ScaleBounds(filled, textHeight).Width > width) textHeight = ApplyFont(peer, --dpi);
  peer.TextHeight = textHeight;

  for (const auto& control : form.Controls()) {
    const TBounds bounds = ScaleBounds(control->Peer().Design, textHeight);
    dom_control_place(control->Peer().Handle, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  // The page scrolls to what its controls cover without being told: asking
  // for their extent here would lay the page out before it is first drawn.
}

// The page calls this when its viewport changes: a phone turned, a window
// resized.
extern "C" __attribute__((export_name("tajnovec_viewport"))) void TajnovecViewport(TDomHandle form) {
  if (TForm* changed = Forms.Find(form)) FitFormToViewport(*changed);
}

TForm::TForm(const TFormSpec& design) : FPeer(std::make_unique<TFormPeer>()) {
  const std::u16string_view caption(design.Caption);
  const auto [light, dark] = SchemeColors(design.Color);
  FPeer->Handle = dom_form_create(caption.data(), caption.size(), light, dark);
  FPeer->Font = design.Font;
  FPeer->TextHeight = ApplyFont(*FPeer, DesignDpi);
  Forms.Add(FPeer->Handle, this);
}

TForm::~TForm() {
  Forms.Remove(FPeer->Handle);
  dom_form_destroy(FPeer->Handle);
}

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
  FitFormToViewport(*this);

  // Each tab stop in tab order, after the labels that name it; the other
  // controls after them, as they came.
  const std::vector<TControl*> tabStops = TabStopsInOrder();
  std::vector<TDomHandle> order;
  for (const TControl* stop : tabStops) {
    for (const auto& control : FControls) {
      if (control->Peer().Names == &stop->Peer()) order.push_back(control->Peer().Handle);
    }
    order.push_back(stop->Peer().Handle);
  }
  for (const auto& control : FControls) {
    const TDomHandle handle = control->Peer().Handle;
    if (std::find(order.begin(), order.end(), handle) == order.end()) order.push_back(handle);
  }
  dom_form_order(FPeer->Handle, order.data(), order.size());

  if (!tabStops.empty()) dom_control_focus(tabStops.front()->Peer().Handle);
}

void TForm::Show() { dom_form_show(FPeer->Handle); }

void TForm::Close() { dom_form_close(FPeer->Handle); }
