#pragma once
// Helpers shared by the engine's own source files (not for game code).

#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Behaviour.h"

namespace engine_detail {

// Runs an engine call into game code; an exception is logged and goes no further.
template <class F>
void Guarded(const char* hook, const Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("exception in ") + hook + " of " + c->TypeName() + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("exception in ") + hook + " of " + c->TypeName());
  }
}

inline bool Alive(const Behaviour* b) { return b && !b->IsBeingDestroyed(); }

}  // namespace engine_detail
