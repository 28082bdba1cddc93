#pragma once

// A rectangle in pixels: left and top within the parent's client area (or
// the screen, for a window), then width and height.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  constexpr int Right() const { return Left + Width; }
  constexpr int Bottom() const { return Top + Height; }
  friend constexpr bool operator==(const TBounds&, const TBounds&) = default;
};
