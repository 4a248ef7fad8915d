#pragma once
// Small helpers for drawing test frames: quads in screen pixels, pictures of one colour, and
// pixel comparisons with a tolerance for rounding.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/DrawList.h"
#include "platform/raster/SoftwareRenderer.h"
#include "platform/raster/Surface.h"

namespace rendertest {

inline DrawQuad ScreenRect(float x0, float y0, float x1, float y1, Color tint) {
  DrawQuad q;
  q.screenSpace = true;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.tint = tint;
  return q;
}

inline std::shared_ptr<Picture> Solid(int w, int h, Rgba8 c) { return std::make_shared<Picture>(w, h, c); }

// Adds the quads and draws them in the order they were added.
inline void DrawInOrder(SoftwareRenderer& renderer, DrawList& list, Surface& target, const RenderView& view = {}) {
  auto& order = list.mutableDrawOrder();
  order.clear();
  for (uint32_t i = 0; i < list.quads().size(); ++i) order.push_back({false, i});
  for (uint32_t i = 0; i < list.texts().size(); ++i) order.push_back({true, i});
  renderer.Draw(list, view, target);
}

inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << ") expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
  return ::testing::AssertionSuccess();
}

// Surface rows count from the top; these helpers take y from the bottom like the screen does.
inline Rgba8 ScreenPixel(const Surface& s, int x, int yFromBottom) { return s.At(x, s.height() - 1 - yFromBottom); }

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

}  // namespace rendertest
