#pragma once
// A bone of a skeleton instance: its local pose (the BonePose fields, which animations and game
// code write) and its world transform relative to the skeleton root (Skeleton::UpdateWorldTransform).

#include "platform/skeleton/Affine2.h"
#include "platform/skeleton/SkeletonData.h"

class Bone : public BonePose {
 public:
  explicit Bone(const BoneData& data) : BonePose(data.Setup), data_(&data) {}

  const BoneData& Data() const { return *data_; }
  const std::string& Name() const { return data_->Name; }
  int ParentIndex() const { return data_->Parent; }

  void SetToSetupPose() { static_cast<BonePose&>(*this) = data_->Setup; }

  // Valid after the last Skeleton::UpdateWorldTransform.
  const Affine2& World() const { return world_; }
  Vector2 WorldPosition() const { return world_.Translation(); }
  float WorldRotation() const { return world_.Rotation(); }

 private:
  friend class Skeleton;
  const BoneData* data_;
  Affine2 world_;
};
