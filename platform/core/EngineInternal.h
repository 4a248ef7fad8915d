#pragma once
// Helpers shared by the engine's own source files (not for game code).

#include <string>

#include "platform/base/Guard.h"
#include "platform/core/Behaviour.h"

namespace engine_detail {

// Runs a hook of a component; whatever it throws is logged ("exception in Update of Type: what")
// and goes no further.
template <class F>
void Guarded(const char* hook, const Component* c, F&& f) {
  Guard::Run([&] { return std::string("exception in ") + hook + " of " + c->TypeName(); }, std::forward<F>(f));
}

inline bool Alive(const Behaviour* b) { return b && !b->IsBeingDestroyed(); }

}  // namespace engine_detail
