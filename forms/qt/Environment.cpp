#include "forms/qt/Environment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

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
