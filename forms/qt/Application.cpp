#include "forms/Application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "forms/ApplicationName.h"
#include "forms/qt/Environment.h"

namespace {

// Qt wants argc and argv for the life of the application. The program takes
// no arguments, so Qt sees none of the user's either.
int QtArgc = 1;
char QtProgramName[] = "tajnovec";
char* QtArgv[] = {QtProgramName, nullptr};

}  // namespace

struct TApplicationPeer {
  TApplicationPeer() {
    TRuntimeFolderCleanup cleanup;
    App = std::make_unique<QApplication>(QtArgc, QtArgv);
  }
  std::unique_ptr<QApplication> App;
};

TApplication::TApplication() {
  // Forms apply their own rule for other resolutions; Qt's scaling would
  // apply a second one on top.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  PrepareToolkitEnvironment();
  FPeer = std::make_unique<TApplicationPeer>();
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  QCoreApplication::setApplicationName(QString::fromStdString(Title()));
  // Read as PNG by name: letting QIcon guess the format makes Qt survey its
  // image plugins first, which costs more than the whole icon.
  const QResource resource(QStringLiteral(":/MAINICON"));
  QImage icon;
  if (resource.isValid() && icon.loadFromData(resource.uncompressedData(), "PNG")) {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  }
}

std::string TApplication::Title() const {
  return ApplicationNameFromPath(QCoreApplication::applicationFilePath().toStdString());
}

int TApplication::Run() {
  if (MainForm() == nullptr) return 0;
  MainForm()->Show();
  return QApplication::exec();
}
