#include "platform/core/EventList.h"

#include "platform/base/Guard.h"

namespace {
struct Dummy final : Object {};
}  // namespace

void EventList::Invoke() const {
  // Copy first: an action may change the list it belongs to.
  auto entries = entries_;
  for (auto& e : entries) {
    Guard::Run("event action failed", [&] {
      if (e.untargeted) {
        Dummy d;
        e.operation(d);
      } else if (Object* o = e.target.object()) {
        e.operation(*o);
      }
    });
  }
}
