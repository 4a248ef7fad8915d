#pragma once
// Paints a posed skeleton into a picture the way the renderer places its attachments (each
// picture around its pivot, through its item's transform, tinted by its slot's colour), so the
// characters can be looked at and measured without a window.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Picture.h"
#include "platform/skeleton/Skeleton.h"

struct RasterView {
  int width = 520, height = 560;
  float pixelsPerUnit = 80;
  Vector2 origin{260, 490};  // where the skeleton's root lands, in pixels (y down)
};

// Straight-alpha colour of a picture at a fractional pixel position, bilinear, clear outside.
inline Color SamplePicture(const Picture& p, float x, float y) {
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Color sum{0, 0, 0, 0};
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int px = x0 + dx, py = y0 + dy;
      if (px < 0 || py < 0 || px >= p.width() || py >= p.height()) continue;
      const Rgba8 c = p.at(px, py);
      const float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
      const float a = c.a / 255.0f;
      sum = sum + Color(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a) * w;
    }
  return sum;  // premultiplied
}

// Draws the skeleton's current pose (UpdateWorldTransform already done) over `background`.
inline Picture RasterSkeleton(const Skeleton& skeleton, const RasterView& view, Color background = Color(1, 1, 1, 0)) {
  std::vector<Color> buffer(static_cast<size_t>(view.width) * view.height,
                            Color(background.r * background.a, background.g * background.a, background.b * background.a, background.a));
  std::vector<SkeletonDrawItem> items;
  skeleton.CollectDrawItems(items);
  for (const SkeletonDrawItem& item : items) {
    const Picture& pic = *item.Attachment->Picture;
    const float ppu = pic.pixelsPerUnit;
    const Vector2 size{pic.width() / ppu, pic.height() / ppu};
    const Vector2 low{-pic.pivot.x * size.x, -pic.pivot.y * size.y};
    const Affine2& m = item.Transform;
    // Output pixel box of the item.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vector2 corner : {low, Vector2{low.x + size.x, low.y}, Vector2{low.x, low.y + size.y}, low + size}) {
      const Vector2 w = m.TransformPoint(corner);
      const float px = view.origin.x + w.x * view.pixelsPerUnit, py = view.origin.y - w.y * view.pixelsPerUnit;
      minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    const float det = m.A * m.D - m.B * m.C;
    if (std::fabs(det) < 1e-9f) continue;
    const int x0 = std::max(0, static_cast<int>(minX)), x1 = std::min(view.width, static_cast<int>(maxX) + 1);
    const int y0 = std::max(0, static_cast<int>(minY)), y1 = std::min(view.height, static_cast<int>(maxY) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Output pixel centre to skeleton space, then to picture space.
        const float sx = (x + 0.5f - view.origin.x) / view.pixelsPerUnit, sy = (view.origin.y - (y + 0.5f)) / view.pixelsPerUnit;
        const float rx = sx - m.X, ry = sy - m.Y;
        const float u = (m.D * rx - m.B * ry) / det, v = (-m.C * rx + m.A * ry) / det;
        const float picX = (u - low.x) * ppu, picY = pic.height() - (v - low.y) * ppu;
        Color src = SamplePicture(pic, picX, picY);
        if (src.a <= 0) continue;
        src = Color(src.r * item.Color.r, src.g * item.Color.g, src.b * item.Color.b, src.a) * item.Color.a;
        Color& dst = buffer[static_cast<size_t>(y) * view.width + x];
        dst = src + dst * (1 - src.a);
      }
  }
  Picture out(view.width, view.height);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const Color c = buffer[static_cast<size_t>(y) * view.width + x];
      auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      const float a = c.a > 0 ? c.a : 1;
      out.at(x, y) = {byte(c.r / a), byte(c.g / a), byte(c.b / a), byte(c.a)};
    }
  return out;
}
