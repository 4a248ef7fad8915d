/*
 * Passes one named event to an object's behaviours in turn, checking before each that the object
 * still listens, since an earlier handler may have switched it off or destroyed it.
 */
#include "platform/animation/SendAnimationEvent.h"

#include <exception>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace {
bool Listening(const GameObject* object) { return object->activeInHierarchy() && !object->IsBeingDestroyed(); }
}  // namespace

bool SendAnimationEvent(GameObject* object, const std::string& name) {
  if (!object) return false;
  // Components added by a handler hear from the next event on; indices stay valid if some are added.
  const size_t count = object->components().size();
  // The second bound covers a handler that removes components.
  for (size_t i = 0; i < count && i < object->components().size(); ++i) {
    if (!Listening(object)) return false;
    auto* behaviour = Behaviour::Of(object->components()[i].get());
    if (!behaviour || behaviour->IsBeingDestroyed() || !behaviour->isActiveAndEnabled()) continue;
    Guard::Run([behaviour] { return std::string("exception in OnAnimationEvent of ") + behaviour->TypeName(); },
               [&] { behaviour->OnAnimationEvent(name); });
  }
  // The last handler may have switched the object off too.
  return Listening(object);
}
