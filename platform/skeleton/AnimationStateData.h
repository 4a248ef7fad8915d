#pragma once
// Mix (cross-fade) durations between the animations of one skeleton data, shared by the
// animation states that play it.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

class AnimationStateData {
 public:
  // A null data pointer is logged and gives data with no animations.
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> skeletonData);

  // Mix for every pair without a mix of its own, in seconds.
  float DefaultMix = 0;

  // Sets the mix from one animation to another by name; unknown names are logged and change nothing.
  bool SetMix(std::string_view from, std::string_view to, float duration);
  void SetMix(const Animation& from, const Animation& to, float duration);
  // The pair's own mix, else DefaultMix (also when either side is null).
  float GetMix(const Animation* from, const Animation* to) const;

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

 private:
  struct PairMix {
    const Animation* From;
    const Animation* To;
    float Duration;
  };
  std::shared_ptr<const SkeletonData> data_;
  std::vector<PairMix> mixes_;
};
