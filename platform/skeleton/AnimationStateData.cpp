/*
 * Keeps cross-fade durations in a list keyed by the ordered pair of animation addresses, so A to B
 * and B to A are separate entries.
 */
#include "platform/skeleton/AnimationStateData.h"

#include <algorithm>

#include "platform/base/Log.h"

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> skeletonData)
    : data_(std::move(skeletonData)) {
  if (!data_) {
    Log::Error("Animation state data made without skeleton data");
    // Data() and the name lookups dereference this pointer unchecked, so it must not stay null.
    data_ = std::make_shared<const SkeletonData>("<none>");
  }
}

bool AnimationStateData::SetMix(std::string_view from, std::string_view to, float duration) {
  const Animation* fromAnimation = data_->FindAnimation(from);
  const Animation* toAnimation = data_->FindAnimation(to);
  if (!fromAnimation) Log::Error("Animation not found: " + std::string(from));
  if (!toAnimation) Log::Error("Animation not found: " + std::string(to));
  if (!fromAnimation || !toAnimation) return false;
  SetMix(*fromAnimation, *toAnimation, duration);
  return true;
}

void AnimationStateData::SetMix(const Animation& from, const Animation& to, float duration) {
  duration = std::max(duration, 0.0f);
  // Overwriting keeps one entry per pair, so GetMix can stop at its first match.
  for (PairMix& mix : mixes_) {
    if (mix.From == &from && mix.To == &to) {
      mix.Duration = duration;
      return;
    }
  }
  mixes_.push_back({&from, &to, duration});
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
  for (const PairMix& mix : mixes_) {
    if (mix.From == from && mix.To == to) return mix.Duration;
  }
  // Read at each call, so a later change reaches unset pairs, while a pair set to 0 still gives 0.
  return DefaultMix;
}
