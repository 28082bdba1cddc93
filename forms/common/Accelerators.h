#pragma once

#include <string>
#include <string_view>

// Where a toolkit takes "&x" in a control's text as an accelerator mark,
// ours show "&" as it is: the text goes to the toolkit with its ampersands
// doubled, and comes back with them single.
std::u16string EscapeAmpersands(std::u16string_view text);
std::u16string UnescapeAmpersands(std::u16string_view text);
