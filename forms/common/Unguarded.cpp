#include "forms/common/Handler.h"

// Built without exceptions (the page's module): what would throw stops the
// module at once with a trap instead, which the browser reports as an error
// of the page's event listener. The handler has then changed nothing the
// page shows, and the next event calls into the module again.
void RunHandler(const std::function<void()>& handler) { handler(); }
