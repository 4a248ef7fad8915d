#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/Log.h"
#include "platform/core/Camera.h"

namespace {
Engine*& CurrentEngine() {
  static Engine* engine = nullptr;
  return engine;
}

// Runs an engine call into game code; an exception is logged and goes no further.
template <class F>
void Guarded(const char* hook, const Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("exception in ") + hook + " of " + c->TypeName() + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("exception in ") + hook + " of " + c->TypeName());
  }
}

bool Alive(const Behaviour* b) { return b && !b->IsBeingDestroyed(); }
}  // namespace

Engine::Engine() {
  previous_ = CurrentEngine();
  CurrentEngine() = this;
}

Engine::~Engine() {
  // Routines first: their frames may hold handles to objects.
  for (auto& r : routines_) {
    r->done = true;
    if (r->coroutine) r->coroutine.destroy();
    r->coroutine = {};
  }
  routines_.clear();
  for (auto& r : externalRoutines_) r->done = true;
  externalRoutines_.clear();
  // Objects go without calling their hooks; every Ref to them reads null afterwards.
  for (auto& go : objects_) go->destroyed_ = true;
  objects_.clear();
  templates_.clear();
  systems_.clear();
  if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine& Engine::current() {
  assert(CurrentEngine() && "no engine");
  return *CurrentEngine();
}
Engine* Engine::currentOrNull() { return CurrentEngine(); }

// ---------------------------------------------------------------------------------------------
// Frame loop

void Engine::SortSystems() {
  orderedSystems_.clear();
  for (auto& [type, sys] : systems_) orderedSystems_.push_back(sys.get());
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
  systemOrderDirty_ = false;
}

template <class F>
void Engine::ForEachBehaviour(F&& f) {
  // Behaviours woken during the loop join from the next frame on.
  size_t n = updatable_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updatable_[i];
    // enabledCalled_ holds exactly while the behaviour is awake, enabled and its object active.
    if (!b || !b->enabledCalled_ || !b->started_ || b->IsBeingDestroyed()) continue;
    f(b);
  }
}

void Engine::Step(float dt) {
  if (!std::isfinite(dt)) {
    Log::Warning("frame time is not a finite number; the frame counts as 0 s");
    dt = 0;
  }
  if (dt < 0) dt = 0;
  if (systemOrderDirty_) SortSystems();

  // 1. Time.
  clock_.frameCount++;
  clock_.unscaledDeltaTime = dt;
  clock_.unscaledTime += dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  const float frameDelta = clock_.deltaTime;

  // 2. Input: latch what was fed since the last frame.
  {
    InputState next = pending;
    next.down = pending.down;
    next.up = pending.up;
    input = next;
    pending.down = pending.up = false;
    std::fill(std::begin(pending.keysDown), std::end(pending.keysDown), false);
    std::fill(std::begin(pending.keysUp), std::end(pending.keysUp), false);
  }
  for (EngineSystem* s : orderedSystems_) s->OnInput();

  // 3. Fixed steps.
  RunStarts();
  clock_.accumulator += frameDelta;
  int steps = 0;
  while (clock_.accumulator + 1e-7 >= kFixedDeltaTime) {
    if (steps++ == kMaxFixedStepsPerFrame) {
      // Drop the rest of a long stall at once rather than counting it down step by step.
      clock_.accumulator = std::fmod(clock_.accumulator, static_cast<double>(kFixedDeltaTime));
      break;
    }
    clock_.accumulator -= kFixedDeltaTime;
    clock_.inFixedStep = true;
    clock_.fixedTime += kFixedDeltaTime;
    clock_.deltaTime = kFixedDeltaTime;
    ForEachBehaviour([](Behaviour* b) { Guarded("FixedUpdate", b, [b] { b->FixedUpdate(); }); });
    if (systemOrderDirty_) SortSystems();
    for (EngineSystem* s : orderedSystems_) s->OnFixedStep(kFixedDeltaTime);
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
  }
  if (clock_.accumulator < 0) clock_.accumulator = 0;

  // 4. Start, 5. Update.
  RunStarts();
  ForEachBehaviour([](Behaviour* b) { Guarded("Update", b, [b] { b->Update(); }); });

  // 6. Routines.
  RunRoutines();

  // 7. Animation, particles, audio.
  if (systemOrderDirty_) SortSystems();
  for (EngineSystem* s : orderedSystems_) s->OnFrame(frameDelta);

  // 8. LateUpdate.
  ForEachBehaviour([](Behaviour* b) { Guarded("LateUpdate", b, [b] { b->LateUpdate(); }); });
  for (EngineSystem* s : orderedSystems_) s->OnLateFrame();

  // 9. Scene loads. 10. Destruction.
  ProcessSceneLoads();
  ProcessDestruction();
}

void Engine::Run(float seconds, float dt) {
  if (dt <= 0) return;
  double end = clock_.unscaledTime + seconds - 1e-6;
  while (clock_.unscaledTime < end) Step(dt);
}

void Engine::RunStarts() {
  // Start may create new behaviours; they are started in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b || b->started_ || !Alive(b) || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    Guarded("Start", b, [b] { b->Start(); });
  }
  // Keep the ones that could not start yet (disabled again before their first frame).
  std::erase_if(pendingStart_, [](Behaviour* b) { return !b || b->started_; });
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneData* Engine::NewScene(std::string name) {
  auto s = std::make_unique<SceneData>();
  s->handle = nextSceneHandle_++;
  s->name = std::move(name);
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

SceneData* Engine::SceneForNewObject() {
  if (buildingScene_) return buildingScene_;
  if (!activeScene_) activeScene_ = NewScene("Untitled");
  return activeScene_;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent, bool asTemplate) {
  std::unique_ptr<GameObject> go(new GameObject());
  go->name = std::move(name);
  auto t = std::make_unique<Transform>();
  go->transform_ = t.get();
  t->gameObject_ = go.get();
  go->components_.push_back(std::move(t));
  GameObject* raw = go.get();

  bool parentIsTemplate = parent && parent->gameObject()->isTemplate_;
  if (asTemplate || parentIsTemplate) {
    raw->isTemplate_ = true;
    templates_.push_back(std::move(go));
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
  }
  objects_.push_back(std::move(go));
  if (parent) {
    raw->scene_ = parent->gameObject()->scene_;
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    raw->scene_ = SceneForNewObject();
    raw->scene_->roots.push_back(raw);
    raw->activeInHierarchy_ = true;
  }
  if (buildingScene_) {
    // Scene objects wake once the whole scene has been built.
    raw->activeInHierarchy_ = false;
    buildingObjects_.push_back(raw);
  }
  return raw;
}

GameObject* Engine::FindObject(std::string_view name) const {
  for (auto& go : objects_)
    if (!go->destroyed_ && go->activeInHierarchy_ && go->name == name) return go.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->destroyed_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->destroyed_) out.push_back(go.get());
  return out;
}

Camera* Engine::MainCamera() const {
  Camera* first = nullptr;
  for (Behaviour* b : behaviours_) {
    if (!b || b->forgotten_) continue;
    auto* cam = dynamic_cast<Camera*>(b);
    if (!cam || !cam->isActiveAndEnabled() || cam->targetPicture) continue;
    if (cam->gameObject()->tag == "MainCamera") return cam;
    if (!first) first = cam;
  }
  return first;
}

void Engine::OnComponentAttached(GameObject* go, Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b || go->isTemplate_) return;
  if (go->activeInHierarchy_) Awaken(go);
}

// Wakes every behaviour of an active object that has not woken yet, then enables them.
void Engine::Awaken(GameObject* go) {
  // Index loop: Awake may add components.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
    if (!b || b->awoken_ || b->destroyRequested_) continue;
    b->awoken_ = true;
    behaviours_.push_back(b);
    if (b->receivesUpdates_) updatable_.push_back(b);
    Guarded("Awake", b, [b] { b->Awake(); });
    if (!go->activeInHierarchy_ || go->destroyed_) return;  // Awake deactivated its own object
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
  if (go->isTemplate_) return;
  Transform* p = go->transform_->parent_;
  SceneData* oldScene = go->scene_;
  // Roots are listed by their scene; a child belongs to its parent's scene.
  if (oldScene) std::erase(oldScene->roots, go);
  if (p) {
    std::function<void(GameObject*, SceneData*)> setScene = [&](GameObject* g, SceneData* s) {
      g->scene_ = s;
      for (Transform* c : g->transform_->children_) setScene(c->gameObject(), s);
    };
    setScene(go, p->gameObject()->scene_);
  } else if (go->scene_) {
    go->scene_->roots.push_back(go);
  }
  OnActiveChanged(go);
}

void Engine::SetHierarchyActive(GameObject* go, bool active) {
  if (go->activeInHierarchy_ == active) return;
  go->activeInHierarchy_ = active;
  if (active) {
    Awaken(go);
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_ && b->enabled_) CallEnable(b);
  } else {
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        CallDisable(b);
        StopRoutinesOf(b);
      }
  }
  // Children follow (a copy: hooks may reparent).
  auto children = go->transform_->children_;
  for (Transform* c : children) {
    GameObject* child = c->gameObject();
    SetHierarchyActive(child, active && child->activeSelf_);
  }
}

int Engine::RootIndex(const GameObject* go) const {
  if (!go->scene_) return 0;
  auto& r = go->scene_->roots;
  return static_cast<int>(std::find(r.begin(), r.end(), go) - r.begin());
}

void Engine::SetRootIndex(GameObject* go, int index) {
  if (!go->scene_) return;
  auto& r = go->scene_->roots;
  std::erase(r, go);
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, go);
}

void Engine::MarkSurvivesLoads(GameObject* go) {
  if (!go || go->isTemplate_) return;
  GameObject* root = go->transform_->root()->gameObject();
  if (!survivorScene_) {
    survivorScene_ = NewScene("DontDestroyOnLoad");
    survivorScene_->survivesLoads = true;
  }
  if (root->scene_ == survivorScene_) return;
  if (root->scene_) std::erase(root->scene_->roots, root);
  std::function<void(GameObject*)> setScene = [&](GameObject* g) {
    g->scene_ = survivorScene_;
    for (Transform* c : g->transform_->children_) setScene(c->gameObject());
  };
  setScene(root);
  survivorScene_->roots.push_back(root);
}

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
      std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->destroyRequested_ = true;
        for (auto& comp : g->components_) comp->ownerDying_ = true;
        for (Transform* c : g->transform_->children_) mark(c->gameObject());
      };
      mark(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
      c->destroyRequested_ = true;
    }
  }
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
      if (req.dueTime > clock_.time + 1e-9) {
        destroyQueue_.push_back(req);
        continue;
      }
      any = true;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
    if (!any) break;
  }
  if (anyDestroyed_) PurgeDestroyed();
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (!go || go->destroyed_) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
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
  // Children first, deepest first.
  auto children = go->transform_->children_;
  for (Transform* c : children) DestroyNow(c->gameObject());
  for (auto& c : go->components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    if (go->activeInHierarchy_) CallDisable(b);
    StopRoutinesOf(b);
    if (b->awoken_) Guarded("OnDestroy", b, [b] { b->OnDestroy(); });
  }
  for (auto& c : go->components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(b);
  }
  // Children made by the hooks above (an OnDestroy that adds to its own object) go with it, so
  // none is left pointing at a freed parent.
  for (int round = 0; round < 64 && !go->transform_->children_.empty(); ++round) {
    auto late = go->transform_->children_;
    for (Transform* c : late) {
      if (c->gameObject()->destroyed_) std::erase(go->transform_->children_, c);
      else DestroyNow(c->gameObject());
    }
  }
  go->activeInHierarchy_ = false;
  // Unlink from the hierarchy so nothing can reach it any more.
  if (Transform* p = go->transform_->parent_) std::erase(p->children_, go->transform_);
  else if (go->scene_) std::erase(go->scene_->roots, go);
  go->transform_->parent_ = nullptr;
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

// ---------------------------------------------------------------------------------------------
// Cloning

namespace {
// Records every Ref copied while a tree is cloned.
class CloneCollector final : public detail::RefCollector {
 public:
  void Add(RefBase* r) override { refs.insert(r); }
  void Remove(RefBase* r) override { refs.erase(r); }
  std::unordered_set<RefBase*> refs;
};
}  // namespace

GameObject* Engine::Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->destroyed_) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  std::unordered_map<const Object*, Object*> remap;
  CloneCollector collector;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  SceneData* target = parent ? parent->gameObject()->scene_ : SceneForNewObject();
  bool wasBuilding = buildingScene_ != nullptr;

  // Copy objects and components; nothing wakes until the whole tree is wired.
  std::function<GameObject*(const GameObject*, Transform*)> copyTree = [&](const GameObject* src,
                                                                          Transform* dstParent) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* dst = go.get();
    dst->name = src->name;
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->activeSelf_ = src->activeSelf_;
    dst->scene_ = target;
    objects_.push_back(std::move(go));
    remap[src] = dst;
    pairs.push_back({src, dst});
    {
      detail::RefCollector*& cur = detail::RefCollector::Current();
      detail::RefCollector* saved = cur;
      cur = &collector;
      for (auto& c : src->components_) {
        if (c->destroyRequested_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        copy->gameObject_ = dst;
        if (auto* t = dynamic_cast<Transform*>(copy.get())) dst->transform_ = t;
        remap[c.get()] = copy.get();
        dst->components_.push_back(std::move(copy));
      }
      cur = saved;
    }
    if (dstParent) {
      dst->transform_->parent_ = dstParent;
      dstParent->children_.push_back(dst->transform_);
    }
    for (Transform* c : src->transform_->children_) copyTree(c->gameObject(), dst->transform_);
    return dst;
  };

  GameObject* root = copyTree(original, nullptr);
  root->name = original->name + "(Clone)";
  for (RefBase* r : collector.refs) {
    auto it = remap.find(r->object());
    if (it != remap.end()) r->Retarget(it->second);
  }

  // Place the root: a copy without a parent stands where the original stands in the world,
  // even when the original is some object's child.
  Vector3 worldPos = original->transform_->position();
  Quaternion worldRot = original->transform_->rotation();
  Vector3 worldScale = original->transform_->lossyScale();
  if (parent) {
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_);
  } else {
    target->roots.push_back(root);
  }
  if (!parent || worldPositionStays) {
    root->transform_->SetPosition(worldPos);
    root->transform_->SetRotation(worldRot);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    root->transform_->localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }

  // Wake the copy (or leave it to the scene being built).
  if (wasBuilding) {
    for (auto& [src, dst] : pairs) buildingObjects_.push_back(dst);
    return root;
  }
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  std::function<void(GameObject*, bool)> wake = [&](GameObject* g, bool active) {
    bool a = active && g->activeSelf_;
    g->activeInHierarchy_ = a;
    if (a) Awaken(g);
    for (Transform* c : g->transform_->children_) wake(c->gameObject(), a);
  };
  // First mark the whole tree, so Awake sees its children active, then wake in order.
  std::function<void(GameObject*, bool)> mark = [&](GameObject* g, bool active) {
    g->activeInHierarchy_ = active && g->activeSelf_;
    for (Transform* c : g->transform_->children_) mark(c->gameObject(), g->activeInHierarchy_);
  };
  mark(root, parentActive);
  for (auto& [src, dst] : pairs)
    if (dst->activeInHierarchy_ && !dst->destroyed_) Awaken(dst);
  return root;
}

// ---------------------------------------------------------------------------------------------
// Routines

bool Engine::CanStartRoutine(const Behaviour* owner) const {
  if (owner->gameObject() && owner->gameObject()->activeInHierarchy_ && !owner->IsBeingDestroyed()) return true;
  Log::Warning(std::string("routine not started: ") + owner->TypeName() + " on \"" +
               (owner->gameObject() ? owner->gameObject()->name : std::string()) + "\" is inactive");
  return false;
}

std::shared_ptr<RoutineState> Engine::StartRoutine(Behaviour* owner, Routine routine) {
  if (!owner || !routine.valid()) return nullptr;
  if (!CanStartRoutine(owner)) return nullptr;
  owner->hasRoutines_ = true;
  return StartNested(owner->life(), std::move(routine));
}

std::shared_ptr<RoutineState> Engine::StartExternalRoutine(Behaviour* owner) {
  if (!owner || !CanStartRoutine(owner)) return nullptr;
  owner->hasRoutines_ = true;
  if (externalRoutines_.size() >= externalSweepAt_) {
    std::erase_if(externalRoutines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
    externalSweepAt_ = std::max<size_t>(64, externalRoutines_.size() * 2);
  }
  auto s = std::make_shared<RoutineState>();
  s->owner = owner->life();
  s->ownerBehaviour = owner;
  externalRoutines_.push_back(s);
  return s;
}

void Engine::CompleteRoutine(RoutineState* s) {
  if (!s || s->done || s->coroutine) return;
  FinishRoutine(s);
}

std::shared_ptr<RoutineState> Engine::StartNested(const std::shared_ptr<detail::ObjectLife>& owner,
                                                  Routine routine) {
  auto s = std::make_shared<RoutineState>();
  s->coroutine = routine.release();
  s->owner = owner;
  s->coroutine.promise().state = s.get();
  s->ownerBehaviour = static_cast<Behaviour*>(owner->object);
  routines_.push_back(s);
  // A routine runs at once up to its first wait.
  s->suspendedFrame = clock_.frameCount - 1;
  ResumeRoutine(s.get());
  return s;
}

void Engine::StopRoutine(RoutineState* s) {
  if (!s || s->done) return;
  s->done = true;
  if (!s->coroutine) ++externalRoutineStops_;  // only an external routine runs without one
  // A routine that stops itself is freed once it has suspended.
  if (!s->running && s->coroutine) {
    s->coroutine.destroy();
    s->coroutine = {};
  }
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
  if (!owner->hasRoutines_) return;
  for (auto& r : routines_)
    if (!r->done && r->owner && r->owner->object == owner) StopRoutine(r.get());
  std::erase_if(externalRoutines_, [this, owner](const std::shared_ptr<RoutineState>& r) {
    if (r->owner && r->owner->object == owner) StopRoutine(r.get());
    return r->done;
  });
}

bool Engine::RoutineReady(RoutineState& s) {
  if (clock_.frameCount <= s.suspendedFrame) return false;
  WaitRequest& w = s.coroutine.promise().wait;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return clock_.time + 1e-7 >= w.until;
    case WaitKind::RealTime: return clock_.unscaledTime + 1e-7 >= w.until;
    case WaitKind::Until: return w.predicate && w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::Routine: return !w.other || w.other->done;
  }
  return true;
}

void Engine::ResumeRoutine(RoutineState* s) {
  auto& promise = s->coroutine.promise();
  // Only the waits that hold something (a condition, another routine) need clearing.
  if (promise.wait.kind >= WaitKind::Until) promise.wait = {};
  else promise.wait.kind = WaitKind::None;
  s->running = true;
  s->coroutine.resume();
  s->running = false;
  if (promise.exception) {
    try {
      std::rethrow_exception(promise.exception);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::Error("routine failed");
    }
    promise.exception = nullptr;
    FinishRoutine(s);
    return;
  }
  if (s->done) {  // stopped from inside itself
    s->coroutine.destroy();
    s->coroutine = {};
    return;
  }
  if (s->coroutine.done()) {
    FinishRoutine(s);
    return;
  }
  s->suspendedFrame = clock_.frameCount;
}

void Engine::FinishRoutine(RoutineState* s) {
  s->done = true;
  if (s->coroutine) {
    s->coroutine.destroy();
    s->coroutine = {};
  }
  // Routines waiting on this one go on at once.
  auto waiters = std::move(s->waiters);
  for (auto& w : waiters) {
    auto waiter = w.lock();
    if (!waiter || waiter->done || waiter->running || !waiter->coroutine) continue;
    auto& wait = waiter->coroutine.promise().wait;
    if (wait.kind != WaitKind::Routine || wait.other.get() != s) continue;
    Object* owner = waiter->owner ? waiter->owner->object : nullptr;
    auto* b = static_cast<Behaviour*>(owner);
    if (!b || b->IsBeingDestroyed() || !b->gameObject()->activeInHierarchy_) {
      StopRoutine(waiter.get());
      continue;
    }
    ResumeRoutine(waiter.get());
  }
}

void Engine::RunRoutines() {
  // The list only grows during the pass (finished routines are dropped after it), so the states
  // stay alive through raw pointers; routines started during the pass wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].get();
    if (s->done || s->running) continue;
    // Destruction and deactivation stop an owner's routines at once; a routine of an object that
    // is about to be destroyed sleeps through its last frame.
    if (s->ownerBehaviour->IsBeingDestroyed()) continue;
    bool ready;
    try {
      ready = RoutineReady(*s);
    } catch (const std::exception& e) {
      Log::Error(std::string("routine failed: ") + e.what());
      FinishRoutine(s);
      continue;
    }
    if (ready) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done && !r->running; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, SceneManager::Builder builder) {
  builders_[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->mode_ = mode;
  op->requestFrame_ = clock_.frameCount;
  if (!builders_.count(name)) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build or does not exist");
    op->failed_ = true;
    return op;
  }
  loads_.push_back(op);
  return op;
}

void Engine::ProcessSceneLoads() {
  auto loads = loads_;
  for (auto& op : loads) {
    if (op->done_) continue;
    if (op->progress_ < 0.9f) {
      if (clock_.frameCount <= op->requestFrame_) continue;
      op->progress_ = 0.9f;  // loaded; waiting for activation
    }
    if (op->allowSceneActivation) ActivateScene(*op);
  }
  std::erase_if(loads_, [](auto& op) { return op->done_; });
}

void Engine::ActivateScene(AsyncOperation& op) {
  if (op.mode_ == LoadSceneMode::Single) {
    // Everything goes but the objects marked to survive. OnDestroy may create objects in a
    // scene that is going, so sweep until those scenes are empty before freeing them.
    for (int pass = 0; pass < 64; ++pass) {
      std::vector<GameObject*> doomed;
      for (auto& s : scenes_)
        if (!s->survivesLoads) doomed.insert(doomed.end(), s->roots.begin(), s->roots.end());
      if (doomed.empty()) break;
      for (GameObject* r : doomed) DestroyNow(r);
    }
    std::erase_if(scenes_, [](auto& s) { return !s->survivesLoads; });
    activeScene_ = nullptr;
    PurgeDestroyed();
  }
  SceneData* scene = NewScene(op.sceneName_);
  if (op.mode_ == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;

  SceneData* savedBuilding = buildingScene_;
  std::vector<GameObject*> savedObjects;
  savedObjects.swap(buildingObjects_);
  buildingScene_ = scene;
  try {
    builders_[op.sceneName_]();
  } catch (const std::exception& e) {
    Log::Error("building scene " + op.sceneName_ + " failed: " + e.what());
  }
  buildingScene_ = savedBuilding;
  std::vector<GameObject*> built;
  built.swap(buildingObjects_);
  buildingObjects_.swap(savedObjects);

  // Mark the hierarchy active, then wake in creation order.
  for (GameObject* go : built) {
    bool parentActive = !go->transform_->parent_ || go->transform_->parent_->gameObject()->activeInHierarchy_;
    go->activeInHierarchy_ = parentActive && go->activeSelf_;
  }
  for (GameObject* go : built)
    if (go->activeInHierarchy_ && !go->destroyed_) Awaken(go);

  op.progress_ = 1;
  op.done_ = true;
  Log::Info("scene loaded: " + op.sceneName_ + (op.mode_ == LoadSceneMode::Single ? " (single)" : " (additive)"));
  Scene handle{scene->handle, scene->name};
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, l] : listeners) {
    try {
      l(handle, op.mode_);
    } catch (const std::exception& e) {
      Log::Error(std::string("exception in scene-loaded listener: ") + e.what());
    }
  }
}

Scene Engine::ActiveScene() const {
  return activeScene_ ? Scene{activeScene_->handle, activeScene_->name} : Scene{};
}

std::vector<Scene> Engine::LoadedScenes() const {
  std::vector<Scene> out;
  for (auto& s : scenes_) out.push_back({s->handle, s->name});
  return out;
}

int Engine::AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener) {
  int id = nextListenerId_++;
  sceneLoadedListeners_.push_back({id, std::move(listener)});
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](auto& p) { return p.first == id; });
}
