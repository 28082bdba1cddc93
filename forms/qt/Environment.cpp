#include "forms/qt/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

namespace {

QString RuntimeFolderQtFallsBackTo() {
  const passwd* user = getpwuid(geteuid());
  const QString name = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
  return QDir::tempPath() + QStringLiteral("/runtime-") + name;
}

QtMessageHandler PreviousHandler = nullptr;

// Drops the one note that says Qt falls back to that folder: it is taken out
// again, and the program logs nothing.
void WithoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (PreviousHandler != nullptr) PreviousHandler(type, context, message);
}

}  // namespace

void PrepareToolkitEnvironment() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    // An address libdbus refuses at once, so it never autolaunches a bus. A
    // screen reader's bus can still be named by AT_SPI_BUS_ADDRESS.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  }
  // Qt always adds the program's folder to the plugin paths when the
  // application object is made, and replays onto that list only the changes
  // made to the paths it knew before: so it is told of the folder first (as a
  // plugin path from the environment, the one way in), then the folder is
  // taken out again.
  const QString programFolder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
  qputenv("QT_PLUGIN_PATH", programFolder.toLocal8Bit());
  (void)QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
  qunsetenv("QT_PLUGIN_PATH");
}

TRuntimeFolderCleanup::TRuntimeFolderCleanup() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  FWatching = true;
  FRemoveAfter = !QDir(RuntimeFolderQtFallsBackTo()).exists();
  PreviousHandler = qInstallMessageHandler(WithoutRuntimeFolderNote);
}

TRuntimeFolderCleanup::~TRuntimeFolderCleanup() {
  if (!FWatching) return;
  qInstallMessageHandler(PreviousHandler);
  // Only a folder that was not there before, and only if empty: nothing of
  // anyone else's goes.
  if (FRemoveAfter) QDir().rmdir(RuntimeFolderQtFallsBackTo());
}
