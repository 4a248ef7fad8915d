#pragma once
// The look the shows' pictures share: one soft vertical gradient per shape (lighter on top) with the
// plum outline, a few face parts, backdrops filled edge to edge, clouds, and the finished picture.
// Internal to content/effects.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace ShowPaint {
inline Style Soft(Color colour, float top, float bottom, float outline, float light = 0.4f) {
  return {.fill = Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(colour, light), colour),
          .outline = Palette::Ink,
          .outlineWidth = outline,
          .shadow = {}};
}
// The brighter look of the shows in the sky and on stage: a little lighter on top, a thicker outline
// unless told otherwise, and the kit's soft shadow where asked.
inline Style Bright(Color colour, float top, float bottom, float outline = 6, bool shadow = false) {
  return {.fill = Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(colour, 0.45f), colour),
          .outline = Palette::Ink,
          .outlineWidth = outline,
          .shadow = shadow ? std::optional<Shadow>(Shadow{}) : std::nullopt};
}
inline Style Flat(Color colour, float outline) {
  return {.fill = Paint(colour), .outline = Palette::Ink, .outlineWidth = outline, .shadow = {}};
}
// A big round eye looking at `look` (-1..1 in x and y) with one white highlight.
inline void Eye(PictureCanvas& c, Vector2 at, float r, Vector2 look = {0, 0}) {
  c.Draw(Shape::Circle(at, r), Flat(Palette::White, r * 0.18f));
  const Vector2 pupil = at + look * (r * 0.3f);
  c.Fill(Shape::Circle(pupil, r * 0.58f), Paint(Palette::Ink));
  c.Fill(Shape::Circle(pupil + Vector2{-r * 0.2f, -r * 0.22f}, r * 0.2f), Paint(Palette::White));
}
inline void Cheek(PictureCanvas& c, Vector2 at, float r) { c.Fill(Shape::Ellipse(at, {r, r * 0.6f}), Paint(Palette::Cheek)); }
inline void Smile(PictureCanvas& c, Vector2 at, float r, float width) {
  c.Fill(Shape::Arc(at, r, 20, 140, width), Paint(Palette::Ink));
}
// A white shine.
inline Paint Glint(float alpha = 0.6f) { return Paint(Palette::WithAlpha(Palette::White, alpha)); }
// A round cloud of `size` (about two sizes wide), its middle at `at`.
inline Shape CloudShape(Vector2 at, float size) {
  return Shape::UnionOf({Shape::Circle(at + Vector2{-0.55f, 0.1f} * size, 0.42f * size),
                         Shape::Circle(at + Vector2{0, -0.18f} * size, 0.55f * size),
                         Shape::Circle(at + Vector2{0.55f, 0.08f} * size, 0.45f * size),
                         Shape::RoundedRect(at + Vector2{0, 0.25f} * size, Vector2{1.9f, 0.5f} * size, 0.25f * size)});
}
// Fills a backdrop's canvas to its edges and a little past them (no light rim where it is cut).
inline void FillCanvas(PictureCanvas& c, const Paint& paint) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  c.Fill(Shape::RoundedRect({w / 2, h / 2}, {w + 4, h + 4}), paint);
}
// Ground across the whole width of a canvas down to its bottom, its top edge at `y(x)` sampled every
// `step` pixels.
inline Shape Ground(const PictureCanvas& c, int step, const std::function<float(float)>& y) {
  const int w = c.width();
  std::vector<Vector2> edge;
  for (int x = 0; x <= w; x += step) edge.push_back({static_cast<float>(x), y(static_cast<float>(x))});
  edge.push_back({static_cast<float>(w), static_cast<float>(c.height())});
  edge.push_back({0, static_cast<float>(c.height())});
  return Shape::Polygon(edge);
}
inline PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100,
                         Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}
}  // namespace ShowPaint
