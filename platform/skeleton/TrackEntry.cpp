/*
 * Derives an entry's pose time, next end and mix progress afresh from its clocks on each call, so
 * changes to those fields take effect at once.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

float TrackEntry::AnimationTime() const {
  const double time = std::max(TrackTime, 0.0);
  const float end = std::max(AnimationEnd, AnimationStart);
  const float length = end - AnimationStart;
  // The wrap is done in double, before narrowing: range 1 to 3 at track time 5 gives 1 + fmod(5,
  // 2) = 2.
  if (Loop && length > 0) return AnimationStart + static_cast<float>(std::fmod(time, static_cast<double>(length)));
  return static_cast<float>(std::min(static_cast<double>(AnimationStart) + time, static_cast<double>(end)));
}

double TrackEntry::TrackComplete() const {
  const double length = static_cast<double>(AnimationEnd) - AnimationStart;
  if (length > 0) {
    // Exactly on a boundary this gives the following end: length 2 at track time 4 yields 6.
    if (Loop) return length * (1 + std::floor(TrackTime / length));
    if (TrackTime < length) return length;
  }
  return TrackTime;
}

float TrackEntry::MixRatio() const { return MixDuration > 0 ? std::min(1.0f, MixTime / MixDuration) : 1.0f; }

bool TrackEntry::IsComplete() const {
  const double length = static_cast<double>(AnimationEnd) - AnimationStart;
  // An empty range has no end to reach, so having been advanced once counts.
  return length > 0 ? TrackTime >= length : started_;
}

// Also drops the listener's callbacks and the links to other entries.
void TrackEntry::Reset() { *this = TrackEntry(); }
