#include "forms/Form.h"

#include <algorithm>

#include "forms/Scaling.h"
#include "forms/Toolkit.h"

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

TBounds TForm::ControlsExtent() const {
  TBounds extent;
  for (const auto& control : FControls) {
    const TBounds bounds = control->BoundsRect();
    extent.Width = std::max(extent.Width, bounds.Right());
    extent.Height = std::max(extent.Height, bounds.Bottom());
  }
  return extent;
}

// At the design resolution nothing is scaled, whatever the face's height:
// there is nothing to measure.
int FormTextHeight(const TFormPeer& form, int dpi) {
  return dpi == DesignDpi ? DesignTextHeight : ToolkitMeasureTextHeight(form);
}
