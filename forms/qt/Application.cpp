#include "forms/Application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "forms/ApplicationName.h"
#include "forms/qt/Environment.h"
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

// The name the program goes by where no command line named it (the tests).
constexpr char DefaultProgramName[] = "tajnovec";

// The display the window is to open on, as the environment and the options
// name it, and the Qt platform where one was chosen; empty where no display
// is named.
std::string DisplayNamed(const std::vector<std::string>& toolkitArguments) {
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
  TApplicationPeer(const std::string& programName, const std::vector<std::string>& toolkitArguments)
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

namespace {

std::unique_ptr<TApplicationPeer> StartToolkit(const std::string& programName,
                                               const std::vector<std::string>& toolkitArguments) {
  // Forms apply their own rule for other resolutions; Qt's scaling would
  // apply a second one on top.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  PrepareToolkitEnvironment();
  return std::make_unique<TApplicationPeer>(programName, toolkitArguments);
}

}  // namespace

TApplication::TApplication() : FPeer(StartToolkit(DefaultProgramName, {})) {}

TApplication::TApplication(int argc, char* argv[], const TProgramDescription& program) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const TCommandLineAnswer answer = ReadCommandLine(arguments, QtCommandLine, program);
  switch (answer.Kind) {
    case TCommandLineAnswer::TKind::Print:
      std::cout << answer.Text << std::flush;
      break;
    case TCommandLineAnswer::TKind::Mistake:
      std::cerr << answer.Text << std::flush;
      break;
    case TCommandLineAnswer::TKind::OpenWindow:
      FPeer = StartToolkit(std::string(program.Name), answer.ToolkitArguments);
      return;
  }
  FTerminated = true;
  FExitStatus = answer.ExitStatus;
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
