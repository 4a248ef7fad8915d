#pragma once
// A named animation of a skeleton: keyed timelines for bones and slots, and timed events.
// Bone keys are relative to the setup pose: rotations (degrees) and translations are added to
// it, scales multiply it. Slot colour and alpha keys are absolute. Every key setter replaces any
// earlier keys of the same kind for the same bone or slot and keeps keys sorted by time.
// Before its first key a bone or colour timeline holds the first key's value; an attachment or
// draw-order timeline has no effect before its first key.

#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Keyframe.h"
#include "platform/skeleton/PoseProperty.h"

class Skeleton;
class SkeletonData;

// A named moment of an animation with an optional payload; the state reports it to listeners.
struct AnimationEvent {
  std::string Name{};
  float Time = 0;
  int Int = 0;
  float Float = 0;
  std::string String{};
};

// From Time on, the slot shows the attachment called Name (empty: nothing).
struct AttachmentKey {
  float Time = 0;
  std::string Name{};
};

// From Time on, the slots are drawn in this order (slot names, back to front; every slot once).
struct DrawOrderKey {
  float Time = 0;
  std::vector<std::string> Order{};
};

class Animation {
 public:
  // Animations are made by SkeletonData::AddAnimation, which passes itself to resolve names.
  Animation(std::string name, const SkeletonData* data);
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // The animation of no keys and no length that mixes a track out to the pose below it.
  static const Animation& Empty();

  const std::string Name;
  // Length in seconds. Grows to cover every key and event added; set it afterwards to change it.
  float Duration = 0;

  Animation& RotateKeys(int bone, std::vector<FloatKey> keys);
  Animation& RotateKeys(std::string_view bone, std::vector<FloatKey> keys);
  Animation& TranslateKeys(int bone, std::vector<Vector2Key> keys);
  Animation& TranslateKeys(std::string_view bone, std::vector<Vector2Key> keys);
  Animation& ScaleKeys(int bone, std::vector<Vector2Key> keys);
  Animation& ScaleKeys(std::string_view bone, std::vector<Vector2Key> keys);
  Animation& ColorKeys(int slot, std::vector<ColorKey> keys);
  Animation& ColorKeys(std::string_view slot, std::vector<ColorKey> keys);
  Animation& AlphaKeys(int slot, std::vector<FloatKey> keys);
  Animation& AlphaKeys(std::string_view slot, std::vector<FloatKey> keys);
  Animation& AttachmentKeys(int slot, std::vector<AttachmentKey> keys);
  Animation& AttachmentKeys(std::string_view slot, std::vector<AttachmentKey> keys);
  Animation& DrawOrderKeys(std::vector<DrawOrderKey> keys);
  Animation& AddEvent(float time, std::string name, int intValue = 0, float floatValue = 0,
                      std::string stringValue = {});

  // Events sorted by time (events of equal time keep the order they were added in).
  const std::vector<AnimationEvent>& Events() const { return events_; }
  // Whether some timeline of this animation writes `property`.
  bool Keys(PropertyId property) const;

  // Poses `skeleton` at `time` (seconds, clamped by the caller to the animation), blending each
  // property from its base value by weights.Weight(property). The base is the value an earlier
  // Apply of the same pose pass wrote (see Skeleton::BeginPose), else the setup value.
  void Apply(Skeleton& skeleton, float time, const PropertyWeights& weights) const;
  void Apply(Skeleton& skeleton, float time, float weight = 1) const;

 private:
  template <typename T>
  struct Timeline {
    int Target = 0;
    std::vector<Key<T>> Keys;
  };
  struct AttachmentTimeline {
    int Slot = 0;
    std::vector<Key<int>> Keys;  // attachment index per key, -1 hides
  };

  bool ValidBone(int bone, const char* what) const;
  bool ValidSlot(int slot, const char* what) const;
  int ResolveBone(std::string_view name) const;
  int ResolveSlot(std::string_view name) const;
  void NoteKeyed(PropertyId property);
  template <typename T>
  void SetTimeline(std::vector<Timeline<T>>& timelines, int target, std::vector<Key<T>> keys);
  void CoverTime(float time);

  const SkeletonData* data_;
  std::vector<Timeline<float>> rotate_;
  std::vector<Timeline<Vector2>> translate_;
  std::vector<Timeline<Vector2>> scale_;
  std::vector<Timeline<Color>> color_;
  std::vector<Timeline<float>> alpha_;
  std::vector<AttachmentTimeline> attachment_;
  std::vector<Key<std::vector<int>>> drawOrder_;
  std::vector<AnimationEvent> events_;
  std::vector<PropertyId> keyed_;  // sorted, for Keys()
};
