#pragma once
// A GameObject: a named node of the scene graph with its Transform and components.
// Objects are owned by the engine; game code holds Ref<GameObject> or Ref<Component>.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Behaviour;
class Engine;
struct SceneData;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates an object in the scene being built, else in the active scene; under parent when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Creates the root of a template: an object tree kept outside every scene, never awake,
  // copied with Instantiate. Its children are made with Create(name, templateRoot->transform()).
  static GameObject* CreateTemplate(std::string name);
  // The first active object of that name in the loaded scenes (creation order), or null.
  static GameObject* Find(std::string_view name);
  // Every active object with that tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindWithTag(std::string_view tag);

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }
  bool CompareTag(std::string_view t) const { return tag == t; }
  int sceneHandle() const;
  // True once Destroy has been asked (the object lives on until the end of the frame).
  bool IsBeingDestroyed() const { return destroyRequested_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    return out;
  }
  // Searches this object and then its descendants depth first, skipping inactive objects unless asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Searches this object and then its ancestors.
  template <class T> T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Hierarchy;  // the only writer of scene_ (and of the tree links)
  GameObject();

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void OnParentChanged();
  void UpdateActiveInHierarchy();

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  SceneData* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyRequested_ = false;  // marked: the end of this frame destroys it
  bool destroyAsked_ = false;      // Destroy was asked for this object itself (not a parent)
  bool destroyed_ = false;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

// Destroys an object (with its children) or a component at the end of the frame,
// or at the end of the first frame at least `delay` seconds of game time later.
void Destroy(Object* object, float delay = 0);
inline void Destroy(GameObject* o, float delay = 0) { Destroy(static_cast<Object*>(o), delay); }
// Keeps an object's root alive across single-mode scene loads.
void DontDestroyOnLoad(GameObject* object);

// Deep copy of an object tree (see Engine::Clone). The copy's root is named "<name>(Clone)".
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's component of the same place.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false) {
  if (!component) return nullptr;
  const GameObject* go = component->gameObject();
  size_t index = 0;
  for (; index < go->components().size(); ++index)
    if (go->components()[index].get() == component) break;
  GameObject* copy = Instantiate(go, parent, worldPositionStays);
  return copy && index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}
template <class T>
T* Instantiate(const T* component, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  T* copy = Instantiate(component, parent, false);
  if (copy) {
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
  }
  return copy;
}
