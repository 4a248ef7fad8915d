/*
 * Keeps keys sorted by time, no two at the same time, and evaluates the cubic between neighbours.
 * Keys enter only through AddKey, which the constructors and factories also use, so both rules
 * hold everywhere. Evaluate needs the order for its binary search and the distinct times for its
 * division. SmoothTangents works on the keys present, so call it again after adding more.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // From (0, 0) to (2, 10) the slope is 5. Equal times give 0 instead of a division by zero, and
  // AddKey then refuses the second key.
  const float slope = span != 0 ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // The tangents left at 0 make both ends flat.
  return AnimationCurve{{timeStart, valueStart}, {timeEnd, valueEnd}};
}

int AnimationCurve::AddKey(Keyframe key) {
  if (!std::isfinite(key.time)) {
    Log::Warning("AnimationCurve: a key needs a finite time");
    return -1;
  }
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  // lower_bound returns the first key that is not earlier, so only this one can share the time.
  if (at != keys_.end() && at->time == key.time) {
    Log::Warning("AnimationCurve: there is already a key at time " + std::to_string(key.time));
    return -1;
  }
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::SmoothTangents() {
  const size_t n = keys_.size();
  if (n < 2) {
    for (Keyframe& k : keys_) k.inTangent = k.outTangent = 0;
    return;
  }
  auto slope = [this](size_t a, size_t b) {
    return (keys_[b].value - keys_[a].value) / (keys_[b].time - keys_[a].time);
  };
  std::vector<float> tangents(n);
  tangents[0] = slope(0, 1);
  tangents[n - 1] = slope(n - 2, n - 1);
  // For keys (0, 0), (1, 2), (3, 3) the middle slope is (3 - 0) / (3 - 0) = 1, while the ends get
  // 2 and 0.5.
  for (size_t i = 1; i + 1 < n; ++i) tangents[i] = slope(i - 1, i + 1);
  for (size_t i = 0; i < n; ++i) keys_[i].inTangent = keys_[i].outTangent = tangents[i];
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [a, b] holding `time`: b is the first key after it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // Must come before the formula, where an infinite tangent would give an infinite or NaN result.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // span converts slopes per second into slopes per segment. With flat keys (0, 0) and (2, 10),
  // time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
