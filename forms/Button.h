#pragma once

#include <functional>
#include <string>

#include "forms/Control.h"

// A push button that is never a default or cancel button: Enter and Escape
// elsewhere on the form do not press it. OnClick runs only for a press by the
// user.
class TButton : public TControl {
 public:
  TButton(TForm& owner, const TControlSpec& design);
  ~TButton() override;

  std::string Caption() const;  // Windows-1250

  std::function<void()> OnClick;
};
