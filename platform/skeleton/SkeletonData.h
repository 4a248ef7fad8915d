#pragma once
// The authored, shared description of a character: bones, slots with their attachments, and
// named animations. Content code builds one per character in C++ and every Skeleton made from
// it shares it. Build it completely (bones, slots, attachments, then animations) before making
// skeletons from it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Picture.h"
#include "platform/skeleton/Affine2.h"
#include "platform/skeleton/Animation.h"

// A bone's local placement relative to its parent: position, rotation in degrees, scale.
struct BonePose {
  float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
  Affine2 LocalTransform() const { return Affine2::FromTRS({X, Y}, Rotation, {ScaleX, ScaleY}); }
};

struct BoneData {
  std::string Name;
  int Index = -1;
  int Parent = -1;  // -1 for a root bone; parents always come before their children
  BonePose Setup;
};

// A picture a slot can show, placed relative to the slot's bone.
struct SlotAttachment {
  std::string Name{};
  PicturePtr Picture{};
  float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
  Affine2 LocalTransform() const { return Affine2::FromTRS({X, Y}, Rotation, {ScaleX, ScaleY}); }
};

struct SlotData {
  std::string Name;
  int Index = -1;
  int Bone = -1;
  Color SetupColor;
  int SetupAttachment = -1;  // index into Attachments, -1 shows nothing
  std::vector<SlotAttachment> Attachments;

  // Index of the attachment called `name`, -1 when the slot has none of that name.
  int FindAttachment(std::string_view name) const;
};

class SkeletonData {
 public:
  explicit SkeletonData(std::string name = {});
  // Animations point back at their data, so the data stays where it was made.
  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;

  std::string Name;

  // Adds a bone under `parent` (empty for a root) and returns its index, or -1 (logged) when the
  // parent is unknown. A repeated name is logged and returns the existing bone.
  int AddBone(std::string name, std::string_view parent = {}, BonePose setup = {});
  // Adds a slot on `bone`, drawn above every slot added before it, and returns its index, or -1
  // (logged) when the bone is unknown. An attachment with a picture or a name is added to the slot
  // and shown in the setup pose; an unnamed one takes the slot's name.
  int AddSlot(std::string name, std::string_view bone, SlotAttachment setupAttachment = {},
              Color setupColor = Color::white());
  // Adds another attachment the slot can switch to, hidden in the setup pose (set showInSetup to
  // show it instead). Returns its index within the slot, or -1 (logged) for an unknown slot or a
  // repeated name.
  int AddAttachment(std::string_view slot, SlotAttachment attachment, bool showInSetup = false);
  // Adds an empty animation to be filled with keys. A repeated name is logged and returns the
  // existing animation.
  Animation& AddAnimation(std::string name);

  const std::vector<BoneData>& Bones() const { return bones_; }
  const std::vector<SlotData>& Slots() const { return slots_; }
  const std::vector<std::unique_ptr<Animation>>& Animations() const { return animations_; }

  int FindBoneIndex(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  const BoneData* FindBone(std::string_view name) const;
  const SlotData* FindSlot(std::string_view name) const;
  // Null when there is no animation of that name (the caller decides whether that is an error).
  const Animation* FindAnimation(std::string_view name) const;

 private:
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<std::unique_ptr<Animation>> animations_;
};
