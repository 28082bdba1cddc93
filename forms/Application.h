#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/Form.h"

// The native application behind a TApplication; each backend defines it.
struct TApplicationPeer;

// The program's application object: initialises the window system, owns the
// forms, and runs the message loop until the main form closes. There is one,
// created first and destroyed last. It takes no command-line arguments.
class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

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
  // The name the task bar shows: from the program file's name.
  std::string Title() const;

  // Shows the main form, as the program was started (normal, minimised or
  // maximised), and handles messages until it closes. Returns the exit status.
  int Run();

 private:
  // Declared first, so the forms go before the window system.
  std::unique_ptr<TApplicationPeer> FPeer;
  std::vector<std::unique_ptr<TForm>> FForms;
};
