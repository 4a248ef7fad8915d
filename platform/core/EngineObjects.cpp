/*
 * Creates game objects and files them into the engine's lists, then answers lookups over those
 * lists. Live objects go to objects_ and templates to templates_; the object searches walk only
 * objects_, so they never return a template. While a scene is being built, new objects are also
 * queued in buildingObjects_ and held inactive until ActivateScene wakes them. Objects meant to
 * outlast scene loads are moved to a scene of their own.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Hierarchy.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Engine::CreateObject(std::string name, Transform* parent, bool asTemplate) {
  std::unique_ptr<GameObject> go(new GameObject());
  go->name = std::move(name);
  auto t = std::make_unique<Transform>();
  // The transform is wired by hand rather than through AttachComponent, so it is always the first
  // component and the engine gets no attach call for it.
  go->transform_ = t.get();
  t->gameObject_ = go.get();
  go->components_.push_back(std::move(t));
  GameObject* raw = go.get();

  // A child of a template is a template too, whatever the caller passed.
  bool parentIsTemplate = parent && parent->gameObject()->isTemplate_;
  if (asTemplate || parentIsTemplate) {
    raw->isTemplate_ = true;
    templates_.push_back(std::move(go));
    if (parent) Hierarchy::Attach(raw, parent, nullptr);
    return raw;
  }
  objects_.push_back(std::move(go));
  Hierarchy::Attach(raw, parent, parent ? nullptr : SceneForNewObject());
  raw->activeInHierarchy_ = !parent || parent->gameObject()->activeInHierarchy_;
  if (parent) RefreshDestroyMarks(raw);  // made under a doomed object, it goes with it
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

// A camera tagged MainCamera wins at once; otherwise the first active one in list order is used.
// Cameras that draw into a picture don't count.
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

int Engine::RootIndex(const GameObject* go) const { return Hierarchy::SiblingIndex(go); }

void Engine::SetRootIndex(GameObject* go, int index) { Hierarchy::SetSiblingIndex(go, index); }

void Engine::MarkSurvivesLoads(GameObject* go) {
  if (!go || go->isTemplate_) return;
  // The whole tree moves, even when the call names a child deep inside it.
  GameObject* root = go->transform_->root()->gameObject();
  if (!survivorScene_) {
    survivorScene_ = NewScene("DontDestroyOnLoad");
    survivorScene_->survivesLoads = true;
  }
  if (root->scene_ == survivorScene_) return;
  Hierarchy::MoveToScene(root, survivorScene_);
}
