#pragma once
// Base of everything that lives in the scene graph (objects and their components).
// Every Object carries a small shared life record; Ref<T> reads through it, so a handle
// reads as null once its target has been destroyed.

#include <memory>
#include <string>

class Object;

namespace detail {
struct ObjectLife {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  // Copies make a new identity: the copy has its own life record.
  Object(const Object&);
  Object& operator=(const Object&);

  const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

 protected:
  // Called by the engine when the object is finally destroyed: every Ref to it reads null from now on.
  void ReleaseLife();

 private:
  std::shared_ptr<detail::ObjectLife> life_;
};
