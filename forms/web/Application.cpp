#include "forms/Toolkit.h"
#include "forms/web/Peers.h"

// The browser is the window system, started before the page: there is
// nothing to hold.
struct TApplicationPeer {};

void TApplicationPeerDeleter::operator()(TApplicationPeer* peer) const { delete peer; }

// The forms, once the program has handed them to the page (Run).
namespace {
std::vector<std::unique_ptr<TForm>> PageForms;
}  // namespace

TApplicationPeerPtr ToolkitStartApplication(std::string_view /*programName*/,
                                            std::span<const std::string> /*toolkitArguments*/) {
  return TApplicationPeerPtr(new TApplicationPeer);
}

// The page carries the icon, which its script shows.
void ToolkitInitializeApplication(TApplication& /*application*/) {}

// The page's file name stands for the program file's.
std::u16string ToolkitProgramPath() { return TakePending(dom_page_path()); }

// The browser's own event loop is the message loop: it runs once the
// program's entry has returned to it, and ends with the page. So the forms
// are handed to the page, to live on for its events after the application
// has gone.
int ToolkitRunApplication(TApplicationPeer& /*application*/, std::vector<std::unique_ptr<TForm>>& forms) {
  forms.front()->Show();
  PageForms = std::move(forms);
  return 0;
}
