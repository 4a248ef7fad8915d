#include "platform/core/EventList.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"

namespace {
struct Dummy final : Object {};
}  // namespace

void EventList::Invoke() const {
  // Copy first: an action may change the list it belongs to.
  auto entries = entries_;
  for (auto& e : entries) {
    try {
      if (e.untargeted) {
        Dummy d;
        e.operation(d);
      } else if (Object* o = e.target.object()) {
        e.operation(*o);
      }
    } catch (const std::exception& ex) {
      Log::Error(std::string("event action failed: ") + ex.what());
    }
  }
}
