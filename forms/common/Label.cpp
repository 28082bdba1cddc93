#include "forms/Label.h"

#include "forms/CodePage.h"
#include "forms/Edit.h"
#include "forms/Toolkit.h"

TLabel::TLabel(TForm& owner, const TControlSpec& design) : TControl(owner, design, TControlKind::Label) {}

TLabel::~TLabel() = default;

std::string TLabel::Caption() const { return CodePageFromUnicode(ShownText()); }

void TLabel::SetFocusControl(TEdit& edit) {
  ToolkitLabelNames(Peer(), edit.Peer());
  NowNames(edit);
}
