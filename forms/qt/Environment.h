#pragma once

// What the program asks of its environment before the toolkit starts, so that
// it writes nothing, starts nothing and loads nothing but the system's Qt:
// - without a session bus it does without one, rather than have libdbus
//   autolaunch a bus daemon that writes to the home folder and outlives it;
// - plugins come from the system's Qt installation only, never from beside
//   the program file, where anyone who can write to that folder could put one
//   (qt.conf is pinned by the program's own resource, see app/).
// Call once, before the application object exists.
void PrepareToolkitEnvironment();
