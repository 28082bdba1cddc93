#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cipher/ConvertText.h"

// What one press of "Proveď" does, decided from the window's state alone so it
// runs without any window. Keeps nothing between presses.

struct TConvertCommandInput {
  std::string InputText;  // Windows-1250 bytes of the input field; of them, it reads ConvertCommandReads
  bool EncryptTicked = false;
  bool DecryptTicked = false;
};

// How many characters of the input a press reads: those that one conversion
// reads. The rest of a long text need not be read at all.
inline constexpr std::size_t ConvertCommandReads = ConvertLength;

// The refusal shown when both directions are ticked.
inline constexpr char RefusalText[] = "Nelze";

// No value: leave the result field as it is. A value: the result field's new
// text, which may hold NUL bytes.
using TConvertCommandOutcome = std::optional<std::string>;

TConvertCommandOutcome RunConvertCommand(const TConvertCommandInput& input);
