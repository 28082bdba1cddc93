#include "ui/Unit1Layout.h"

#include <array>

#include "ui/WebAddress.h"

namespace {

// One row per control, in the order of TForm1's fields. Bounds are client
// pixels at 96 dpi; a form scales them at other resolutions.
constexpr std::array<TControlLayout<TForm1>, 8> Controls{{
    {.Field = &TForm1::Edit1, .Name = "Edit1", .Bounds = {16, 32, 241, 21}, .Text = u"Edit1", .TabOrder = 0},
    {.Field = &TForm1::Label1, .Name = "Label1", .Bounds = {16, 16, 24, 13}, .Text = u"Text:",
     .FocusControl = &TForm1::Edit1},
    {.Field = &TForm1::CheckBox1, .Name = "CheckBox1", .Bounds = {16, 56, 97, 17}, .Text = u"Zašifrovat",
     .TabOrder = 1},
    {.Field = &TForm1::CheckBox2, .Name = "CheckBox2", .Bounds = {16, 72, 97, 17}, .Text = u"Odšifrovat",
     .TabOrder = 2},
    {.Field = &TForm1::Button1, .Name = "Button1", .Bounds = {16, 96, 73, 17}, .Text = u"Proveď", .TabOrder = 3,
     .OnClick = &TForm1::Button1Click},
    {.Field = &TForm1::Edit2, .Name = "Edit2", .Bounds = {16, 120, 241, 21},
     .Text = u"Zašifrováno bude pouze prvních 38 znaků", .TabOrder = 4, .AccessibleName = u"Výsledek"},
    {.Field = &TForm1::Label2, .Name = "Label2", .Bounds = {56, 168, 176, 13}, .Text = u"Napsal tým Tajnovce, 2026"},
    {.Field = &TForm1::Label3, .Name = "Label3", .Bounds = {88, 184, 110, 13}, .Text = WebAddress},
}};

static_assert(BindingsFitKinds<TForm1>(Controls));

}  // namespace

const TFormLayout<TForm1> Form1Layout{
    .Form = {.Caption = u"Tajnovec",
             .Bounds = {617, 197, 283, 239},
             .Color = clGradientInactiveCaption,
             .Font = {"MS Sans Serif", -11, fcDefaultCharset, clWindowText}},
    .Controls = Controls,
};
