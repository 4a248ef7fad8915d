/*
 * Keeps both ends of each tree link in step by editing the child's parent pointer and the list
 * that holds it in the same call. Moves are a Detach followed by an Attach, which ends by handing
 * the scene down the whole subtree. Sibling order is simply the position in the children or roots
 * list.
 */
#include "platform/core/Hierarchy.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace {
template <class T> bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void Hierarchy::SetScene(GameObject* go, SceneData* scene) {
  go->scene_ = scene;
  for (Transform* c : go->transform_->children_) SetScene(c->gameObject(), scene);
}

bool Hierarchy::IsAttached(const GameObject* go) {
  if (go->transform_->parent_) return true;
  // Detach leaves scene_ set, so a scene alone proves nothing and the roots must be searched.
  return go->scene_ && Contains(go->scene_->roots, go);
}

void Hierarchy::Attach(GameObject* go, Transform* parent, SceneData* scene) {
  if (IsAttached(go)) Detach(go);
  Transform* t = go->transform_;
  ++t->changes_;  // a new parent is a new place in the world
  if (parent) {
    t->parent_ = parent;
    CountParentChange();
    parent->children_.push_back(t);
    // The parent's scene overrides the argument, null included, so a subtree never straddles two
    // scenes.
    scene = parent->gameObject()->scene_;
  } else if (scene) {
    scene->roots.push_back(go);
  }
  SetScene(go, scene);
}

void Hierarchy::Detach(GameObject* go) {
  Transform* t = go->transform_;
  ++t->changes_;
  if (Transform* p = t->parent_) {
    std::erase(p->children_, t);
    // Going from one parent to another counts twice, here and in Attach; reordering siblings
    // counts nothing.
    CountParentChange();
  } else if (go->scene_) {
    std::erase(go->scene_->roots, go);
  }
  t->parent_ = nullptr;
}

void Hierarchy::Move(GameObject* go, Transform* parent) {
  SceneData* scene = go->scene_;
  Detach(go);
  Attach(go, parent, scene);
}

void Hierarchy::MoveToScene(GameObject* root, SceneData* scene) {
  Detach(root);
  Attach(root, nullptr, scene);
}

int Hierarchy::SiblingIndex(const GameObject* go) {
  const Transform* t = go->transform_;
  if (Transform* p = t->parent_) {
    auto& s = p->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), t) - s.begin());
  }
  if (!go->scene_) return 0;
  auto& r = go->scene_->roots;
  auto it = std::find(r.begin(), r.end(), go);
  return it == r.end() ? 0 : static_cast<int>(it - r.begin());
}

void Hierarchy::SetSiblingIndex(GameObject* go, int index) {
  Transform* t = go->transform_;
  if (Transform* p = t->parent_) {
    auto& s = p->children_;
    std::erase(s, t);
    // Clamped after the removal: with three children, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, t);
    return;
  }
  // Without this check a detached object would be inserted among the roots.
  if (!go->scene_ || !Contains(go->scene_->roots, go)) return;
  auto& r = go->scene_->roots;
  std::erase(r, go);
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, go);
}
