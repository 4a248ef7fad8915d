#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy itself.
// The local values are plain fields; world values are computed from the chain of parents on demand.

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
      : Component(o), localPosition(o.localPosition), localRotation(o.localRotation), localScale(o.localScale) {}

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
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
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
