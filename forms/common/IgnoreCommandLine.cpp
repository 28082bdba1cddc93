// Where the platform's programs read no command line (a Windows GUI
// program, which has no console to answer on; a page), the arguments are
// ignored.
#include "forms/Application.h"
#include "forms/Toolkit.h"

TApplication::TApplication(int /*argc*/, char* /*argv*/[], const TProgramDescription& program)
    : FPeer(ToolkitStartApplication(program.Name, {})) {}
