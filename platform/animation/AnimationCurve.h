#pragma once
// A curve of one value over time, through keys joined by cubic Hermite segments: each key has the
// slope the curve leaves it with (outTangent) and arrives with (inTangent), in value per second.
// An infinite tangent on either end of a segment holds the first key's value over it (a step).
// Before the first key the curve holds the first value, after the last key the last value.

#include <initializer_list>
#include <vector>

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (a repeated time keeps the first key, logged).
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: eases out of the first key and into the second.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Inserts a key in time order and returns its index, or -1 (logged) when a key already sits at that time.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  // Gives every key automatic smooth tangents: an inner key takes the slope from its previous to its
  // next key, so the curve passes through it without a kink; an end key takes the slope of its segment.
  void SmoothTangents();

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Time of the last key (0 without keys).
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};
