#pragma once
// What fills a shape: one colour, or a linear or radial gradient through colour stops. Gradient points
// are in the same units as the shapes they fill, so they move with the canvas transform.
// Colours are straight (not premultiplied) alpha; gradients blend premultiplied, so fading to a clear
// stop never darkens.

#include <vector>

#include "platform/base/Math.h"

struct ColorStop {
  float at = 0;  // 0..1 along the gradient
  Color color;
};

class Paint {
 public:
  // A solid colour; implicit so that a Color can be passed wherever a Paint is wanted.
  Paint(Color solid = Color::white());

  // From `from` (t = 0) to `to` (t = 1); beyond the ends the end colours continue.
  static Paint Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops);
  static Paint Linear(Vector2 from, Vector2 to, Color start, Color end);
  // From the centre (t = 0) out to `radius` (t = 1).
  static Paint Radial(Vector2 center, float radius, std::vector<ColorStop> stops);
  static Paint Radial(Vector2 center, float radius, Color inner, Color outer);

  // The colour at a point, straight alpha.
  Color At(Vector2 p) const;
  bool solid() const { return kind_ == Kind::Solid; }

 private:
  enum class Kind { Solid, Linear, Radial };
  Color ColorAt(float t) const;

  Kind kind_ = Kind::Solid;
  Color solid_;
  Vector2 from_, to_;
  float radius_ = 1;
  std::vector<ColorStop> stops_;  // sorted by `at`, never empty for gradients
};
