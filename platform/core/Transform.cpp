/*
 * Computes world values by walking the parent chain on each call, with nothing cached, and turns
 * world-space writes into local ones by undoing the parent's transform. Those writes end in the
 * local setters, so they add to the change count too. Reparenting checks the request, leaves the
 * links to Hierarchy::Move, then can refit the local values to the new parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hierarchy.h"

uint64_t Transform::chainChangeCount(const Transform* above) const {
  uint64_t sum = 0;
  // If `above` is not on the chain, the walk runs to the root, as it does for null.
  for (const Transform* t = this; t && t != above; t = t->parent_) sum += t->changes_;
  return sum;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the parent's inverse must multiply from the left.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

// Multiplies the scales axis by axis and ignores rotations, so under a rotated parent with uneven
// scale it only approximates the world scale.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e) { SetLocalRotation(localRotation_ * Quaternion::Euler(e)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || !gameObject()) return;
  // Refuse cycles: a transform can't become a child of its own descendant.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
  // An object destroyed in this frame is freed at its end: it can neither move nor take children.
  if (gameObject()->destroyed_) return;
  if (newParent && (!newParent->gameObject() || newParent->gameObject()->destroyed_)) {
    Log::Warning("SetParent: \"" + gameObject()->name + "\" can't go under an object that is destroyed");
    return;
  }
  // Read before the move: afterwards parent_ is the new parent and these would give different
  // values.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Hierarchy::Move(gameObject(), newParent);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 2 under a parent scale of 4 gives local 0.5; a parent scale of 0 can't be
    // divided out, so the world value is kept as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  gameObject()->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Takes the first child matching each part and never backtracks: with two children "a", "a/b"
// searches only the first. An empty path gives null, and "a/" finds "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject() && c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const { return gameObject() ? Hierarchy::SiblingIndex(gameObject()) : 0; }

void Transform::SetSiblingIndex(int index) {
  if (gameObject()) Hierarchy::SetSiblingIndex(gameObject(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}
