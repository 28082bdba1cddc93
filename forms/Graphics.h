#pragma once

// Colours and fonts as a form describes them. System colours name a role the
// platform fills in (the user's theme on Windows), not a fixed RGB value.

enum TColor {
  clWindowText,               // text in windows and controls
  clGradientInactiveCaption,  // gradient end of an inactive window's title bar
};

// The character set a font is asked for. DEFAULT_CHARSET lets the platform
// pick the one of the user's locale. (Win32's own headers define the same
// name as a macro with the same value; include ours first.)
enum TFontCharset : unsigned char { DEFAULT_CHARSET = 1 };

struct TFontSpec {
  const char* Name;
  int Height;  // negative: the character height in pixels at 96 dpi, leading excluded
  TFontCharset Charset;
  TColor Color;
};
