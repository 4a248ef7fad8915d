#include "toolkit/screen/ResizeNotice.h"

#include <algorithm>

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
  // By id, since a listener may subscribe or unsubscribe others while it is called: only those
  // still subscribed when their turn comes are called, and ones added meanwhile wait for the next notice.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const Entry& e : listeners_) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end() || !it->owner || !it->listener) continue;
    ResizeCamera listener = it->listener;  // a copy: the call may change the list
    listener();
  }
}
