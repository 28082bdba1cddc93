#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the program says of itself when asked on a command line.
struct TProgramDescription {
  std::string_view Name;     // as the user types it: "tajnovec"
  std::string_view Title;    // as the window shows it: "Tajnovec"
  std::string_view Version;
  std::string_view Summary;  // one sentence
};

// An option the toolkit reads from every program's command line (Qt's -style,
// -platform, ...). Such options are passed on to the toolkit, not refused.
struct TToolkitOption {
  std::string_view Name;  // without the leading dash
  bool TakesValue;        // as the next argument, or after '=' where EqualsForm
  bool EqualsForm;        // also accepted as -name=value
};

// The options a toolkit reads from every program's command line.
struct TToolkitCommandLine {
  std::string_view ToolkitName;  // "Qt"
  std::span<const TToolkitOption> Options;
};

// What a command line asks for. Reading it needs no display, so that --help,
// --version and a mistake are answered where no window could open.
struct TCommandLineAnswer {
  enum class TKind { OpenWindow, Print, Mistake };
  TKind Kind = TKind::OpenWindow;
  // Print: the text for standard output. Mistake: the line for standard error.
  std::string Text;
  int ExitStatus = 0;
  // OpenWindow: the toolkit's options as given, for the toolkit to read.
  std::vector<std::string> ToolkitArguments;
};

// Reads the arguments after the program's name: --help and --version, the
// toolkit's own options, and nothing else (an unknown option or a stray file
// name is a mistake, status 2, rather than silently ignored).
TCommandLineAnswer ReadCommandLine(std::span<const std::string> arguments,
                                   const TToolkitCommandLine& toolkit, const TProgramDescription& program);
