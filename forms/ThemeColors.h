#pragma once

#include <algorithm>

// Colours for system colours that a platform's themes do not define, as the
// backends without Windows' own theme colours show them.

struct TRgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  friend constexpr bool operator==(const TRgb&, const TRgb&) = default;
};

// Windows' default gradient end of an inactive title bar, a light blue-grey:
// clGradientInactiveCaption in a light theme. Its value stands in
// ThemeColors.json, which the build writes into this header and the web
// app's manifest and icons read.
#include "forms/ThemeColorValues.h"

// The same hue and saturation with the lightness mirrored (HSL's L becomes
// 1 - L), so a dark theme's light text stays readable on it. In RGB that
// shifts every channel by 255 - max - min.
constexpr TRgb MirroredLightness(TRgb colour) {
  const int shift = 255 - std::max({colour.Red, colour.Green, colour.Blue}) -
                    std::min({colour.Red, colour.Green, colour.Blue});
  return {colour.Red + shift, colour.Green + shift, colour.Blue + shift};
}
