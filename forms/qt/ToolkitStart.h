#pragma once

#include <string>

// Spans the making of Qt's application object, where the program first meets
// the display, and keeps what Qt says there from misleading the user:
// - Where no window can open (no display set, or the one named cannot be
//   opened), Qt advises reinstalling and aborts, which desktops report as a
//   crash with a core dump. Instead the program says in one line what is
//   missing and what to do, and ends with status 1.
// - Qt 6 makes $TMPDIR/runtime-$USER when XDG_RUNTIME_DIR is not set (desktop
//   sessions set it), and says so. The folder its start made is taken out
//   again, if still empty, and the note is kept quiet.
// - Where the locale's character set is not UTF-8, Qt switches to the UTF-8
//   form and says so; the program's own conversions do not depend on it, so
//   that note is kept quiet too.
// - Anything else Qt says meanwhile is held back, and passed on once the
//   application object exists, so a failed start prints only the one line.
// One at a time; make it just before the application object.
class TToolkitStart {
 public:
  // `programName` starts the line; `displayNamed` says which display the
  // window was to open on ("DISPLAY=:1"), empty where none was named.
  TToolkitStart(std::string programName, std::string displayNamed);
  ~TToolkitStart();
  TToolkitStart(const TToolkitStart&) = delete;
  TToolkitStart& operator=(const TToolkitStart&) = delete;

  // The line said where no window can open.
  std::string NoWindowLine() const;
  // Takes out the runtime folder the start made, where it is empty.
  void RemoveRuntimeFolder() const;

 private:
  std::string FProgramName;
  std::string FDisplayNamed;
  bool FRemoveRuntimeFolderAfter = false;
};
