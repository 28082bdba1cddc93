// The form's system colours follow the desktop's theme: its labels stay
// readable in a light and in a dark theme, and a switch of theme while the
// window is open is followed at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <cmath>

#include "forms/qt/Peers.h"
#include "forms/testing/FormsTesting.h"
#include "ui/Unit1.h"

namespace {

// WCAG 2's contrast ratio between two colours, from 1 to 21.
double RelativeLuminance(const QColor& colour) {
  const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkTheme() {  // as GNOME's Adwaita dark gives it
  QPalette dark(QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
  dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
  return dark;
}

class ThemeColours : public testing::Test {
 protected:
  void TearDown() override { QApplication::setPalette(FOriginal); }
  const QPalette FOriginal = QApplication::palette();
};

TEST_F(ThemeColours, LabelsAreReadableOnTheFormInLightAndDarkThemes) {
  struct Case {
    const char* name;
    QPalette theme;
  };
  const Case cases[] = {{"light", FOriginal}, {"dark", DarkTheme()}};
  for (const Case& c : cases) {
    QApplication::setPalette(c.theme);
    TForm1 form;
    FormsTesting::ShowAndActivate(form);
    for (const TControl* control : {static_cast<const TControl*>(form.Label1), static_cast<const TControl*>(form.Label2),
                                    static_cast<const TControl*>(form.CheckBox1)}) {
      const QPalette shown = control->Peer().Widget->palette();
      const double ratio = ContrastRatio(shown.color(QPalette::Window), shown.color(QPalette::WindowText));
      EXPECT_GE(ratio, 4.5) << c.name << " theme, " << control->Name() << ": " << ratio << " : 1";
    }
    const QColor form_colour = form.Peer().Window->palette().color(QPalette::Window);
    if (std::string_view(c.name) == "light") EXPECT_EQ(form_colour, QColor(215, 228, 242));
    else EXPECT_LT(form_colour.lightnessF(), 0.2) << "the dark counterpart of the light blue-grey";
    // The edits keep the theme's own colours.
    EXPECT_EQ(form.Edit1->Peer().Widget->palette().color(QPalette::Base), c.theme.color(QPalette::Base)) << c.name;
  }
}

TEST_F(ThemeColours, AThemeSwitchWhileTheWindowIsOpenIsFollowed) {
  QApplication::setPalette(FOriginal);
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  QApplication::setPalette(DarkTheme());
  QApplication::processEvents();
  const QPalette shown = form.Label1->Peer().Widget->palette();
  EXPECT_GE(ContrastRatio(shown.color(QPalette::Window), shown.color(QPalette::WindowText)), 4.5);
  EXPECT_LT(shown.color(QPalette::Window).lightnessF(), 0.2);
}

}  // namespace
