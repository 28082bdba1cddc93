#include "forms/CodePage.h"

#include "codepage/Windows1250.h"
#include "forms/Toolkit.h"

std::string CodePageFromUnicode(std::u16string_view text, std::size_t length, std::size_t* unitsRead) {
  return Windows1250FromUnicode(text, ToolkitNfc, length, unitsRead);
}

std::u16string UnicodeFromCodePage(std::string_view text) { return UnicodeFromWindows1250(text); }
