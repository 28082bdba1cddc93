// The main of a test program that needs the window system: Qt's offscreen
// platform unless the caller chose one, and one application object for all
// tests, as in the program.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>

#include "forms/Application.h"
#include "tests/support/RunAllTests.h"

namespace {

// Notes that say nothing about the program: the offscreen platform's for every
// window it shows, and the test machine's missing per-user runtime folder.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support propagateSizeHints")) ||
      message.contains(QLatin1String("XDG_RUNTIME_DIR"))) {
    return;
  }
  qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietOffscreenNotes);
  testing::InitGoogleTest(&argc, argv);
  TApplication application;
  application.Initialize();
  return RunAllTests();
}
