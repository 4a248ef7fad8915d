#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy itself.
// The local values read as fields and are written with their setters, each write counted (see
// changeCount), so a system that keeps what it derived from a transform (the physics world) knows
// without comparing whether to look again. World values are computed from the chain of parents on
// demand.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

class Transform final : public Component {
  COMPONENT(Transform)

 public:
  Transform() = default;
  // A copy takes the local values only; the cloner rebuilds the hierarchy.
  Transform(const Transform& o)
      : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}
  Transform& operator=(const Transform&) = delete;

  // The local values, read-only views of the transform's own (write them with the setters below).
  const Vector3& localPosition{localPosition_};
  const Quaternion& localRotation{localRotation_};
  const Vector3& localScale{localScale_};
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    ++changes_;
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    ++changes_;
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    ++changes_;
  }

  // Counts the writes of the local values and the changes of the parent: while it stays the same,
  // so does the transform relative to its parent. A write of the same value counts too.
  uint64_t changeCount() const { return changes_; }
  // The change counts of this transform and of its ancestors up to (not including) `above`, added
  // up: while it and the chain of parents stay the same (Hierarchy::parentChanges), the transform's
  // place relative to `above` (to the world without it) is the same. The counts only grow, so a
  // change anywhere on the chain makes the sum grow.
  uint64_t chainChangeCount(const Transform* above = nullptr) const;

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }

  // Moves in world space (or local axes when relativeToSelf).
  void Translate(Vector3 delta, bool relativeToSelf = false);
  // Turns by Euler angles in degrees, about the local axes.
  void Rotate(Vector3 eulerDegrees);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world position, rotation and scale.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* root();

 private:
  friend class GameObject;
  friend class Engine;
  friend class Hierarchy;  // the only writer of parent_ and children_
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  uint64_t changes_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
