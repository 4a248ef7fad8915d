#pragma once
// A posed instance of a SkeletonData: bones, slots and the order the slots are drawn in.
// Poses come from the setup pose, from animations (AnimationState::Apply) and from game code;
// UpdateWorldTransform then places every bone, and CollectDrawItems lists what to draw.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/PoseProperty.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

// One picture to draw: the attachment of a visible slot, its transform from the picture's own
// space (world units, origin at the picture's pivot) to the skeleton root's space, and the
// slot's colour to tint it with.
struct SkeletonDrawItem {
  const ::Slot* Slot = nullptr;
  const SlotAttachment* Attachment = nullptr;
  Affine2 Transform;
  ::Color Color;
};

class Skeleton {
 public:
  // A null data pointer is logged and gives a skeleton with nothing in it.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  // Slot indices, back to front.
  std::vector<int>& DrawOrder() { return drawOrder_; }
  const std::vector<int>& DrawOrder() const { return drawOrder_; }

  // Null when there is no bone or slot of that name.
  Bone* FindBone(std::string_view name);
  const Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name);
  const Slot* FindSlot(std::string_view name) const;

  // Bones, slots and draw order back to the data's setup pose.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Slot colours, attachments and the draw order.
  void SetSlotsToSetupPose();

  // Computes every bone's world transform from the local poses (parents come before children).
  void UpdateWorldTransform();
  // Fills `out` (cleared first; its storage is reused) with the slots in draw order that show an
  // attachment with a picture and have an alpha above 0. Uses the last UpdateWorldTransform.
  void CollectDrawItems(std::vector<SkeletonDrawItem>& out) const;

  // Pose passes. An animation state starts each Apply with BeginPose; every property a timeline
  // writes is then marked, so later timelines of the same pass blend from it while unmarked
  // properties blend from their setup value.
  void BeginPose();
  int PropertyIndex(PropertyId property) const;
  bool IsPosed(int propertyIndex) const { return posed_[static_cast<size_t>(propertyIndex)] != 0; }
  void MarkPosed(int propertyIndex) { posed_[static_cast<size_t>(propertyIndex)] = 1; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  std::vector<uint8_t> posed_;
};
