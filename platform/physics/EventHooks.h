#pragma once
// How the physics world and the pointer router call the event hooks of behaviours: like the engine
// calls its own hooks, only while the behaviour is active and enabled, and an exception is logged
// instead of leaving the frame.

#include <string>
#include <vector>

#include "platform/base/Guard.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace EventHooks {

// The behaviours of an object in component order; a snapshot, since hooks may add components.
inline void AppendBehaviours(const GameObject* go, std::vector<Behaviour*>& out) {
  if (!go) return;
  for (auto& c : go->components())
    if (auto* b = Behaviour::Of(c.get())) out.push_back(b);
}

template <class F>
void Call(Behaviour* b, const char* hook, F&& f) {
  if (!b || !b->isActiveAndEnabled()) return;
  Guard::Run([&] { return std::string("exception in ") + hook + " of " + b->TypeName(); }, [&] { f(b); });
}

// Calls the hook on every behaviour of the list (the list was taken before the first call).
template <class F>
void CallAll(const std::vector<Behaviour*>& behaviours, const char* hook, F&& f) {
  for (Behaviour* b : behaviours) Call(b, hook, f);
}

}  // namespace EventHooks
