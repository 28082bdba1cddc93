#pragma once

#include <string>

#include "forms/Control.h"

// An independent tick box on the form's colour. Setting the state from code
// fires nothing.
class TCheckBox : public TControl {
 public:
  TCheckBox(TForm& owner, const TControlSpec& design);
  ~TCheckBox() override;

  std::string Caption() const;  // Windows-1250
  bool Checked() const;
  void SetChecked(bool checked);
};
