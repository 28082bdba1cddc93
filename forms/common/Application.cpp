#include "forms/Application.h"

#include "forms/ApplicationName.h"
#include "forms/CodePage.h"
#include "forms/Toolkit.h"

namespace {

// The name the program goes by where no command line named it (the tests).
constexpr char DefaultProgramName[] = "tajnovec";

}  // namespace

TApplication::TApplication() : FPeer(ToolkitStartApplication(DefaultProgramName, {})) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { ToolkitInitializeApplication(*this); }

std::string TApplication::Title() const { return ApplicationNameFromPath(CodePageFromUnicode(ToolkitProgramPath())); }

int TApplication::Run() {
  if (MainForm() == nullptr) return 0;
  return ToolkitRunApplication(*FPeer, FForms);
}
