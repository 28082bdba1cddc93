// Runs with the screen at 144 dpi (the test sets it up through the window
// system's own means); the form was designed at 96.
#include <gtest/gtest.h>

#include "forms/Scaling.h"
#include "forms/testing/FormsTesting.h"
#include "ui/Unit1.h"

namespace {

TEST(Form1Scaling, ControlsGrowWithTheTextHeightAndTheWindowKeepsItsSize) {
  TForm1 form;
  FormsTesting::ShowAndActivate(form);

  // One text height, larger than the design's, must explain every control.
  const TBounds edit1 = form.Edit1->BoundsRect();
  int textHeight = 0;
  for (int candidate = DesignTextHeight + 1; candidate < 4 * DesignTextHeight; ++candidate) {
    if (ScaleBounds({16, 32, 241, 21}, candidate) == edit1) textHeight = candidate;
  }
  ASSERT_GT(textHeight, DesignTextHeight) << "Edit1 at " << edit1.Left << "," << edit1.Top << " " << edit1.Width;
  EXPECT_EQ(form.Edit2->BoundsRect(), ScaleBounds({16, 120, 241, 21}, textHeight));
  EXPECT_EQ(form.Button1->BoundsRect(), ScaleBounds({16, 96, 73, 17}, textHeight));
  EXPECT_EQ(form.CheckBox2->BoundsRect(), ScaleBounds({16, 72, 97, 17}, textHeight));
  EXPECT_EQ(form.Label3->BoundsRect().Top, ScaleBounds({88, 184, 110, 13}, textHeight).Top);

  EXPECT_EQ(form.BoundsRect(), (TBounds{617, 197, 283, 239})) << "the window keeps its place and outer size";
  EXPECT_TRUE(FormsTesting::ScrollBarsShown(form)) << "the grown controls no longer fit";
}

}  // namespace
