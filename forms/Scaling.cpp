#include "forms/Scaling.h"

#include <cstdint>
#include <cstdlib>

namespace {

// a * b / c rounded half away from zero, without overflow for pixel values.
int MulDiv(int a, int b, int c) {
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t half = std::abs(c) / 2;
  const std::int64_t rounded = (product >= 0) == (c > 0) ? product + half : product - half;
  return static_cast<int>(rounded / c);
}

}  // namespace

int ScaleFontHeight(int designHeight, int dpi) {
  return dpi <= 0 ? designHeight : MulDiv(designHeight, dpi, DesignDpi);
}

TBounds ScaleBounds(const TBounds& design, int textHeight) {
  if (textHeight <= 0 || textHeight == DesignTextHeight) {
    return design;
  }
  const int left = MulDiv(design.Left, textHeight, DesignTextHeight);
  const int top = MulDiv(design.Top, textHeight, DesignTextHeight);
  const int right = MulDiv(design.Right(), textHeight, DesignTextHeight);
  const int bottom = MulDiv(design.Bottom(), textHeight, DesignTextHeight);
  return {left, top, right - left, bottom - top};
}
