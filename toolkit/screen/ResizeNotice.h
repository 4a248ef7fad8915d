#pragma once
// A list of listeners for the camera-resize notice. Each listener is tied to the object that
// subscribed it: a listener whose object is gone is skipped and dropped, so a behaviour that
// vanished without unsubscribing is never called.

#include <functional>
#include <vector>

#include "platform/core/Ref.h"

class ResizeNotice {
 public:
  using ResizeCamera = std::function<void()>;

  // Returns an id for Remove.
  int Add(const Object* owner, ResizeCamera listener);
  void Remove(int id);
  // Calls every live listener in subscription order (one unsubscribed meanwhile is skipped).
  void Invoke();
  size_t size() const { return listeners_.size(); }

 private:
  struct Entry {
    int id;
    Ref<Object> owner;
    ResizeCamera listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};
