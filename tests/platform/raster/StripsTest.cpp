// Frames drawn on several threads are cut into strips that clear their own rows (of the target and
// of the mask) and draw only the polygons that reach them: the pixels must be exactly those of
// clearing first and drawing on one thread, frame after frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/raster/RenderTestSupport.h"

using namespace rendertest;

namespace {
constexpr int kW = 96, kH = 77;  // no count of strips divides the rows evenly

// Turned, translucent and additive pictures, solid colours, a mask picture and masked items, some
// reaching past the target's top and bottom; `shift` moves everything (a later frame).
void BuildFrame(DrawList& list, const Picture& picture, float shift) {
  for (int i = 0; i < 30; ++i) {
    DrawQuad q;
    q.screenSpace = true;
    q.picture = i % 5 == 4 ? nullptr : &picture;
    const float a = i * 0.53f + shift, cx = 5 + (i * 31) % 90 + shift * 7, cy = -6 + (i * 19) % 90 - shift * 5;
    const float r = 4 + (i % 6) * 5.0f;
    for (int k = 0; k < 4; ++k) {
      const float t = a + k * kPi / 2;
      q.corners[k] = {cx + r * std::cos(t), cy + r * std::sin(t)};
    }
    q.tint = i % 3 ? Color(1, 0.7f, 0.5f, i % 4 ? 1.0f : 0.6f) : Color(0.2f, 0.8f, 0.4f, 0.7f);
    q.blend = i % 7 == 2 ? BlendMode::Additive : BlendMode::Normal;
    if (i == 3 || i == 11) {
      q.isMask = true;  // the mask changes place from frame to frame
    } else if (i % 4 == 1) {
      q.maskInteraction = i % 8 == 1 ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask;
    }
    list.Add(q);
  }
}

Picture MakePicture() {
  Picture p(24, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x)
      p.at(x, y) = {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 12), 140,
                    static_cast<uint8_t>((x + y) % 6 == 0 ? 0 : (x > 3 ? 255 : 90))};
  return p;
}

bool Same(const Surface& a, const Surface& b) {
  for (int y = 0; y < kH; ++y)
    if (std::memcmp(a.row(y), b.row(y), static_cast<size_t>(a.pitchBytes())) != 0) return false;
  return true;
}

TEST(StripsTest, ClearingInStripsGivesThePixelsOfClearingFirstFrameAfterFrame) {
  const Picture picture = MakePicture();
  const Color background(0.3f, 0.5f, 0.2f, 1);
  SoftwareRenderer reference;  // clears the whole target, then draws on one thread
  reference.SetBandCount(1);
  for (int bands : {1, 2, 3, 8}) {
    SoftwareRenderer renderer;
    renderer.SetBandCount(bands);
    Surface expected(kW, kH), drawn(kW, kH);
    drawn.Clear(Color(1, 0, 1, 1));  // what an earlier frame left
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(testing::Message() << bands << " bands, frame " << frame);
      DrawList list;
      BuildFrame(list, picture, frame * 1.7f);
      expected.Clear(background);
      DrawInOrder(reference, list, expected);
      const uint64_t referencePixels = reference.stats().pixels;
      reference.EndFrame();
      renderer.Draw(list, {}, drawn, background);  // in the order DrawInOrder set
      EXPECT_TRUE(Same(drawn, expected));
      EXPECT_EQ(renderer.stats().pixels, referencePixels);
      renderer.EndFrame();
    }
  }
}

TEST(StripsTest, AFrameWithNothingToDrawIsClearedAll) {
  SoftwareRenderer renderer;
  renderer.SetBandCount(3);
  Surface drawn(kW, kH), expected(kW, kH);
  drawn.Clear(Color(1, 0, 1, 1));
  expected.Clear(Color(0.1f, 0.2f, 0.3f, 0.5f));
  DrawList empty;
  renderer.Draw(empty, {}, drawn, Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_TRUE(Same(drawn, expected));
}

TEST(StripsTest, StripsAreAFewForEachThreadAndNeverTooLow) {
  struct Row {
    int bands, height, strips;
  };
  const Row rows[] = {
      {1, 720, 1},                                       // one thread: the whole target at once
      {2, 720, 2 * SoftwareRenderer::kStripsPerBand},
      {8, 720, 8 * SoftwareRenderer::kStripsPerBand},
      {8, 10 * SoftwareRenderer::kMinBandRows + 3, 10},  // a low target: strips of kMinBandRows rows or more
      {4, 2 * SoftwareRenderer::kMinBandRows - 1, 1},
  };
  for (const Row& row : rows) {
    SoftwareRenderer renderer;
    renderer.SetBandCount(row.bands);
    EXPECT_EQ(renderer.StripsFor(row.height), row.strips) << row.bands << " bands, " << row.height << " rows";
  }
}

TEST(SurfaceTest, ClearRowsClearsThoseRowsAlone) {
  Surface s(5, 6);
  s.Clear(Color::black());
  s.ClearRows(Color::white(), 2, 4);
  s.ClearRows(Color::white(), 7, 9);    // below the surface: nothing
  s.ClearRows(Color::white(), -3, -1);  // above it: nothing
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.At(x, y), (y == 2 || y == 3) ? kWhite : kBlack) << x << "," << y;
}
}  // namespace
