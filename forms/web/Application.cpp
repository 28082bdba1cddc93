#include "forms/Application.h"

#include <utility>

#include "forms/ApplicationName.h"
#include "forms/CodePage.h"
#include "forms/web/Peers.h"

// The browser is the window system, started before the page: there is
// nothing to hold.
struct TApplicationPeer {};

// The forms, once the program has handed them to the page (Run).
namespace {
std::vector<std::unique_ptr<TForm>> PageForms;
}  // namespace

TApplication::TApplication() : FPeer(std::make_unique<TApplicationPeer>()) {}

// A page has no command line.
TApplication::TApplication(int /*argc*/, char* /*argv*/[], const TProgramDescription& /*program*/)
    : TApplication() {}

TApplication::~TApplication() = default;

// The page carries the icon, which its script shows.
void TApplication::Initialize() {}

// The page's file name stands for the program file's.
std::string TApplication::Title() const {
  return ApplicationNameFromPath(CodePageFromUnicode(TakePending(dom_page_path())));
}

// The browser's own event loop is the message loop: it runs once the
// program's entry has returned to it, and ends with the page. So the forms
// are handed to the page, to live on for its events after this object has
// gone.
int TApplication::Run() {
  if (MainForm() == nullptr) return 0;
  MainForm()->Show();
  PageForms = std::move(FForms);
  return 0;
}
