#include "platform/skeleton/Keyframe.h"

namespace {
// One coordinate of a cubic Bezier from 0 to 1 with control values p1 and p2, at parameter t.
float BezierCoordinate(float p1, float p2, float t) {
  const float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
}  // namespace

float KeyCurve::Apply(float fraction) const {
  fraction = Mathf::Clamp01(fraction);
  switch (Type) {
    case KeyCurveType::Linear: return fraction;
    case KeyCurveType::Stepped: return 0;
    case KeyCurveType::Bezier: break;
  }
  // x(t) rises monotonically because both control x values are in [0, 1]: bisect for t.
  float low = 0, high = 1;
  for (int i = 0; i < 20; ++i) {
    const float middle = (low + high) / 2;
    if (BezierCoordinate(Cx1, Cx2, middle) < fraction) low = middle;
    else high = middle;
  }
  return BezierCoordinate(Cy1, Cy2, (low + high) / 2);
}
