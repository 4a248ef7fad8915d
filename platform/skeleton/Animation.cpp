/*
 * Holds the timed keys of an animation and poses a Skeleton from them. The key methods check their
 * target against data_, sort the keys, store them per bone or slot, stretch Duration and record
 * the property in keyed_; input they reject leaves the animation as it was. Apply then samples the
 * timelines at a time and blends each value in by its weight. The skeleton's posed marks let
 * several animations be layered: the first to touch a property blends from the setup pose, later
 * ones from the result so far.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {
// Weights outside 0 to 1 are clamped, and the two ends return their input exactly, without
// rounding.
float Blend(float base, float target, float weight) {
  if (weight >= 1) return target;
  if (weight <= 0) return base;
  return base + (target - base) * weight;
}

// Turns the short way round, so a mix between 350 and 10 degrees passes through 0.
float BlendAngle(float base, float target, float weight) {
  if (weight >= 1) return target;
  if (weight <= 0) return base;
  float delta = target - base;
  // Brings the difference into -180 up to but not including 180. From 350 to 10 it is -340, the
  // floor gives -1, and delta becomes 20; at weight 0.5 the result is 360, so angles may leave the
  // 0 to 360 range. A difference of exactly 180 turns backwards, as -180.
  delta -= 360.0f * std::floor((delta + 180.0f) / 360.0f);
  return base + delta * weight;
}

// The stable sort keeps keys with equal times in the order they were given.
template <typename KeyT>
void SortByTime(std::vector<KeyT>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const KeyT& a, const KeyT& b) { return a.Time < b.Time; });
}
}  // namespace

Animation::Animation(std::string name, const SkeletonData* data) : Name(std::move(name)), data_(data) {}

// One shared instance, built on first use. It has no timelines, so applying it changes nothing.
const Animation& Animation::Empty() {
  static const Animation empty("<empty>", nullptr);
  return empty;
}

// Without skeleton data no index is valid, so keys are refused then too.
bool Animation::ValidBone(int bone, const char* what) const {
  if (data_ && bone >= 0 && bone < static_cast<int>(data_->Bones().size())) return true;
  Log::Error("Animation " + Name + ": " + what + " keys for a bone that does not exist (" + std::to_string(bone) + ")");
  return false;
}

bool Animation::ValidSlot(int slot, const char* what) const {
  if (data_ && slot >= 0 && slot < static_cast<int>(data_->Slots().size())) return true;
  Log::Error("Animation " + Name + ": " + what + " keys for a slot that does not exist (" + std::to_string(slot) + ")");
  return false;
}

// Gives a negative index, after logging, when the name is unknown or there is no skeleton data;
// the overloads that take names then skip the call.
int Animation::ResolveBone(std::string_view name) const {
  const int index = data_ ? data_->FindBoneIndex(name) : -1;
  if (index < 0) Log::Error("Animation " + Name + ": bone not found: " + std::string(name));
  return index;
}

int Animation::ResolveSlot(std::string_view name) const {
  const int index = data_ ? data_->FindSlotIndex(name) : -1;
  if (index < 0) Log::Error("Animation " + Name + ": slot not found: " + std::string(name));
  return index;
}

// Keeps keyed_ sorted and free of duplicates, which the binary search in Keys depends on.
void Animation::NoteKeyed(PropertyId property) {
  const auto at = std::lower_bound(keyed_.begin(), keyed_.end(), property);
  if (at == keyed_.end() || *at != property) keyed_.insert(at, property);
}

bool Animation::Keys(PropertyId property) const {
  return std::binary_search(keyed_.begin(), keyed_.end(), property);
}

// Duration only grows here: replacing a timeline with a shorter one does not shorten the
// animation.
void Animation::CoverTime(float time) { Duration = std::max(Duration, time); }

// A target has at most one timeline per list, so new keys replace the old ones whole. The keys
// must not be empty, because back() is read; callers check that first. Sorting comes before that
// read so that back() is the latest key.
template <typename T>
void Animation::SetTimeline(std::vector<Timeline<T>>& timelines, int target, std::vector<Key<T>> keys) {
  SortByTime(keys);
  CoverTime(keys.back().Time);
  for (Timeline<T>& timeline : timelines) {
    if (timeline.Target == target) {
      timeline.Keys = std::move(keys);
      return;
    }
  }
  timelines.push_back({target, std::move(keys)});
}

// Values are degrees relative to the setup rotation; Apply adds the two.
Animation& Animation::RotateKeys(int bone, std::vector<FloatKey> keys) {
  if (keys.empty() || !ValidBone(bone, "rotate")) return *this;
  SetTimeline(rotate_, bone, std::move(keys));
  NoteKeyed({PoseProperty::BoneRotate, bone});
  return *this;
}

// Values are offsets that Apply adds to the setup position.
Animation& Animation::TranslateKeys(int bone, std::vector<Vector2Key> keys) {
  if (keys.empty() || !ValidBone(bone, "translate")) return *this;
  SetTimeline(translate_, bone, std::move(keys));
  NoteKeyed({PoseProperty::BoneTranslate, bone});
  return *this;
}

// Values are factors that Apply multiplies with the setup scale, so 1 means the setup size.
Animation& Animation::ScaleKeys(int bone, std::vector<Vector2Key> keys) {
  if (keys.empty() || !ValidBone(bone, "scale")) return *this;
  SetTimeline(scale_, bone, std::move(keys));
  NoteKeyed({PoseProperty::BoneScale, bone});
  return *this;
}

// Colours are absolute, not relative to the setup colour. Rgb and alpha are noted as separate
// properties because Apply weights them separately.
Animation& Animation::ColorKeys(int slot, std::vector<ColorKey> keys) {
  if (keys.empty() || !ValidSlot(slot, "colour")) return *this;
  SetTimeline(color_, slot, std::move(keys));
  NoteKeyed({PoseProperty::SlotRgb, slot});
  NoteKeyed({PoseProperty::SlotAlpha, slot});
  return *this;
}

// A slot may have both colour and alpha keys. Apply runs the alpha timelines later, so at full
// weight these values replace the alpha of the colour keys.
Animation& Animation::AlphaKeys(int slot, std::vector<FloatKey> keys) {
  if (keys.empty() || !ValidSlot(slot, "alpha")) return *this;
  SetTimeline(alpha_, slot, std::move(keys));
  NoteKeyed({PoseProperty::SlotAlpha, slot});
  return *this;
}

// Names are resolved to indices here, so Apply does no lookups by name. The timeline is built
// aside and stored only once every key has resolved; one unknown name rejects the whole set and
// keeps the slot's earlier keys.
Animation& Animation::AttachmentKeys(int slot, std::vector<AttachmentKey> keys) {
  if (keys.empty() || !ValidSlot(slot, "attachment")) return *this;
  const SlotData& slotData = data_->Slots()[static_cast<size_t>(slot)];
  SortByTime(keys);
  AttachmentTimeline timeline{slot, {}};
  for (const AttachmentKey& key : keys) {
    // An empty name is allowed and stored as -1; only a non-empty name that finds nothing is an
    // error.
    const int index = key.Name.empty() ? -1 : slotData.FindAttachment(key.Name);
    if (!key.Name.empty() && index < 0) {
      Log::Error("Animation " + Name + ": attachment not found in slot " + slotData.Name + ": " + key.Name);
      return *this;
    }
    timeline.Keys.push_back({key.Time, index});
  }
  CoverTime(keys.back().Time);
  auto existing = std::find_if(attachment_.begin(), attachment_.end(),
                               [slot](const AttachmentTimeline& t) { return t.Slot == slot; });
  if (existing != attachment_.end()) *existing = std::move(timeline);
  else attachment_.push_back(std::move(timeline));
  NoteKeyed({PoseProperty::SlotAttachment, slot});
  return *this;
}

// Each key becomes a full permutation of slot indices: with slots a, b, c, the order c, a, b is
// stored as 2, 0, 1. One bad key rejects the whole set and keeps the earlier draw order.
Animation& Animation::DrawOrderKeys(std::vector<DrawOrderKey> keys) {
  if (keys.empty() || !data_) return *this;
  SortByTime(keys);
  const size_t slotCount = data_->Slots().size();
  std::vector<Key<std::vector<int>>> resolved;
  for (const DrawOrderKey& key : keys) {
    std::vector<int> order;
    std::vector<bool> seen(slotCount, false);
    for (const std::string& slotName : key.Order) {
      const int index = data_->FindSlotIndex(slotName);
      // The sign is tested first, since a negative index must not reach seen.
      if (index < 0 || seen[static_cast<size_t>(index)]) {
        Log::Error("Animation " + Name + ": draw order names a slot that is unknown or repeated: " + slotName);
        return *this;
      }
      seen[static_cast<size_t>(index)] = true;
      order.push_back(index);
    }
    // With repeats already refused, a matching count proves that no slot is left out.
    if (order.size() != slotCount) {
      Log::Error("Animation " + Name + ": a draw order key must name every slot once");
      return *this;
    }
    resolved.push_back({key.Time, std::move(order)});
  }
  CoverTime(keys.back().Time);
  drawOrder_ = std::move(resolved);
  // Draw order belongs to the skeleton as a whole, so its target is a fixed 0.
  NoteKeyed({PoseProperty::DrawOrder, 0});
  return *this;
}

Animation& Animation::AddEvent(float time, std::string name, int intValue, float floatValue, std::string stringValue) {
  // upper_bound inserts after events of the same time, so these keep the order in which they were
  // added.
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.Time; });
  events_.insert(at, {std::move(name), time, intValue, floatValue, std::move(stringValue)});
  CoverTime(time);
  return *this;
}

Animation& Animation::RotateKeys(std::string_view bone, std::vector<FloatKey> keys) {
  if (const int index = ResolveBone(bone); index >= 0) RotateKeys(index, std::move(keys));
  return *this;
}
Animation& Animation::TranslateKeys(std::string_view bone, std::vector<Vector2Key> keys) {
  if (const int index = ResolveBone(bone); index >= 0) TranslateKeys(index, std::move(keys));
  return *this;
}
Animation& Animation::ScaleKeys(std::string_view bone, std::vector<Vector2Key> keys) {
  if (const int index = ResolveBone(bone); index >= 0) ScaleKeys(index, std::move(keys));
  return *this;
}
Animation& Animation::ColorKeys(std::string_view slot, std::vector<ColorKey> keys) {
  if (const int index = ResolveSlot(slot); index >= 0) ColorKeys(index, std::move(keys));
  return *this;
}
Animation& Animation::AlphaKeys(std::string_view slot, std::vector<FloatKey> keys) {
  if (const int index = ResolveSlot(slot); index >= 0) AlphaKeys(index, std::move(keys));
  return *this;
}
Animation& Animation::AttachmentKeys(std::string_view slot, std::vector<AttachmentKey> keys) {
  if (const int index = ResolveSlot(slot); index >= 0) AttachmentKeys(index, std::move(keys));
  return *this;
}

// Uses one weight for all properties.
void Animation::Apply(Skeleton& skeleton, float time, float weight) const {
  Apply(skeleton, time, UniformWeight(weight));
}

// Properties are handled in a fixed order, and each step reads the posed mark before setting it.
// Setting it first would make a bone or slot blend from a leftover value instead of its setup
// pose.
void Animation::Apply(Skeleton& skeleton, float time, const PropertyWeights& weights) const {
  std::vector<Bone>& bones = skeleton.Bones();
  std::vector<Slot>& slots = skeleton.Slots();
  const auto boneCount = static_cast<int>(bones.size());
  const auto slotCount = static_cast<int>(slots.size());

  for (const Timeline<float>& timeline : rotate_) {
    // Keys were checked against data_, not against this skeleton, so targets it does not have are
    // skipped rather than read out of range.
    if (timeline.Target >= boneCount) continue;
    const PropertyId id{PoseProperty::BoneRotate, timeline.Target};
    Bone& bone = bones[static_cast<size_t>(timeline.Target)];
    const int property = skeleton.PropertyIndex(id);
    const float setup = bone.Data().Setup.Rotation;
    const float base = skeleton.IsPosed(property) ? bone.Rotation : setup;
    // With setup 30, a key of 20, weight 0.5 and nothing posed yet, the target is 50 and the bone
    // ends at 40. At weight 0 the base is still written, which puts an unposed bone back to its
    // setup.
    bone.Rotation = BlendAngle(base, setup + SampleKeys(timeline.Keys, time), weights.Weight(id));
    skeleton.MarkPosed(property);
  }
  for (const Timeline<Vector2>& timeline : translate_) {
    if (timeline.Target >= boneCount) continue;
    const PropertyId id{PoseProperty::BoneTranslate, timeline.Target};
    Bone& bone = bones[static_cast<size_t>(timeline.Target)];
    const int property = skeleton.PropertyIndex(id);
    const BonePose& setup = bone.Data().Setup;
    // Read once for both axes, which share a single property.
    const bool posed = skeleton.IsPosed(property);
    const Vector2 keyed = SampleKeys(timeline.Keys, time);
    const float weight = weights.Weight(id);
    bone.X = Blend(posed ? bone.X : setup.X, setup.X + keyed.x, weight);
    bone.Y = Blend(posed ? bone.Y : setup.Y, setup.Y + keyed.y, weight);
    skeleton.MarkPosed(property);
  }
  for (const Timeline<Vector2>& timeline : scale_) {
    if (timeline.Target >= boneCount) continue;
    const PropertyId id{PoseProperty::BoneScale, timeline.Target};
    Bone& bone = bones[static_cast<size_t>(timeline.Target)];
    const int property = skeleton.PropertyIndex(id);
    const BonePose& setup = bone.Data().Setup;
    const bool posed = skeleton.IsPosed(property);
    const Vector2 keyed = SampleKeys(timeline.Keys, time);
    const float weight = weights.Weight(id);
    // With setup scale 2, a key of 1.5, weight 0.5 and nothing posed yet, the target is 3 and the
    // result 2.5.
    bone.ScaleX = Blend(posed ? bone.ScaleX : setup.ScaleX, setup.ScaleX * keyed.x, weight);
    bone.ScaleY = Blend(posed ? bone.ScaleY : setup.ScaleY, setup.ScaleY * keyed.y, weight);
    skeleton.MarkPosed(property);
  }
  for (const Timeline<Color>& timeline : color_) {
    if (timeline.Target >= slotCount) continue;
    Slot& slot = slots[static_cast<size_t>(timeline.Target)];
    const PropertyId rgbId{PoseProperty::SlotRgb, timeline.Target};
    const PropertyId alphaId{PoseProperty::SlotAlpha, timeline.Target};
    const int rgb = skeleton.PropertyIndex(rgbId);
    const int alpha = skeleton.PropertyIndex(alphaId);
    const Color setup = slot.Data().SetupColor;
    const Color base = skeleton.IsPosed(rgb) ? slot.Color : setup;
    const Color keyed = SampleKeys(timeline.Keys, time);
    const float rgbWeight = weights.Weight(rgbId);
    slot.Color.r = Blend(base.r, keyed.r, rgbWeight);
    slot.Color.g = Blend(base.g, keyed.g, rgbWeight);
    slot.Color.b = Blend(base.b, keyed.b, rgbWeight);
    // Alpha has its own posed mark and weight: an earlier animation may have keyed only the alpha,
    // and then its result is the base here while rgb starts from setup.
    slot.Color.a = Blend(skeleton.IsPosed(alpha) ? slot.Color.a : setup.a, keyed.a, weights.Weight(alphaId));
    skeleton.MarkPosed(rgb);
    skeleton.MarkPosed(alpha);
  }
  for (const Timeline<float>& timeline : alpha_) {
    if (timeline.Target >= slotCount) continue;
    Slot& slot = slots[static_cast<size_t>(timeline.Target)];
    const PropertyId id{PoseProperty::SlotAlpha, timeline.Target};
    const int property = skeleton.PropertyIndex(id);
    // If the colour loop above has just posed this slot's alpha, that value is the base here.
    const float base = skeleton.IsPosed(property) ? slot.Color.a : slot.Data().SetupColor.a;
    slot.Color.a = Blend(base, SampleKeys(timeline.Keys, time), weights.Weight(id));
    skeleton.MarkPosed(property);
  }
  // Attachments and draw order cannot be blended: any weight above 0 shows the keyed value.
  for (const AttachmentTimeline& timeline : attachment_) {
    if (timeline.Slot >= slotCount) continue;
    const int key = KeyIndexAt(timeline.Keys, time);
    // With no key in force at this time the slot is neither changed nor marked.
    if (key < 0) continue;
    Slot& slot = slots[static_cast<size_t>(timeline.Slot)];
    const PropertyId id{PoseProperty::SlotAttachment, timeline.Slot};
    const int property = skeleton.PropertyIndex(id);
    const int base = skeleton.IsPosed(property) ? slot.AttachmentIndex() : slot.Data().SetupAttachment;
    // At weight 0 the base is written back, so an unposed slot returns to its setup attachment.
    slot.SetAttachmentIndex(weights.Weight(id) > 0 ? timeline.Keys[static_cast<size_t>(key)].Value : base);
    skeleton.MarkPosed(property);
  }
  // Checking the first key is enough, since DrawOrderKeys accepts only orders of one length. A
  // skeleton with a different slot count keeps its order.
  if (!drawOrder_.empty() && drawOrder_.front().Value.size() == static_cast<size_t>(slotCount)) {
    const int key = KeyIndexAt(drawOrder_, time);
    if (key >= 0) {
      const PropertyId id{PoseProperty::DrawOrder, 0};
      const int property = skeleton.PropertyIndex(id);
      std::vector<int>& order = skeleton.DrawOrder();
      if (weights.Weight(id) > 0) {
        order = drawOrder_[static_cast<size_t>(key)].Value;  // same size: no allocation
      } else if (!skeleton.IsPosed(property)) {
        // At weight 0 an order nobody has posed returns to the setup order 0, 1, 2 and so on; one
        // already posed is left alone.
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
      }
      skeleton.MarkPosed(property);
    }
  }
}
