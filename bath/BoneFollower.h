#pragma once
// BoneFollower: keeps its object on a point of a skeleton's bone (the bone's own coordinates, offset
// from the bone), every frame after the animations have moved the bones. The bath's hand trails ride
// the character's hands this way, so a trail draws the hands' movement.

#include <string>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class BoneFollower : public Behaviour {
  COMPONENT(BoneFollower)

 public:
  Ref<SkeletonAnimation> _skeleton;
  std::string _bone;
  Vector2 _offset;

  void LateUpdate() override;
};
