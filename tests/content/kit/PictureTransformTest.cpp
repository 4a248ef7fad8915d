/*
 * Checks the order, inverse and area scale of combined transforms on one sample point, and how a
 * colour is lightened, darkened or given a new alpha.
 */
#include "content/kit/picture/PictureTransform.h"

#include <gtest/gtest.h>

#include "content/kit/picture/Palette.h"

TEST(PictureTransform, ComposesRightToLeftAndInvertsBack) {
  // The rightmost factor acts first: (7, 11) is scaled to (14, 5.5), then turned, then moved.
  PictureTransform t = PictureTransform::Translation({5, -3}) * PictureTransform::Rotation(30) * PictureTransform::Scaling({2, 0.5f});
  Vector2 p{7, 11};
  Vector2 step = PictureTransform::Translation({5, -3}).Apply(PictureTransform::Rotation(30).Apply(PictureTransform::Scaling({2, 0.5f}).Apply(p)));
  EXPECT_NEAR(t.Apply(p).x, step.x, 1e-4);
  EXPECT_NEAR(t.Apply(p).y, step.y, 1e-4);
  Vector2 back = t.Inverse().Apply(t.Apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  EXPECT_NEAR(t.ScaleFactor(), 1.0f, 1e-5);  // 2 x 0.5 keeps areas
  EXPECT_EQ(t.ApplyVector({0, 0}), (Vector2{0, 0}));
  EXPECT_EQ(PictureTransform::Scaling({0, 3}).Inverse(), PictureTransform{});  // nothing to undo a collapse: identity
}

TEST(Palette, LighterMixesTowardsWhiteOrBlackAndKeepsAlpha) {
  Color c{0.2f, 0.4f, 0.6f, 0.5f};
  // The amount is the share of the way to white, or to black when negative: red becomes 0.2 + 0.8
  // x 0.5 = 0.6, dark green 0.4 x 0.5 = 0.2.
  Color light = Palette::Lighter(c, 0.5f), dark = Palette::Lighter(c, -0.5f);
  EXPECT_FLOAT_EQ(light.r, 0.6f);
  EXPECT_FLOAT_EQ(light.b, 0.8f);
  EXPECT_FLOAT_EQ(dark.g, 0.2f);
  EXPECT_FLOAT_EQ(light.a, 0.5f);
  EXPECT_FLOAT_EQ(dark.a, 0.5f);
  EXPECT_FLOAT_EQ(Palette::WithAlpha(Palette::Pink, 0.25f).a, 0.25f);
  EXPECT_EQ(Palette::Lighter(c, 1), (Color{1, 1, 1, 0.5f}));
}
