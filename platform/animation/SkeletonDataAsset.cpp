#include "platform/animation/SkeletonDataAsset.h"

#include "platform/base/Log.h"

namespace {
std::shared_ptr<const SkeletonData> DataOrEmpty(std::shared_ptr<const SkeletonData> data) {
  if (data) return data;
  Log::Error("Skeleton data asset made without skeleton data");
  static const auto empty = std::make_shared<const SkeletonData>("<none>");
  return empty;
}
}  // namespace

SkeletonDataAsset::SkeletonDataAsset(std::shared_ptr<const SkeletonData> skeletonData)
    : skeletonData_(DataOrEmpty(std::move(skeletonData))),
      stateData_(std::make_shared<AnimationStateData>(skeletonData_)) {}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Create(std::shared_ptr<const SkeletonData> skeletonData) {
  return std::make_shared<SkeletonDataAsset>(std::move(skeletonData));
}

const std::shared_ptr<SkeletonDataAsset>& SkeletonDataAsset::Empty() {
  // Built from real (empty) data, so asking it for an animation logs "Animation not found" and
  // nothing worse.
  static const auto empty = Create(std::make_shared<const SkeletonData>(""));
  return empty;
}
