/*
 * Sorts a program's arguments into those it answers itself, those passed on to the toolkit, and
 * mistakes. ReadCommandLine walks them once, left to right, and returns at the first mistake; text
 * for --help or --version is held back until the walk ends. Nothing is printed here: the caller
 * gets the text and exit status in the answer.
 */
#include "forms/CommandLine.h"

#include <algorithm>

namespace {

constexpr int MistakeStatus = 2;

std::string HelpText(const TToolkitCommandLine& toolkit, const TProgramDescription& program) {
  const std::string name(program.Name);
  std::string text = "Usage: " + name + " [--help | --version]\n" + std::string(program.Summary) +
                     "\nIt opens no files and takes no other arguments";
  if (!toolkit.Options.empty()) {
    const std::string toolkitName(toolkit.ToolkitName);
    text += ", but for the options every " + toolkitName + " program takes, which go to " + toolkitName;
  }
  return text + ".\n";
}

TCommandLineAnswer Mistake(const TProgramDescription& program, const std::string& what) {
  const std::string name(program.Name);
  return {TCommandLineAnswer::TKind::Mistake, name + ": " + what + "; see '" + name + " --help'\n", MistakeStatus,
          {}};
}

// The option's name without its one or two leading dashes and any "=value".
std::string_view OptionName(std::string_view argument) {
  // Needs a leading dash, which ReadCommandLine has checked. "-x=1" and "--x=1" both give "x", so
  // either spelling finds the same option.
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument.substr(0, argument.find('='));
}

}  // namespace

TCommandLineAnswer ReadCommandLine(std::span<const std::string> arguments,
                                   const TToolkitCommandLine& toolkit, const TProgramDescription& program) {
  TCommandLineAnswer answer;
  // Every argument is read before one is answered: a mistake anywhere is
  // said, never passed over for an answer to --help.
  std::string printed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "--version") {
      // The first of the two requests wins; both texts end in a newline, so an empty `printed`
      // means none was seen yet.
      if (printed.empty()) {
        printed = argument == "--help" ? HelpText(toolkit, program)
                                       : std::string(program.Title) + " " + std::string(program.Version) + "\n";
      }
      continue;
    }
    // An empty argument and a lone "-" are refused here too.
    if (argument.size() < 2 || argument[0] != '-') {
      return Mistake(program, "opens no files and takes no other arguments, but was given '" + argument + "'");
    }
    const std::string_view name = OptionName(argument);
    const bool hasEquals = argument.find('=') != std::string::npos;
    const auto option = std::find_if(toolkit.Options.begin(), toolkit.Options.end(),
                                     [&](const TToolkitOption& known) { return known.Name == name; });
    if (option == toolkit.Options.end() || (hasEquals && !option->EqualsForm)) {
      return Mistake(program, "unknown option '" + argument + "'");
    }
    // Passed on as written, with its dashes and any "=value".
    answer.ToolkitArguments.push_back(argument);
    if (option->TakesValue && !hasEquals) {
      if (i + 1 == arguments.size()) return Mistake(program, "the option '" + argument + "' needs a value");
      // The value is taken unexamined and skipped by the loop, so a "--help" in this place is the
      // option's value and prints nothing.
      answer.ToolkitArguments.push_back(arguments[++i]);
    }
  }
  // Toolkit arguments gathered so far are dropped with this answer.
  if (!printed.empty()) return {TCommandLineAnswer::TKind::Print, printed, 0, {}};
  return answer;
}
