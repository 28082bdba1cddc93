#include <gtest/gtest.h>

#include "forms/Scaling.h"

namespace {

TEST(ScaleFontHeight, FollowsTheResolutionWithWindowsRounding) {
  struct Case {
    int dpi;
    int expected;
  };
  for (const Case& c : {Case{96, -11}, Case{120, -14}, Case{144, -17}, Case{192, -22}, Case{72, -8},
                        Case{0, -11}}) {
    EXPECT_EQ(ScaleFontHeight(-11, c.dpi), c.expected) << c.dpi << " dpi";
  }
}

TEST(ScaleBounds, ScalesByTextHeightOverThirteen) {
  const TBounds edit{16, 32, 241, 21};
  EXPECT_EQ(ScaleBounds(edit, 13), edit) << "the design text height changes nothing";
  EXPECT_EQ(ScaleBounds(edit, 26), (TBounds{32, 64, 482, 42}));
  EXPECT_EQ(ScaleBounds(edit, 16), (TBounds{20, 39, 296, 26}));
  EXPECT_EQ(ScaleBounds(edit, 0), edit) << "an unknown text height leaves the design alone";
}

TEST(ScaleBounds, AdjacentControlsStayAdjacent) {
  // The two tick boxes touch at y = 72; rounding each edge once keeps them so.
  const TBounds upper{16, 56, 97, 17};
  const TBounds lower{16, 73, 97, 17};
  for (int textHeight = 10; textHeight <= 40; ++textHeight) {
    EXPECT_EQ(ScaleBounds(upper, textHeight).Bottom(), ScaleBounds(lower, textHeight).Top) << textHeight;
  }
}

}  // namespace
