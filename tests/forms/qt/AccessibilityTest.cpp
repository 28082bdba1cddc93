// What a screen reader learns of the window, through Qt's accessibility
// interfaces: every control that takes input has a name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>

#include "forms/qt/Peers.h"
#include "forms/testing/FormsTesting.h"
#include "ui/Unit1.h"

namespace {

QString AccessibleName(const TControl& control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control.Peer().Widget.get());
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

TEST(Accessibility, ControlsTellScreenReadersWhatTheyAre) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);
  struct Case {
    const TControl* control;
    QString name;
  };
  const Case cases[] = {
      {form.Edit1, QStringLiteral("Text:")},  // labelled by Label1
      {form.Edit2, QStringLiteral("Výsledek")},
      {form.CheckBox1, QStringLiteral("Zašifrovat")},
      {form.CheckBox2, QStringLiteral("Odšifrovat")},
      {form.Button1, QStringLiteral("Proveď")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccessibleName(*c.control).toStdString(), c.name.toStdString()) << c.control->Name();
  }

  QAccessibleInterface* edit1 = QAccessible::queryAccessibleInterface(form.Edit1->Peer().Widget.get());
  ASSERT_NE(edit1, nullptr);
  bool labelled = false;
  for (const auto& [other, relation] : edit1->relations(QAccessible::Label)) {
    labelled = labelled || other->object() == form.Label1->Peer().Widget.get();
  }
  EXPECT_TRUE(labelled) << "Edit1 is labelled by Label1";
}

TEST(ApplicationName, FollowsTheProgramFilesName) {
  // The window system's class name for the program's windows comes from it.
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "form_qt_tests");
}

}  // namespace
