/*
 * Gives game code its entry points for creating, finding, cloning and destroying objects, and
 * passes nearly all the work to the current engine. An object keeps its own flags and owns its
 * components. When its active state, parent or components change, it updates itself first and then
 * notifies the engine, unless it is already destroyed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Components go before the object; their Refs read null from here on.
  components_.clear();
  ReleaseLife();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::current().CreateObject(std::move(name), parent, false);
}

// The engine keeps templates in a separate list, so Find and the tag searches don't see them.
GameObject* GameObject::CreateTemplate(std::string name) {
  return Engine::current().CreateObject(std::move(name), nullptr, true);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::current().FindObject(name); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Engine::current().FindObjectsWithTag(tag);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flag is recorded even on a destroyed object, but the engine then gets no call.
  if (!destroyed_) Engine::current().OnActiveChanged(this);
}

int GameObject::sceneHandle() const { return scene_ ? scene_->handle : -1; }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // A component added after destruction was requested shares its object's fate. Owner and mark are
  // set before the engine hears of the component.
  raw->ownerDying_ = destroyRequested_;
  components_.push_back(std::move(c));
  if (!destroyed_) Engine::current().OnComponentAttached(this, raw);
}

void GameObject::OnParentChanged() {
  if (!destroyed_ && !isTemplate_) Engine::current().OnParentChanged(this);
}


void Destroy(Object* object, float delay) {
  // Without an engine the request is dropped, so late calls during shutdown do no harm.
  if (Engine* e = Engine::currentOrNull()) e->RequestDestroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) { Engine::current().MarkSurvivesLoads(object); }

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::current().Clone(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  // The pose is applied once the copy has its parent, replacing whatever placement the cloning
  // gave it. A null copy is passed back untouched.
  GameObject* copy = Engine::current().Clone(original, parent, false);
  if (copy) {
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
  }
  return copy;
}
