#include "forms/Label.h"

#include "forms/CodePage.h"
#include "forms/Edit.h"
#include "forms/web/Peers.h"

TLabel::TLabel(TForm& owner, const TControlSpec& design)
    : TControl(design, PlaceOnForm(owner, design, TDomKind::Label)) {}

TLabel::~TLabel() = default;

std::string TLabel::Caption() const { return CodePageFromUnicode(DomText(Peer().Handle)); }

void TLabel::SetFocusControl(TEdit& edit) {
  Peer().Names = &edit;
  dom_label_names(Peer().Handle, edit.Peer().Handle);
}
