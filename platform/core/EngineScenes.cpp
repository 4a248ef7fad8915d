#include "platform/core/Engine.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/base/MakeQueue.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Hierarchy.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Scenes

SceneData* Engine::NewScene(std::string name) {
  auto s = std::make_unique<SceneData>();
  s->handle = nextSceneHandle_++;
  s->name = std::move(name);
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

SceneData* Engine::SceneForNewObject() {
  // The scene being built comes before the active one, so that an additive load doesn't drop its
  // objects into the scene already running.
  if (buildingScene_) return buildingScene_;
  if (!activeScene_) activeScene_ = NewScene("Untitled");
  return activeScene_;
}

void Engine::RegisterScene(const std::string& name, SceneManager::Builder builder) {
  builders_[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->mode_ = mode;
  op->requestFrame_ = clock_.frameCount;
  if (!builders_.count(name)) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build or does not exist");
    // A failed request is not queued, so no later frame picks it up.
    op->failed_ = true;
    return op;
  }
  loads_.push_back(op);
  return op;
}

void Engine::ProcessSceneLoads() {
  // Walk a copy: builders, Awake hooks and listeners run inside this loop and may request further
  // loads, which would grow loads_ under it.
  auto loads = loads_;
  for (auto& op : loads) {
    if (op->done_) continue;
    if (op->progress_ < 0.9f) {
      // A load takes at least until the next frame: one requested during frame 10 is passed over
      // at the end of frame 10 and can activate at the end of frame 11.
      if (clock_.frameCount <= op->requestFrame_) continue;
      op->progress_ = 0.9f;  // loaded; waiting for activation
    }
    if (op->allowSceneActivation) ActivateScene(*op);
  }
  std::erase_if(loads_, [](auto& op) { return op->done_; });
}

void Engine::ActivateScene(AsyncOperation& op) {
  if (op.mode_ == LoadSceneMode::Single) {
    // Everything goes but the objects marked to survive. OnDestroy may create objects in a
    // scene that is going, so sweep until those scenes are empty before freeing them.
    for (int pass = 0; pass < 64; ++pass) {
      std::vector<GameObject*> doomed;
      for (auto& s : scenes_)
        if (!s->survivesLoads) doomed.insert(doomed.end(), s->roots.begin(), s->roots.end());
      if (doomed.empty()) break;
      for (GameObject* r : doomed) DestroyNow(r);
    }
    std::erase_if(scenes_, [](auto& s) { return !s->survivesLoads; });
    activeScene_ = nullptr;
    PurgeDestroyed();
  }
  SceneData* scene = NewScene(op.sceneName_);
  if (op.mode_ == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;

  SceneData* savedBuilding = buildingScene_;
  std::vector<GameObject*> savedObjects;
  savedObjects.swap(buildingObjects_);
  buildingScene_ = scene;
  // What the scene's objects hold and wait to be made is made next, ahead of the rest (MakeQueue).
  MakeQueue::LaneScope soon(MakeQueue::Lane::Soon);
  // Whatever the builder throws, what it made stays and wakes, and the scene is built no further.
  Guard::Run([&] { return "building scene " + op.sceneName_ + " failed"; }, [&] { builders_[op.sceneName_](); });
  buildingScene_ = savedBuilding;
  std::vector<GameObject*> built;
  built.swap(buildingObjects_);
  buildingObjects_.swap(savedObjects);

  // Mark the hierarchy active, then wake in creation order.
  for (GameObject* go : built) {
    bool parentActive = !go->transform_->parent_ || go->transform_->parent_->gameObject()->activeInHierarchy_;
    go->activeInHierarchy_ = parentActive && go->activeSelf_;
  }
  for (GameObject* go : built)
    if (go->activeInHierarchy_ && !go->destroyed_) Awaken(go);

  op.progress_ = 1;
  op.done_ = true;
  Log::Info("scene loaded: " + op.sceneName_ + (op.mode_ == LoadSceneMode::Single ? " (single)" : " (additive)"));
  Scene handle{scene->handle, scene->name};
  auto listeners = sceneLoadedListeners_;
  for (auto& entry : listeners) {
    auto& listener = entry.second;  // a name of its own: clang 14 cannot capture a structured binding
    Guard::Run("exception in scene-loaded listener", [&] { listener(handle, op.mode_); });
  }
}

Scene Engine::ActiveScene() const {
  return activeScene_ ? Scene{activeScene_->handle, activeScene_->name} : Scene{};
}

std::vector<Scene> Engine::LoadedScenes() const {
  std::vector<Scene> out;
  for (auto& s : scenes_) out.push_back({s->handle, s->name});
  return out;
}

int Engine::AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener) {
  int id = nextListenerId_++;
  sceneLoadedListeners_.push_back({id, std::move(listener)});
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](auto& p) { return p.first == id; });
}
