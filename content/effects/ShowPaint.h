#pragma once
// The look the shows' pictures share: one soft vertical gradient per shape (lighter on top) with the
// plum outline, a few face parts, and the finished picture. Internal to content/effects.

#include <memory>
#include <string>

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
inline PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100,
                         Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}
}  // namespace ShowPaint
