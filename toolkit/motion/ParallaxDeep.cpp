/*
 * Collects the sprites once, draws a period for each and starts two looping animations per sprite,
 * one for flight and shrinking and one for the fade. There is no per-frame work here.
 */
#include "toolkit/motion/ParallaxDeep.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "toolkit/tween/CodeAnimation.h"

void ParallaxDeep::Start() {
  _cam = Camera::main();
  _childrenObject.clear();
  for (SpriteRenderer* s : GetComponentsInChildren<SpriteRenderer>()) _childrenObject.push_back(s);
  const float low = std::fabs(_timeRanges.x), high = std::fabs(_timeRanges.y);
  _time.clear();
  for (size_t i = 0; i < _childrenObject.size(); ++i) _time.push_back(Random::Range(low, high));
  // Without a vanishing point the lists are filled but no animation starts.
  if (!_commonPoint) return;
  const Vector3 point = transform()->InverseTransformPoint(_commonPoint->position());
  using Curve = CodeAnimation::CurveType;
  for (size_t i = 0; i < _childrenObject.size(); ++i) {
    SpriteRenderer* sprite = _childrenObject[i].get();
    CodeAnimation::Animate(sprite->transform(), _time[i], Curve::LINEAR,
                           {.xScale = 0, .yScale = 0, .x = point.x, .y = point.y, .z = point.z, .loop = true});
    // Uses the same period as the flight, so both loops stay in step.
    CodeAnimation::BlendColor(sprite, _time[i], Curve::LINEAR, {.a = 0.5f, .loop = true});
  }
}
