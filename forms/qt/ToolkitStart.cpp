#include "forms/qt/ToolkitStart.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

QString RuntimeFolderQtFallsBackTo() {
  const passwd* user = getpwuid(geteuid());
  const QString name = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
  return QDir::tempPath() + QStringLiteral("/runtime-") + name;
}

struct THeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};

// Qt 6.8 notes that it switched a locale whose character set is not UTF-8
// (the C locale of a bare environment) to its UTF-8 form. The program's texts
// are converted by its own code page tables, so nothing changes for the user.
bool IsLocaleSwitchNote(const QString& message) {
  return message.startsWith(QLatin1String("Detected locale ")) &&
         message.contains(QLatin1String("Qt depends on a UTF-8 locale, and has switched to"));
}

const TToolkitStart* CurrentStart = nullptr;
QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (PreviousHandler != nullptr) {
    PreviousHandler(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}

void DuringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    // Qt would abort next. Nothing it made is worth a destructor: say the one
    // line and end here, as a program that could not start.
    CurrentStart->RemoveRuntimeFolder();
    std::fputs(CurrentStart->NoWindowLine().c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (IsLocaleSwitchNote(message)) return;
  if (type == QtFatalMsg) {
    PassOn(type, context, message);
    return;
  }
  HeldMessages.push_back({type, QByteArray(context.category), message});
}

}  // namespace

TToolkitStart::TToolkitStart(std::string programName, std::string displayNamed)
    : FProgramName(std::move(programName)), FDisplayNamed(std::move(displayNamed)) {
  FRemoveRuntimeFolderAfter =
      qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !QDir(RuntimeFolderQtFallsBackTo()).exists();
  CurrentStart = this;
  PreviousHandler = qInstallMessageHandler(DuringStart);
}

TToolkitStart::~TToolkitStart() {
  qInstallMessageHandler(PreviousHandler);
  CurrentStart = nullptr;
  RemoveRuntimeFolder();
  for (const THeldMessage& held : HeldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.Category.isEmpty() ? nullptr : held.Category.constData());
    PassOn(held.Type, context, held.Text);
  }
  HeldMessages.clear();
}

std::string TToolkitStart::NoWindowLine() const {
  if (FDisplayNamed.empty()) {
    return FProgramName +
           ": no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "start it in a desktop session\n";
  }
  return FProgramName + ": cannot open the window on the display named (" + FDisplayNamed +
         "); start it in a desktop session, or check that this display is running\n";
}

void TToolkitStart::RemoveRuntimeFolder() const {
  // Only a folder that was not there before, and only if empty: nothing of
  // anyone else's goes.
  if (FRemoveRuntimeFolderAfter) QDir().rmdir(RuntimeFolderQtFallsBackTo());
}
