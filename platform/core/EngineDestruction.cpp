#include "platform/core/Engine.h"

#include <algorithm>
#include <functional>

#include "platform/base/Log.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Hierarchy.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::RequestDestroy(Object* object, float delay) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object); go && go->isTemplate_) {
    Log::Error("Destroying templates is not permitted: " + go->name);
    return;
  }
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("A Transform can't be destroyed on its own; destroy its GameObject");
    return;
  }
  destroyQueue_.push_back({Ref<Object>(object), clock_.time + std::max(0.0f, delay)});
  if (delay <= 0) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      if (go->destroyed_) return;
      go->destroyAsked_ = true;
      RefreshDestroyMarks(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
      c->destroyRequested_ = true;
    }
  }
}

// An object is marked while the end of this frame will destroy it: it was asked for itself, or
// it lies under a marked object. Moving an object re-reads the marks of its subtree, so a child
// moved out from under a doomed parent lives on, and one moved in goes with it.
void Engine::RefreshDestroyMarks(GameObject* go) {
  if (go->destroyed_ || go->isTemplate_) return;
  Transform* p = go->transform_->parent_;
  bool doomed = go->destroyAsked_ || (p && p->gameObject()->destroyRequested_);
  if (doomed == go->destroyRequested_) return;  // unchanged here, so unchanged below
  go->destroyRequested_ = doomed;
  for (auto& comp : go->components_) comp->ownerDying_ = doomed;
  for (Transform* c : go->transform_->children_) RefreshDestroyMarks(c->gameObject());
}

void Engine::ProcessDestruction() {
  // Destroying may ask for more destruction (OnDestroy); loop until the queue is settled.
  for (int guard = 0; guard < 64; ++guard) {
    bool any = false;
    std::vector<DestroyRequest> queue;
    queue.swap(destroyQueue_);
    for (auto& req : queue) {
      Object* o = req.target.object();
      if (!o) continue;
      if (req.dueTime > clock_.time + 1e-7) {  // the same allowance as a routine's wait
        destroyQueue_.push_back(req);
        continue;
      }
      any = true;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
    if (!any) break;
  }
  if (anyDestroyed_) {
    PurgeDestroyed();
    // A scene loaded beside the others whose last object has gone (a closed overlay) is unloaded
    // with it: nothing would find it loaded afterwards.
    std::erase_if(scenes_, [this](const std::unique_ptr<SceneData>& s) {
      return s.get() != activeScene_ && s.get() != buildingScene_ && !s->survivesLoads && s->roots.empty();
    });
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (!go || go->destroyed_) return;
  if (auto* b = Behaviour::Of(c)) {
    CallDisable(b);
    StopRoutinesOf(b);
    if (b->awoken_) Guarded("OnDestroy", b, [b] { b->OnDestroy(); });
    // The component is freed right here, so no list may keep it.
    for (auto* list : {&behaviours_, &updatable_, &pendingStart_})
      std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
    anyDestroyed_ = true;
  }
  auto& comps = go->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  go->destroyed_ = true;
  go->destroyRequested_ = true;
  for (auto& comp : go->components_) comp->ownerDying_ = true;
  // Children first, deepest first (a child a hook has moved elsewhere is no longer one).
  auto children = go->transform_->children_;
  for (Transform* c : children)
    if (c->parent_ == go->transform_) DestroyNow(c->gameObject());
  // Index loops: a hook may add components to its own object; those go with it, unwoken.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    go->components_[i]->ownerDying_ = true;
    auto* b = Behaviour::Of(go->components_[i].get());
    if (!b) continue;
    if (go->activeInHierarchy_) CallDisable(b);
    StopRoutinesOf(b);
    if (b->awoken_) Guarded("OnDestroy", b, [b] { b->OnDestroy(); });
  }
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (auto* b = Behaviour::Of(go->components_[i].get())) ForgetBehaviour(b);
  }
  // Children made by the hooks above (an OnDestroy that adds to its own object) go with it, so
  // none is left pointing at a freed parent.
  for (int round = 0; round < 64 && !go->transform_->children_.empty(); ++round) {
    auto late = go->transform_->children_;
    for (Transform* c : late) {
      if (c->gameObject()->destroyed_) Hierarchy::Detach(c->gameObject());
      else DestroyNow(c->gameObject());
    }
  }
  go->activeInHierarchy_ = false;
  // Unlink from the hierarchy so nothing can reach it any more.
  Hierarchy::Detach(go);
  anyDestroyed_ = true;
}

void Engine::ForgetBehaviour(Behaviour* b) {
  // Nulled in place: the lists may be under iteration; PurgeDestroyed compacts them.
  b->forgotten_ = true;
  anyDestroyed_ = true;
}

void Engine::PurgeDestroyed() {
  anyDestroyed_ = false;
  auto gone = [](Behaviour* b) { return !b || b->forgotten_; };
  std::erase_if(behaviours_, gone);
  std::erase_if(updatable_, gone);
  std::erase_if(pendingStart_, gone);
  // Objects are freed here; their life records go null with them.
  std::vector<std::unique_ptr<GameObject>> dead;
  auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& g) { return !g->destroyed_; });
  for (auto i = it; i != objects_.end(); ++i) dead.push_back(std::move(*i));
  objects_.erase(it, objects_.end());
  dead.clear();
}
