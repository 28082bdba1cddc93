#include "forms/Button.h"

#include "forms/CodePage.h"
#include "forms/Toolkit.h"
#include "forms/common/Handler.h"

TButton::TButton(TForm& owner, const TControlSpec& design) : TControl(owner, design, TControlKind::Button) {}

TButton::~TButton() = default;

std::string TButton::Caption() const { return CodePageFromUnicode(ShownText()); }

// The handler may be replaced at any time, or be none.
void DeliverClick(TButton& button) {
  if (button.OnClick) RunHandler(button.OnClick);
}
