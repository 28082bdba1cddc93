#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <array>
#include <string>
#include <vector>

#include "forms/CodePage.h"
#include "forms/Toolkit.h"
#include "forms/qt/Environment.h"
#include "forms/qt/Peers.h"
#include "forms/qt/ToolkitStart.h"

namespace {

// The options QGuiApplication and QApplication read from every program's
// command line, as Qt documents them.
constexpr std::array QtOptions{
    TToolkitOption{"style", true, true},          TToolkitOption{"stylesheet", true, true},
    TToolkitOption{"widgetcount", false, false},  TToolkitOption{"reverse", false, false},
    TToolkitOption{"qmljsdebugger", true, true},  TToolkitOption{"platform", true, false},
    TToolkitOption{"platformpluginpath", true, false}, TToolkitOption{"platformtheme", true, false},
    TToolkitOption{"plugin", true, false},        TToolkitOption{"qwindowgeometry", true, false},
    TToolkitOption{"qwindowicon", true, false},   TToolkitOption{"qwindowtitle", true, false},
    TToolkitOption{"session", true, false},       TToolkitOption{"display", true, false},
    TToolkitOption{"geometry", true, false},
};
constexpr TToolkitCommandLine QtCommandLine{"Qt", QtOptions};

// The display the window is to open on, as the environment and the options
// name it, and the Qt platform where one was chosen; empty where no display
// is named.
std::string DisplayNamed(std::span<const std::string> toolkitArguments) {
  std::string displays;
  std::string platforms;
  const auto add = [](std::string& list, const std::string& what) { list += (list.empty() ? "" : ", ") + what; };
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(variable)) {
      add(displays, std::string(variable) + "=" + qgetenv(variable).toStdString());
    }
  }
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    add(platforms, "QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM").toStdString());
  }
  for (std::size_t i = 0; i + 1 < toolkitArguments.size(); ++i) {
    const std::string option = toolkitArguments[i].substr(toolkitArguments[i].starts_with("--") ? 1 : 0);
    if (option == "-display") add(displays, option + " " + toolkitArguments[i + 1]);
    if (option == "-platform") add(platforms, option + " " + toolkitArguments[i + 1]);
  }
  if (displays.empty() || platforms.empty()) return displays;
  return displays + ", " + platforms;
}

}  // namespace

struct TApplicationPeer {
  // Qt keeps argc and argv for the life of the application, and may take out
  // what it reads: it gets a copy of its own options alone.
  TApplicationPeer(const std::string& programName, std::span<const std::string> toolkitArguments)
      : Arguments{programName} {
    Arguments.insert(Arguments.end(), toolkitArguments.begin(), toolkitArguments.end());
    for (std::string& argument : Arguments) Argv.push_back(argument.data());
    Argv.push_back(nullptr);
    Argc = static_cast<int>(Arguments.size());
    TToolkitStart start(programName, DisplayNamed(toolkitArguments));
    App = std::make_unique<QApplication>(Argc, Argv.data());
  }
  std::vector<std::string> Arguments;
  std::vector<char*> Argv;
  int Argc = 0;
  std::unique_ptr<QApplication> App;
};

void TApplicationPeerDeleter::operator()(TApplicationPeer* peer) const { delete peer; }

const TToolkitCommandLine& ToolkitCommandLineOptions() { return QtCommandLine; }

TApplicationPeerPtr ToolkitStartApplication(std::string_view programName,
                                            std::span<const std::string> toolkitArguments) {
  // Forms apply their own rule for other resolutions; Qt's scaling would
  // apply a second one on top.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  PrepareToolkitEnvironment();
  return TApplicationPeerPtr(new TApplicationPeer(std::string(programName), toolkitArguments));
}

void ToolkitInitializeApplication(TApplication& application) {
  QCoreApplication::setApplicationName(QStringFromUnicode(UnicodeFromCodePage(application.Title())));
  // Read as PNG by name: letting QIcon guess the format makes Qt survey its
  // image plugins first, which costs more than the whole icon.
  const QResource resource(QStringLiteral(":/MAINICON"));
  QImage icon;
  if (resource.isValid() && icon.loadFromData(resource.uncompressedData(), "PNG")) {
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  }
}

std::u16string ToolkitProgramPath() { return QCoreApplication::applicationFilePath().toStdU16String(); }

int ToolkitRunApplication(TApplicationPeer& /*application*/, std::vector<std::unique_ptr<TForm>>& forms) {
  forms.front()->Show();
  return QApplication::exec();
}
