#pragma once
// The posed properties of a skeleton that animation timelines write, and the weights with
// which a timeline is blended into the pose.

#include <compare>
#include <cstdint>

enum class PoseProperty : uint8_t {
  BoneRotate,
  BoneTranslate,
  BoneScale,
  SlotRgb,
  SlotAlpha,
  SlotAttachment,
  DrawOrder,
};

// One property of one bone or slot (Index is unused for DrawOrder, which is skeleton-wide).
struct PropertyId {
  PoseProperty Kind = PoseProperty::BoneRotate;
  int Index = 0;
  auto operator<=>(const PropertyId&) const = default;
};

// Gives the blend weight (0 keeps the pose below, 1 replaces it) of each timeline an
// animation applies. The animation state uses it to mix entries per property.
class PropertyWeights {
 public:
  virtual ~PropertyWeights() = default;
  virtual float Weight(PropertyId property) const = 0;
};

// The same weight for every property.
class UniformWeight final : public PropertyWeights {
 public:
  explicit UniformWeight(float weight) : weight_(weight) {}
  float Weight(PropertyId) const override { return weight_; }

 private:
  float weight_;
};
