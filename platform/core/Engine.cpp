#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

// The engine's parts live in files of their own: EngineFrame.cpp (the frame loop),
// EngineObjects.cpp (creating and finding objects), EngineActivation.cpp (waking, enabling,
// activating), EngineDestruction.cpp, EngineCloning.cpp, EngineRoutines.cpp, EngineScenes.cpp;
// the tree links are written by Hierarchy alone.

namespace {
Engine*& CurrentEngine() {
  static Engine* engine = nullptr;
  return engine;
}
}  // namespace

Engine::Engine() {
  previous_ = CurrentEngine();
  CurrentEngine() = this;
}

Engine::~Engine() {
  // Routines first: their frames may hold handles to objects. Latest first, so a nested routine
  // goes before the routine awaiting it.
  for (auto it = routines_.rbegin(); it != routines_.rend(); ++it) {
    RoutineState& r = **it;
    r.done = true;
    if (r.coroutine) r.coroutine.destroy();
    r.coroutine = {};
  }
  routines_.clear();
  for (auto& r : externalRoutines_) r->done = true;
  externalRoutines_.clear();
  // Objects go without calling their hooks; every Ref to them reads null afterwards.
  for (auto& go : objects_) go->destroyed_ = true;
  objects_.clear();
  templates_.clear();
  systems_.clear();
  if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine& Engine::current() {
  assert(CurrentEngine() && "no engine");
  return *CurrentEngine();
}
Engine* Engine::currentOrNull() { return CurrentEngine(); }

// ---------------------------------------------------------------------------------------------
// Systems

void Engine::SortSystems() {
  orderedSystems_.clear();
  for (auto& [type, sys] : systems_) orderedSystems_.push_back(sys.get());
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
  systemOrderDirty_ = false;
}
