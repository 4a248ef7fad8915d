// The software renderer's kept layer: frames drawn one after another with the bottom of the frame
// kept (SoftwareRenderer::keepLayers) give exactly the pixels of frames drawn whole, whatever
// changes from frame to frame: what moves on top, what lies in the layer, a picture's pixels, the
// background, the target's size, masks, and polygons hidden by others; and the frames where the
// layer is copied touch fewer pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/raster/RenderTestSupport.h"

using namespace rendertest;

namespace {
struct Frame {
  const char* what;
  int width = 72, height = 52;
  // Drawn over the background when it has one (else the first quad covers the whole target).
  bool background = false;
  Color ground;
  std::vector<DrawQuad> quads;  // in drawing order; masks anywhere (they are put first)
  bool copies;                  // the layer is copied in this frame
};

Picture Gradient(int w, int h, uint8_t blue, uint8_t alpha) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.at(x, y) = {static_cast<uint8_t>(x * 11), static_cast<uint8_t>(y * 13), blue, alpha};
  return p;
}

void Draw(SoftwareRenderer& renderer, const Frame& frame, Surface& target) {
  DrawList list;
  auto& order = list.mutableDrawOrder();
  for (const DrawQuad& q : frame.quads)
    if (q.isMask) {
      order.push_back({false, static_cast<uint32_t>(list.quads().size())});
      list.Add(q);
    }
  for (const DrawQuad& q : frame.quads)
    if (!q.isMask) {
      order.push_back({false, static_cast<uint32_t>(list.quads().size())});
      list.Add(q);
    }
  target.Resize(frame.width, frame.height);
  target.Clear(Color(0.9f, 0.2f, 0.7f, 0.5f));  // whatever the last frame left
  if (frame.background)
    renderer.Draw(list, {}, target, frame.ground);
  else
    renderer.Draw(list, {}, target);
}

TEST(LayersTest, KeptLayersGiveTheSamePixelsAsFramesDrawnWhole) {
  Picture wall = Gradient(18, 13, 90, 255), glass = Gradient(7, 5, 200, 140), spot = Gradient(5, 5, 30, 255);
  const Picture wallAgain = wall;
  DrawQuad cover = ScreenRect(-2, -1.5f, 74, 54, Color::white());
  cover.picture = &wall;
  DrawQuad window = ScreenRect(6, 5.5f, 30.25f, 26, Color(1, 0.9f, 0.8f, 0.9f));
  window.picture = &glass;
  const DrawQuad tub = ScreenRect(35, 30, 66, 47, Color(0.3f, 0.5f, 0.9f, 0.7f));
  auto mover = [&](float x) {
    DrawQuad q = ScreenRect(x, 12, x + 13.5f, 25.5f, Color(1, 1, 1, 0.8f));
    q.picture = &glass;
    return q;
  };
  // An opaque picture over the window only.
  DrawQuad shutter = ScreenRect(4, 4, 32, 28, Color::white());
  shutter.picture = &spot;
  DrawQuad mask = ScreenRect(40, 0, 70, 20, Color::white());
  mask.isMask = true;
  DrawQuad inside = ScreenRect(30, 2, 72, 24, Color(0.1f, 0.9f, 0.3f, 0.8f));
  inside.maskInteraction = MaskInteraction::VisibleInsideMask;
  DrawQuad moved = ScreenRect(30, 10, 60, 40, Color::white());
  moved.isMask = true;
  DrawQuad dimmer = window;
  dimmer.tint.a = 0.5f;

  const std::vector<Frame> frames = {
      {"the first frame", 72, 52, false, {}, {cover, window, tub, mover(2)}, false},
      {"the mover moves: the layer is made", 72, 52, false, {}, {cover, window, tub, mover(5)}, false},
      {"the mover moves again: the layer is copied", 72, 52, false, {}, {cover, window, tub, mover(9.5f)}, true},
      {"and again", 72, 52, false, {}, {cover, window, tub, mover(14)}, true},
      {"an item in the layer changes", 72, 52, false, {}, {cover, dimmer, tub, mover(18)}, false},
      {"the layer's unchanged part copied, the layer grown", 72, 52, false, {}, {cover, dimmer, tub, mover(22)}, true},
      {"copied", 72, 52, false, {}, {cover, dimmer, tub, mover(26)}, true},
      {"the wall's picture changes its pixels", 72, 52, false, {}, {cover, dimmer, tub, mover(30)}, false},
      {"its layer made anew, the window hidden by a shutter over it", 72, 52, false, {}, {cover, dimmer, tub, shutter, mover(34)}, false},
      {"the shutter goes: the window shows, copied", 72, 52, false, {}, {cover, dimmer, tub, mover(38)}, true},
      {"copied under the shutter", 72, 52, false, {}, {cover, dimmer, tub, shutter, mover(40)}, true},
      {"a mask and an item inside it", 72, 52, false, {}, {mask, cover, dimmer, tub, inside, mover(42)}, true},
      {"the mask moves", 72, 52, false, {}, {moved, cover, dimmer, tub, inside, mover(44)}, true},
      {"a larger target", 80, 60, false, {}, {cover, dimmer, tub, mover(46)}, false},
      {"a background instead of the cover", 80, 60, true, Color(0.2f, 0.3f, 0.4f, 1), {window, tub, mover(2)}, false},
      {"on it, made", 80, 60, true, Color(0.2f, 0.3f, 0.4f, 1), {window, tub, mover(4)}, false},
      {"on it, copied", 80, 60, true, Color(0.2f, 0.3f, 0.4f, 1), {window, tub, mover(6)}, true},
      {"another background", 80, 60, true, Color(0.6f, 0.3f, 0.1f, 0.5f), {window, tub, mover(8)}, false},
  };
  for (int bands : {1, 3}) {
    SoftwareRenderer kept, whole;
    kept.SetBandCount(bands);
    whole.keepLayers = false;
    whole.skipCovered = false;
    wall = wallAgain;
    // The same targets every frame, as a window's.
    Surface a, b;
    for (const Frame& f : frames) {
      SCOPED_TRACE(testing::Message() << bands << " bands, " << f.what);
      if (std::string(f.what) == "the wall's picture changes its pixels") {
        wall.at(4, 4) = {255, 0, 0, 255};
        wall.MarkChanged();
      }
      Draw(kept, f, a);
      Draw(whole, f, b);
      const uint64_t keptPixels = kept.stats().pixels, wholePixels = whole.stats().pixels;
      kept.EndFrame();
      whole.EndFrame();
      ASSERT_EQ(a.width(), b.width());
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.row(y)[x], b.row(y)[x]) << x << "," << y;
      // Fewer pixels touched where the layer was copied; where it was not, only what the cover hid.
      if (f.copies)
        EXPECT_LT(keptPixels * 2, wholePixels);
      else
        EXPECT_GT(keptPixels * 2, wholePixels);
    }
  }
}
}  // namespace
