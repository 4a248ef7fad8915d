/*
 * Gives the colour of a solid or gradient fill at a point. The gradient factories store stops
 * cleaned by Sorted; At turns a point into a position t, and ColorAt blends the two stops around
 * it. ColorAt reads the first and last stop unchecked, so it relies on Sorted never returning an
 * empty list.
 */
#include "content/kit/picture/Paint.h"

namespace {
Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
// Near-zero alpha gives clear black instead of dividing by almost nothing.
Color Straight(Color c) { return c.a > 1e-6f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color{0, 0, 0, 0}; }

std::vector<ColorStop> Sorted(std::vector<ColorStop> stops) {
  if (stops.empty()) stops.push_back({0, Color::clear()});
  for (ColorStop& s : stops) s.at = Mathf::Clamp01(s.at);
  // Stable, so stops sharing a position keep the order given, which lets two of them form a hard
  // colour edge.
  std::stable_sort(stops.begin(), stops.end(), [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
  return stops;
}
}  // namespace

Paint::Paint(Color solid) : solid_(solid) {}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.from_ = from;
  p.to_ = to;
  p.stops_ = Sorted(std::move(stops));
  return p;
}

Paint Paint::Linear(Vector2 from, Vector2 to, Color start, Color end) {
  return Linear(from, to, {{0, start}, {1, end}});
}

Paint Paint::Radial(Vector2 center, float radius, std::vector<ColorStop> stops) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.from_ = center;
  // Keeps the division by the radius in At finite.
  p.radius_ = std::max(radius, 1e-4f);
  p.stops_ = Sorted(std::move(stops));
  return p;
}

Paint Paint::Radial(Vector2 center, float radius, Color inner, Color outer) {
  return Radial(center, radius, {{0, inner}, {1, outer}});
}

Color Paint::At(Vector2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return solid_;
    case Kind::Linear: {
      Vector2 axis = to_ - from_;
      float len2 = axis.sqrMagnitude();
      // Projects p onto the axis: from (0, 0) to (10, 0), the point (5, 3) gives 50 / 100 = 0.5.
      // Coinciding ends give 0, the first stop's side.
      return ColorAt(len2 > 0 ? Vector2::Dot(p - from_, axis) / len2 : 0.0f);
    }
    case Kind::Radial:
      return ColorAt(Vector2::Distance(p, from_) / radius_);
  }
  return solid_;
}

Color Paint::ColorAt(float t) const {
  if (t <= stops_.front().at) return stops_.front().color;
  if (t >= stops_.back().at) return stops_.back().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    const ColorStop &lo = stops_[i - 1], &hi = stops_[i];
    if (t <= hi.at) {
      float span = hi.at - lo.at;
      float f = span > 0 ? (t - lo.at) / span : 1.0f;
      // Halfway from opaque red to a stop of alpha 0, the blend is (0.5, 0, 0, 0.5), which
      // Straight turns back into full red at half alpha.
      return Straight(Color::Lerp(Premultiplied(lo.color), Premultiplied(hi.color), f));
    }
  }
  return stops_.back().color;
}
