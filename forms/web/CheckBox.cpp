#include "forms/CheckBox.h"

#include "forms/CodePage.h"
#include "forms/web/Peers.h"

TCheckBox::TCheckBox(TForm& owner, const TControlSpec& design)
    : TControl(design, PlaceOnForm(owner, design, TDomKind::CheckBox)) {}

TCheckBox::~TCheckBox() = default;

std::string TCheckBox::Caption() const { return CodePageFromUnicode(DomText(Peer().Handle)); }

bool TCheckBox::Checked() const { return dom_check_get(Peer().Handle); }

// Setting `checked` fires no event in the page.
void TCheckBox::SetChecked(bool checked) { dom_check_set(Peer().Handle, checked); }
