#pragma once

#include <string>

#include "forms/Control.h"

class TEdit;

// Plain text on the form's colour. Sizes itself to its text; takes no focus,
// has no events, and shows "&" as it is.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, const TControlSpec& design);
  ~TLabel() override;

  std::string Caption() const;  // Windows-1250
  // The edit this label names, for screen readers. Gives no accelerator.
  void SetFocusControl(TEdit& edit);
};
