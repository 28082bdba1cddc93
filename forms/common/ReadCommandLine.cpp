// The program's command line, where the platform's programs read one: read
// before the window system starts, and --help, --version or a mistake in it
// answered there.
#include <iostream>
#include <string>
#include <vector>

#include "forms/Application.h"
#include "forms/Toolkit.h"

TApplication::TApplication(int argc, char* argv[], const TProgramDescription& program) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const TCommandLineAnswer answer = ReadCommandLine(arguments, ToolkitCommandLineOptions(), program);
  switch (answer.Kind) {
    case TCommandLineAnswer::TKind::Print:
      std::cout << answer.Text << std::flush;
      break;
    case TCommandLineAnswer::TKind::Mistake:
      std::cerr << answer.Text << std::flush;
      break;
    case TCommandLineAnswer::TKind::OpenWindow:
      FPeer = ToolkitStartApplication(program.Name, answer.ToolkitArguments);
      return;
  }
  FTerminated = true;
  FExitStatus = answer.ExitStatus;
}
