#include "forms/CheckBox.h"

#include "forms/CodePage.h"
#include "forms/Toolkit.h"

TCheckBox::TCheckBox(TForm& owner, const TControlSpec& design) : TControl(owner, design, TControlKind::CheckBox) {}

TCheckBox::~TCheckBox() = default;

std::string TCheckBox::Caption() const { return CodePageFromUnicode(ShownText()); }

bool TCheckBox::Checked() const { return ToolkitChecked(Peer()); }

void TCheckBox::SetChecked(bool checked) { ToolkitSetChecked(Peer(), checked); }
