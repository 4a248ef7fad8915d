#include "toolkit/screen/ResizeNotice.h"

int ResizeNotice::Add(const Object* owner, ResizeCamera listener) {
  int id = nextId_++;
  listeners_.push_back({id, Ref<Object>(owner), std::move(listener)});
  return id;
}

void ResizeNotice::Remove(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void ResizeNotice::Invoke() {
  std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
  // A copy: a listener may subscribe or unsubscribe while it is called.
  auto listeners = listeners_;
  for (auto& e : listeners)
    if (e.owner && e.listener) e.listener();
}
