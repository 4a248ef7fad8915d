#pragma once
// The shapes of the tween curves: the standard (Penner) easing equations, one per value of
// CodeAnimation::CurveType (the value is the index into the table).
//
// A curve maps the normalised time t of a pass to the progress applied to the interpolation.
// Every curve goes from progress 0 at t = 0 to 1 at t = 1, except SOFT_LOOP, which rises from 0
// to 1 at t = 0.5 and comes back to 0 so that looped passes join without a jump. Back and
// elastic curves leave 0..1 on purpose (the tween does not clamp). STEP jumps to 1 at t = 0.5.
//
// A curve is a plain function pointer so that a tween step costs one indirect call.

#include <array>

inline constexpr int kCurveTypeCount = 33;

using CurveFunction = float (*)(float t);
using CurveTable = std::array<CurveFunction, kCurveTypeCount>;

namespace Curves {
// The standard table, entry i for CurveType value i.
const CurveTable& Standard();
// The standard curve of a CurveType value (LINEAR for a value out of range).
CurveFunction Get(int curveType);
// Progress of a curve at t; past t = 1 (and before 0) it is the curve's value at the end (start).
inline float Evaluate(CurveFunction curve, float t) { return curve(t >= 1 ? 1.0f : (t <= 0 ? 0.0f : t)); }
inline float Evaluate(int curveType, float t) { return Evaluate(Get(curveType), t); }
}  // namespace Curves
