/*
 * Builds a posable copy of shared skeleton data, one bone and one slot per data entry in the same
 * order, so an index found in the data also addresses the instance vectors. After local poses
 * change, UpdateWorldTransform must run before CollectDrawItems, which multiplies stored world
 * transforms. A separate byte array records which properties the current pose pass has written,
 * with PropertyIndex giving the position of each.
 */
#include "platform/skeleton/Skeleton.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace {
std::shared_ptr<const SkeletonData> DataOrEmpty(std::shared_ptr<const SkeletonData> data) {
  if (data) return data;
  Log::Error("Skeleton made without skeleton data");
  static const auto empty = std::make_shared<const SkeletonData>("<none>");
  return empty;
}
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(DataOrEmpty(std::move(data))) {
  bones_.reserve(data_->Bones().size());
  for (const BoneData& bone : data_->Bones()) bones_.emplace_back(bone);
  slots_.reserve(data_->Slots().size());
  for (const SlotData& slot : data_->Slots()) slots_.emplace_back(slot);
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
  // Three flags per bone, three per slot and one for the draw order, matching PropertyIndex. Two
  // bones and one slot need 2 * 3 + 1 * 3 + 1 = 10.
  posed_.assign(bones_.size() * 3 + slots_.size() * 3 + 1, 0);
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  // Casting const away is valid because this overload runs on a non-const skeleton, whose bones
  // are mutable.
  return const_cast<Bone*>(static_cast<const Skeleton*>(this)->FindBone(name));
}

const Bone* Skeleton::FindBone(std::string_view name) const {
  const int index = data_->FindBoneIndex(name);
  return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  return const_cast<Slot*>(static_cast<const Skeleton*>(this)->FindSlot(name));
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
  const int index = data_->FindSlotIndex(name);
  return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& slot : slots_) slot.SetToSetupPose();
  for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
}

void Skeleton::UpdateWorldTransform() {
  // One forward pass is enough: AddBone accepts only a parent already in the list, so its world_
  // is already current here.
  for (Bone& bone : bones_) {
    const Affine2 local = bone.LocalTransform();
    const int parent = bone.ParentIndex();
    bone.world_ = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world_ * local;
  }
}

void Skeleton::CollectDrawItems(std::vector<SkeletonDrawItem>& out) const {
  out.clear();
  for (const int slotIndex : drawOrder_) {
    const Slot& slot = slots_[static_cast<size_t>(slotIndex)];
    const SlotAttachment* attachment = slot.Attachment();
    if (!attachment || !attachment->Picture || slot.Color.a <= 0) continue;
    const Bone& bone = bones_[static_cast<size_t>(slot.BoneIndex())];
    // The item points into slots_ and the shared data, so it must not outlive either.
    out.push_back({&slot, attachment, bone.World() * attachment->LocalTransform(), slot.Color});
  }
}

void Skeleton::BeginPose() { std::fill(posed_.begin(), posed_.end(), 0); }

// Bone flags come first, then slot flags, then draw order. With two bones, SlotAlpha of slot 0 is
// 2 * 3 + 0 + 1 = 7. Index is not range-checked.
int Skeleton::PropertyIndex(PropertyId property) const {
  const int bones = static_cast<int>(bones_.size());
  const int slots = static_cast<int>(slots_.size());
  switch (property.Kind) {
    case PoseProperty::BoneRotate: return property.Index * 3;
    case PoseProperty::BoneTranslate: return property.Index * 3 + 1;
    case PoseProperty::BoneScale: return property.Index * 3 + 2;
    case PoseProperty::SlotRgb: return bones * 3 + property.Index * 3;
    case PoseProperty::SlotAlpha: return bones * 3 + property.Index * 3 + 1;
    case PoseProperty::SlotAttachment: return bones * 3 + property.Index * 3 + 2;
    case PoseProperty::DrawOrder: return bones * 3 + slots * 3;
  }
  return bones * 3 + slots * 3;
}
