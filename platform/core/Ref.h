#pragma once
// Ref<T>: a weak handle to an Object. It reads as null once the target is destroyed.
//
// Refs take part in cloning: while the engine copies a tree of objects, every Ref that is
// copy-constructed registers itself, and afterwards each one that pointed inside the copied
// tree is pointed at the copy's own object. Refs to objects outside the tree keep their target.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

class RefBase;

namespace detail {
// Collects the Refs copied while a tree is being cloned (see Instantiate).
class RefCollector {
 public:
  virtual ~RefCollector() = default;
  virtual void Add(RefBase* ref) = 0;
  virtual void Remove(RefBase* ref) = 0;
  static RefCollector*& Current();
};
}  // namespace detail

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : life_(o ? o->life() : nullptr) {}
  RefBase(const RefBase& o) : life_(o.life_) {
    if (auto* c = detail::RefCollector::Current()) c->Add(this);
  }
  RefBase& operator=(const RefBase& o) {
    life_ = o.life_;
    return *this;
  }
  RefBase(RefBase&& o) noexcept : life_(std::move(o.life_)) {
    if (auto* c = detail::RefCollector::Current()) c->Add(this);
  }
  RefBase& operator=(RefBase&& o) noexcept {
    life_ = std::move(o.life_);
    return *this;
  }
  ~RefBase() {
    if (auto* c = detail::RefCollector::Current()) c->Remove(this);
  }

  Object* object() const { return life_ ? life_->object : nullptr; }
  // Points this handle at another object (used by the cloner's remap).
  void Retarget(const Object* o) { life_ = o ? o->life() : nullptr; }

 protected:
  std::shared_ptr<detail::ObjectLife> life_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* t) : RefBase(static_cast<const Object*>(t)) {}
  Ref(const T& t) : RefBase(static_cast<const Object*>(&t)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(o.get()) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
};
