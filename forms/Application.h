#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/CommandLine.h"
#include "forms/Form.h"

// The native application behind a TApplication; each backend defines it.
struct TApplicationPeer;
// Frees a peer: each backend defines it, where its peer is a whole type.
struct TApplicationPeerDeleter {
  void operator()(TApplicationPeer* peer) const;
};
using TApplicationPeerPtr = std::unique_ptr<TApplicationPeer, TApplicationPeerDeleter>;

// The program's application object: initialises the window system, owns the
// forms, and runs the message loop until the main form closes. There is one,
// created first and destroyed last.
class TApplication {
 public:
  // Without a command line, as the tests make it.
  TApplication();
  // The program's own: where the platform's programs read a command line, it
  // is read before the window system starts, and --help, --version or a
  // mistake in it is answered there (see Terminated). Where they do not (a
  // Windows GUI program), the arguments are ignored.
  TApplication(int argc, char* argv[], const TProgramDescription& program);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Set when the command line has been answered and there is no window to
  // show; the program then ends with ExitStatus.
  bool Terminated() const { return FTerminated; }
  int ExitStatus() const { return FExitStatus; }

  void Initialize();

  // Creates a form of class TKind and stores it in `reference`. The first
  // form created becomes the main form.
  template <class TKind>
  void CreateForm(TKind*& reference) {
    auto form = std::make_unique<TKind>();
    reference = form.get();
    FForms.push_back(std::move(form));
  }

  TForm* MainForm() const { return FForms.empty() ? nullptr : FForms.front().get(); }
  // The name the task bar shows: from the program file's name (Windows-1250).
  std::string Title() const;

  // Shows the main form, as the program was started (normal, minimised or
  // maximised), and handles messages until it closes. Returns the exit status.
  int Run();

 private:
  // Declared first, so the forms go before the window system.
  TApplicationPeerPtr FPeer;
  std::vector<std::unique_ptr<TForm>> FForms;
  bool FTerminated = false;
  int FExitStatus = 0;
};
