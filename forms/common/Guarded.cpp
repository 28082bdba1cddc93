#include "forms/common/Handler.h"

// No exception may unwind through a toolkit's frames back into its event
// loop: a handler that fails leaves the window as it was, and the program
// goes on.
void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
  }
}
