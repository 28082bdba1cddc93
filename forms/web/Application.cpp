#include "forms/Application.h"

#include "forms/ApplicationName.h"
#include "forms/CodePage.h"
#include "forms/web/Peers.h"

// The browser is the window system, started before the page: there is
// nothing to hold.
struct TApplicationPeer {};

TApplication::TApplication() : FPeer(std::make_unique<TApplicationPeer>()) {}

// A page has no command line.
TApplication::TApplication(int /*argc*/, char* /*argv*/[], const TProgramDescription& /*program*/)
    : TApplication() {}

TApplication::~TApplication() = default;

// The page's head carries the icon, for the browser to show before the
// program runs.
void TApplication::Initialize() {}

// The page's file name stands for the program file's.
std::string TApplication::Title() const {
  return ApplicationNameFromPath(CodePageFromUnicode(TakePending(dom_page_path())));
}

int TApplication::Run() {
  if (MainForm() == nullptr) return 0;
  MainForm()->Show();
  // The browser's own event loop is the message loop: it runs once this
  // returns to it, and ends with the page.
  dom_run_event_loop();
}
