#pragma once
// A Component is a piece of data or behaviour attached to a GameObject.
// Components are copied by value when their object is cloned; each concrete type declares
// COMPONENT(Type) so the engine can copy it without knowing its type.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class Transform;

#define COMPONENT(Type)                                                      \
 public:                                                                     \
  std::unique_ptr<Component> Clone() const override {                        \
    return std::make_unique<Type>(*this);                                    \
  }                                                                          \
  const char* TypeName() const override { return #Type; }                    \
                                                                             \
 private:

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), isBehaviour_(o.isBehaviour_) {}
  Component& operator=(const Component&) { return *this; }
  ~Component() override = default;

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // True once Destroy has been asked for this component or its object.
  bool IsBeingDestroyed() const { return destroyRequested_ || ownerDying_ || !gameObject_; }
  // True for a Behaviour (Behaviour::Of gives it as one without a dynamic_cast).
  bool isBehaviour() const { return isBehaviour_; }

 protected:
  bool isBehaviour_ = false;  // set by Behaviour's constructor

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool destroyRequested_ = false;
  bool ownerDying_ = false;  // Destroy was asked for the object it belongs to
};
