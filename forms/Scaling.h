#pragma once

#include "forms/Bounds.h"

// How a form designed at 96 dpi adapts to another screen resolution: the font
// grows with the resolution, and every control grows with the text height
// that font then really has.

inline constexpr int DesignDpi = 96;
inline constexpr int DesignTextHeight = 13;

// `MulDiv`-style rounding, so that -11 at 120 dpi becomes -14.
int ScaleFontHeight(int designHeight, int dpi);

// Each edge is scaled separately, so adjacent controls stay adjacent.
TBounds ScaleBounds(const TBounds& design, int textHeight);
