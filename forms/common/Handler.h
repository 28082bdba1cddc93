#pragma once

#include <functional>

// Runs an event handler of the program's. What a handler that fails does to
// the window is decided here, once: the build chooses Guarded.cpp or, where
// it has no exceptions, Unguarded.cpp.
void RunHandler(const std::function<void()>& handler);
