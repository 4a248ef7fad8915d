#pragma once
// A character as content hands it to the scene: its skeleton data together with the mix
// durations between its animations. One asset is shared by every SkeletonAnimation that shows the
// character, and can be registered as a resource (Resources::Add<SkeletonDataAsset>(path, asset)).

#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/SkeletonData.h"

class SkeletonDataAsset {
 public:
  // A null skeleton data is logged and gives an asset of no bones and no animations.
  explicit SkeletonDataAsset(std::shared_ptr<const SkeletonData> skeletonData);
  static std::shared_ptr<SkeletonDataAsset> Create(std::shared_ptr<const SkeletonData> skeletonData);
  // The asset of nothing, used by components that were given none.
  static const std::shared_ptr<SkeletonDataAsset>& Empty();

  const std::string& name() const { return skeletonData_->Name; }
  const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return skeletonData_; }
  // Shared by every animation state made from this asset: a mix set here applies to all of them.
  const std::shared_ptr<AnimationStateData>& GetAnimationStateData() const { return stateData_; }

  // Mix for every pair of animations without a mix of its own, in seconds.
  void SetDefaultMix(float seconds) { stateData_->DefaultMix = seconds; }
  // Unknown names are logged and change nothing.
  bool SetMix(std::string_view from, std::string_view to, float seconds) {
    return stateData_->SetMix(from, to, seconds);
  }

 private:
  std::shared_ptr<const SkeletonData> skeletonData_;
  std::shared_ptr<AnimationStateData> stateData_;
};

using SkeletonDataAssetPtr = std::shared_ptr<SkeletonDataAsset>;
