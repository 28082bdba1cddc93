#pragma once

#include <string>
#include <string_view>

// The name the task bar shows for a program that sets no title of its own:
// the program file's name without its folder, cut at its first dot, first
// character kept as stored and the rest in lower case ("C:\Apps\TAJNOVEC.EXE"
// gives "Tajnovec"). Accepts both / and \ as folder separators.
std::string ApplicationNameFromPath(std::string_view programPath);
