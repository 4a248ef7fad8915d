#pragma once
// Keyframes of animation timelines and the curves that shape the motion between two keys.

#include <cstddef>
#include <vector>

#include "platform/base/Math.h"

enum class KeyCurveType { Linear, Stepped, Bezier };

// How a value travels from one key to the next. A Bezier curve maps the elapsed fraction of the
// interval to the fraction of the change through control points (Cx1, Cy1) and (Cx2, Cy2), the
// ends being (0, 0) and (1, 1); its x coordinates are kept in [0, 1] so time never runs backwards.
struct KeyCurve {
  KeyCurveType Type = KeyCurveType::Linear;
  float Cx1 = 0, Cy1 = 0, Cx2 = 1, Cy2 = 1;

  static constexpr KeyCurve Linear() { return {}; }
  // Holds the key's value until the next key.
  static constexpr KeyCurve Stepped() { return {KeyCurveType::Stepped}; }
  static constexpr KeyCurve Bezier(float cx1, float cy1, float cx2, float cy2) {
    return {KeyCurveType::Bezier, Mathf::Clamp01(cx1), cy1, Mathf::Clamp01(cx2), cy2};
  }
  static constexpr KeyCurve EaseInOut() { return Bezier(0.42f, 0, 0.58f, 1); }

  // Fraction of the change reached after `fraction` of the interval (0 to 1).
  float Apply(float fraction) const;
};

// One key: the value at Time (seconds) and the curve towards the following key.
template <typename T>
struct Key {
  float Time = 0;
  T Value{};
  KeyCurve Curve{};
};

using FloatKey = Key<float>;
using Vector2Key = Key<Vector2>;
using ColorKey = Key<Color>;

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

// Index of the last key at or before `time`, or -1 when `time` is before the first key.
// Keys must be sorted by time.
template <typename KeyT>
int KeyIndexAt(const std::vector<KeyT>& keys, float time) {
  size_t low = 0, high = keys.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (keys[middle].Time <= time) low = middle + 1;
    else high = middle;
  }
  return static_cast<int>(low) - 1;
}

// The value of sorted `keys` at `time`; before the first key it is the first key's value and
// after the last key the last one's. `keys` must not be empty.
template <typename T>
T SampleKeys(const std::vector<Key<T>>& keys, float time) {
  const int index = KeyIndexAt(keys, time);
  if (index < 0) return keys.front().Value;
  const Key<T>& key = keys[static_cast<size_t>(index)];
  if (static_cast<size_t>(index) + 1 >= keys.size() || key.Curve.Type == KeyCurveType::Stepped) return key.Value;
  const Key<T>& next = keys[static_cast<size_t>(index) + 1];
  const float span = next.Time - key.Time;
  const float fraction = span > 0 ? (time - key.Time) / span : 1.0f;
  return LerpValue(key.Value, next.Value, key.Curve.Apply(fraction));
}
