/*
 * Builds the shared description by appending bones, slots, attachments and animations, and looks
 * them up by name. Names act as keys while building: each Add method checks for a duplicate and
 * resolves the names it refers to before it changes anything, so a rejected call leaves the data
 * as it was. Indices are positions in the vectors and stay valid because nothing is removed.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/base/Log.h"

namespace {
// Linear search by exact, case-sensitive name, giving the first match or -1.
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

int SlotData::FindAttachment(std::string_view name) const { return IndexByName(Attachments, name); }

SkeletonData::SkeletonData(std::string name) : Name(std::move(name)) {}

int SkeletonData::AddBone(std::string name, std::string_view parent, BonePose setup) {
  // The existing bone keeps its parent and setup; the arguments of the repeated call are ignored,
  // even an unknown parent.
  if (const int existing = FindBoneIndex(name); existing >= 0) {
    Log::Error("Skeleton " + Name + ": bone added twice: " + name);
    return existing;
  }
  int parentIndex = -1;
  if (!parent.empty()) {
    // The new bone is not in the list yet, so it cannot name itself as parent, and a found parent
    // has a lower index. Skeleton::UpdateWorldTransform relies on that order.
    parentIndex = FindBoneIndex(parent);
    if (parentIndex < 0) {
      Log::Error("Skeleton " + Name + ": parent bone not found: " + std::string(parent));
      return -1;
    }
  }
  const int index = static_cast<int>(bones_.size());
  bones_.push_back({std::move(name), index, parentIndex, setup});
  return index;
}

int SkeletonData::AddSlot(std::string name, std::string_view bone, SlotAttachment setupAttachment,
                          Color setupColor) {
  if (const int existing = FindSlotIndex(name); existing >= 0) {
    Log::Error("Skeleton " + Name + ": slot added twice: " + name);
    return existing;
  }
  const int boneIndex = FindBoneIndex(bone);
  if (boneIndex < 0) {
    Log::Error("Skeleton " + Name + ": bone not found for slot " + name + ": " + std::string(bone));
    return -1;
  }
  SlotData slot;
  slot.Name = std::move(name);
  slot.Index = static_cast<int>(slots_.size());
  slot.Bone = boneIndex;
  slot.SetupColor = setupColor;
  // With neither picture nor name, the slot starts with no attachments and SetupAttachment stays
  // -1.
  if (setupAttachment.Picture || !setupAttachment.Name.empty()) {
    // Reads slot.Name because name was moved from above.
    if (setupAttachment.Name.empty()) setupAttachment.Name = slot.Name;
    slot.Attachments.push_back(std::move(setupAttachment));
    slot.SetupAttachment = 0;
  }
  slots_.push_back(std::move(slot));
  return slots_.back().Index;
}

int SkeletonData::AddAttachment(std::string_view slot, SlotAttachment attachment, bool showInSetup) {
  const int slotIndex = FindSlotIndex(slot);
  if (slotIndex < 0) {
    Log::Error("Skeleton " + Name + ": slot not found for attachment " + attachment.Name + ": " +
               std::string(slot));
    return -1;
  }
  SlotData& data = slots_[static_cast<size_t>(slotIndex)];
  // Names must be unique within a slot, since Slot::SetAttachment selects by name; different slots
  // may reuse one.
  if (data.FindAttachment(attachment.Name) >= 0) {
    Log::Error("Skeleton " + Name + ": attachment added twice to slot " + data.Name + ": " + attachment.Name);
    return -1;
  }
  data.Attachments.push_back(std::move(attachment));
  const int index = static_cast<int>(data.Attachments.size()) - 1;
  // Replaces any earlier setup choice. For a slot that already has one attachment, the new index
  // is 1.
  if (showInSetup) data.SetupAttachment = index;
  return index;
}

Animation& SkeletonData::AddAnimation(std::string name) {
  for (const auto& animation : animations_) {
    if (animation->Name == name) {
      Log::Error("Skeleton " + Name + ": animation added twice: " + name);
      return *animation;
    }
  }
  // Each animation has its own heap allocation, so references returned earlier survive growth of
  // the vector. It also receives a pointer to this data.
  animations_.push_back(std::make_unique<Animation>(std::move(name), this));
  return *animations_.back();
}

int SkeletonData::FindBoneIndex(std::string_view name) const { return IndexByName(bones_, name); }
int SkeletonData::FindSlotIndex(std::string_view name) const { return IndexByName(slots_, name); }

const BoneData* SkeletonData::FindBone(std::string_view name) const {
  const int index = FindBoneIndex(name);
  return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
  const int index = FindSlotIndex(name);
  return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& animation : animations_) {
    if (animation->Name == name) return animation.get();
  }
  return nullptr;
}
