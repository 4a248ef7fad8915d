/*
 * Derives animation time, loop ends and mix progress from an entry's public timing fields.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

float TrackEntry::AnimationTime() const {
  const float time = std::max(TrackTime, 0.0f);
  const float end = std::max(AnimationEnd, AnimationStart);
  const float length = end - AnimationStart;
  // With a range of 1 to 3 and track time 5, looping gives 1 + fmod(5, 2) = 2. The length test
  // avoids fmod by zero.
  if (Loop && length > 0) return AnimationStart + std::fmod(time, length);
  return std::min(AnimationStart + time, end);
}

float TrackEntry::TrackComplete() const {
  const float length = AnimationEnd - AnimationStart;
  if (length > 0) {
    // Length 2 at track time 5 gives 2 * (1 + 2) = 6; exactly at 4 it also gives 6, the following
    // end.
    if (Loop) return length * (1 + std::floor(TrackTime / length));
    if (TrackTime < length) return length;
  }
  return TrackTime;
}

float TrackEntry::MixRatio() const { return MixDuration > 0 ? std::min(1.0f, MixTime / MixDuration) : 1.0f; }

bool TrackEntry::IsComplete() const {
  const float length = AnimationEnd - AnimationStart;
  return length > 0 ? TrackTime >= length : started_;
}

void TrackEntry::Reset() { *this = TrackEntry(); }
