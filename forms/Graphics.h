#pragma once

// Colours and fonts as a form describes them. System colours name a role the
// platform fills in (the user's theme on Windows), not a fixed RGB value.

enum TColor {
  clWindowText,               // text in windows and controls
  clGradientInactiveCaption,  // gradient end of an inactive window's title bar
};

// The character set a font is asked for. fcDefaultCharset lets the platform
// pick the one of the user's locale (Win32's DEFAULT_CHARSET, of the same
// value).
enum TFontCharset : unsigned char { fcDefaultCharset = 1 };

struct TFontSpec {
  const char* Name;
  int Height;  // negative: the character height in pixels at 96 dpi, leading excluded
  TFontCharset Charset;
  TColor Color;
};
