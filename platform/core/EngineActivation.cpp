#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineInternal.h"
#include "platform/core/Hierarchy.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Waking, enabling and activation

void Engine::OnComponentAttached(GameObject* go, Component* c) {
  auto* b = Behaviour::Of(c);
  if (!b || go->isTemplate_) return;
  if (go->activeInHierarchy_) Awaken(go);
}

// Wakes every behaviour of an active object that has not woken yet, then enables them.
// Index loop: a hook may add components; and it may deactivate its own object, which ends the
// waking there (the rest wake when the object is active again).
void Engine::Awaken(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!go->activeInHierarchy_ || go->destroyed_) return;
    auto* b = Behaviour::Of(go->components_[i].get());
    if (!b || b->awoken_ || b->destroyRequested_) continue;
    b->awoken_ = true;
    behaviours_.push_back(b);
    if (b->receivesUpdates_) updatable_.push_back(b);
    Guarded("Awake", b, [b] { b->Awake(); });
    if (!go->activeInHierarchy_ || go->destroyed_) return;
    if (b->enabled_) CallEnable(b);
  }
}

void Engine::CallEnable(Behaviour* b) {
  if (b->enabledCalled_ || b->destroyRequested_) return;
  b->enabledCalled_ = true;
  if (!b->started_) pendingStart_.push_back(b);
  Guarded("OnEnable", b, [b] { b->OnEnable(); });
}

void Engine::CallDisable(Behaviour* b) {
  if (!b->enabledCalled_) return;
  b->enabledCalled_ = false;
  Guarded("OnDisable", b, [b] { b->OnDisable(); });
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!go || go->isTemplate_ || !go->activeInHierarchy_ || !b->awoken_) return;
  if (b->enabled_) CallEnable(b);
  else CallDisable(b);
}

void Engine::OnActiveChanged(GameObject* go) {
  if (go->isTemplate_) return;
  bool parentActive = !go->transform_->parent_ || go->transform_->parent_->gameObject()->activeInHierarchy_;
  bool inBuild = std::find(buildingObjects_.begin(), buildingObjects_.end(), go) != buildingObjects_.end();
  if (buildingScene_ && inBuild) return;  // woken with the scene
  SetHierarchyActive(go, parentActive && go->activeSelf_);
}

void Engine::OnParentChanged(GameObject* go) {
  // Hierarchy has moved the links and the scene already; what follows from the move is here.
  if (go->isTemplate_) return;
  RefreshDestroyMarks(go);
  OnActiveChanged(go);
}

void Engine::SetHierarchyActive(GameObject* go, bool active) {
  if (go->activeInHierarchy_ == active) return;
  go->activeInHierarchy_ = active;
  // A hook may turn the object back (a panel that hides itself in Awake or OnEnable): the call
  // that did so has brought the object and its children to the new state, so this one stops.
  // Loops go by index, since a hook may add components.
  auto holds = [go, active] { return go->activeInHierarchy_ == active && !go->destroyed_; };
  if (active) {
    Awaken(go);
    for (size_t i = 0; holds() && i < go->components_.size(); ++i)
      if (auto* b = Behaviour::Of(go->components_[i].get()); b && b->awoken_ && b->enabled_)
        CallEnable(b);
  } else {
    for (size_t i = 0; holds() && i < go->components_.size(); ++i)
      if (auto* b = Behaviour::Of(go->components_[i].get())) {
        CallDisable(b);
        StopRoutinesOf(b);
      }
  }
  // Children follow (a copy: hooks may reparent; a child moved away follows its new parent).
  auto children = go->transform_->children_;
  for (Transform* c : children) {
    if (!holds()) return;
    if (c->parent_ != go->transform_) continue;
    GameObject* child = c->gameObject();
    SetHierarchyActive(child, active && child->activeSelf_);
  }
}
