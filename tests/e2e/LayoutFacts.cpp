// The window's layout as the scripts that drive it from outside need it, read
// from the layout table itself: the form's outer bounds, then each control's
// name and the point a person clicks, in client pixels at 96 dpi (a tick box
// on its box, any other control at its centre).
// Output, a line each: "form LEFT TOP WIDTH HEIGHT", then "NAME X Y".
#include <cstdio>
#include <variant>

#include "ui/Unit1Layout.h"

int main() {
  const TBounds form = Form1Layout.Form.Bounds;
  std::printf("form %d %d %d %d\n", form.Left, form.Top, form.Width, form.Height);
  for (const auto& row : Form1Layout.Controls) {
    const TBounds& bounds = row.Bounds;
    const bool tickBox = std::holds_alternative<TCheckBox* TForm1::*>(row.Field);
    const int x = tickBox ? bounds.Left + 8 : bounds.Left + bounds.Width / 2;
    std::printf("%s %d %d\n", row.Name, x, bounds.Top + bounds.Height / 2);
  }
  return 0;
}
