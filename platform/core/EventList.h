#pragma once
// A list of actions bound in scene data: each entry is a target object and an operation on it.
// Cloning an object tree points entries whose target is inside the tree at the copy's objects.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

class EventList {
 public:
  struct Entry {
    Ref<Object> target;
    std::function<void(Object&)> operation;
  };

  // Binds a member operation of the target's type: events.Add(button, &Button::Squash).
  template <class T, class Method>
  void Add(T* target, Method method) {
    entries_.push_back({Ref<Object>(static_cast<Object*>(target)),
                        [method](Object& o) { (static_cast<T&>(o).*method)(); }});
  }
  // Binds any operation on the target.
  template <class T>
  void Add(T* target, std::function<void(T&)> op) {
    entries_.push_back({Ref<Object>(static_cast<Object*>(target)),
                        [op = std::move(op)](Object& o) { op(static_cast<T&>(o)); }});
  }
  // An action with no target object.
  void Add(std::function<void()> action) {
    entries_.push_back({Ref<Object>(), [a = std::move(action)](Object&) { a(); }});
    entries_.back().untargeted = true;
  }
  // Runs every entry in order; entries whose target is gone are skipped.
  void Invoke() const;
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const auto& entries() const { return entries_; }

 private:
  struct StoredEntry : Entry {
    bool untargeted = false;
  };
  std::vector<StoredEntry> entries_;
};
