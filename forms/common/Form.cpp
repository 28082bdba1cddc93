#include "forms/Form.h"

#include <algorithm>

#include "forms/CodePage.h"
#include "forms/Scaling.h"
#include "forms/Toolkit.h"

TForm::TForm(const TFormSpec& design) : FFont(design.Font), FPeer(ToolkitCreateForm(*this, design)) {
  ScaleForm(*this, ToolkitScreenDpi());
}

TForm::~TForm() = default;

// At the design resolution nothing is scaled, whatever the face's height:
// there is nothing to measure.
int ScaleForm(TForm& form, int dpi) {
  ToolkitSetFormFont(*form.FPeer, form.FFont, ScaleFontHeight(form.FFont.Height, dpi));
  form.FTextHeight = dpi == DesignDpi ? DesignTextHeight : ToolkitMeasureTextHeight(*form.FPeer);
  return form.FTextHeight;
}

std::string TForm::Caption() const { return CodePageFromUnicode(ToolkitFormCaption(*FPeer)); }

TBounds TForm::BoundsRect() const { return ToolkitFormBounds(*FPeer); }

bool TForm::Visible() const { return ToolkitFormVisible(*FPeer); }

TControl* TForm::ActiveControl() const {
  for (const auto& control : FControls) {
    if (ToolkitIsActiveControl(*FPeer, control->Peer())) return control.get();
  }
  return nullptr;
}

std::vector<TControl*> TForm::TabStopsInOrder() const {
  std::vector<TControl*> stops;
  for (const auto& control : FControls) {
    if (control->TabOrder() == NoTabStop) continue;
    // After every stop of the same order or lower: equal orders keep the
    // order of creation. (A form has a handful of controls; a general sort
    // would cost the page's module more bytes than it saves time.)
    const auto after = std::upper_bound(stops.begin(), stops.end(), control->TabOrder(),
                                        [](int order, const TControl* stop) { return order < stop->TabOrder(); });
    stops.insert(after, control.get());
  }
  return stops;
}

std::vector<TControl*> TForm::ControlsInOrder() const {
  std::vector<TControl*> order;
  for (TControl* stop : TabStopsInOrder()) {
    for (const auto& control : FControls) {
      if (control->NamedControl() == stop) order.push_back(control.get());
    }
    order.push_back(stop);
  }
  for (const auto& control : FControls) {
    if (std::find(order.begin(), order.end(), control.get()) == order.end()) order.push_back(control.get());
  }
  return order;
}

TBounds TForm::ControlsExtent() const {
  TBounds extent;
  for (const auto& control : FControls) {
    const TBounds bounds = control->BoundsRect();
    extent.Width = std::max(extent.Width, bounds.Right());
    extent.Height = std::max(extent.Height, bounds.Bottom());
  }
  return extent;
}

void TForm::Loaded() {
  ToolkitFitControls(*this);
  ToolkitSetControlOrder(*this, ControlsInOrder());
  const std::vector<TControl*> tabStops = TabStopsInOrder();
  if (!tabStops.empty()) ToolkitFocusFirst(*FPeer, tabStops.front()->Peer());
}

void TForm::Show() { ToolkitShowForm(*FPeer); }

void TForm::Close() { ToolkitCloseForm(*FPeer); }
