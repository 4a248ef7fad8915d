#include "app/ManagerScenes.h"

#include <algorithm>

#include "app/OverlayScene.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

std::optional<std::string> ManagerScenes::activeScene;
Scene ManagerScenes::activeSceneObject;
std::vector<Ref<OverlayScene>> ManagerScenes::overlays;
std::optional<std::string> ManagerScenes::overlayLoading;

namespace {
// Our listener's id, kept by the engine it was given to: a new engine (a new run, or a test) starts
// without one, even when it is built where an earlier engine stood.
struct SceneListenerSlot : EngineSystem {
  int id = 0;
};
}  // namespace

void ManagerScenes::Initialize() {
  overlays.clear();
  overlayLoading.reset();
  activeScene.reset();
  activeSceneObject = {};
  Engine& engine = Engine::current();
  auto& slot = engine.GetSystem<SceneListenerSlot>();
  if (slot.id) engine.RemoveSceneLoadedListener(slot.id);
  slot.id = engine.AddSceneLoadedListener(&ManagerScenes::OnSceneLoaded);
}

std::shared_ptr<AsyncOperation> ManagerScenes::LoadScene(const std::string& scene) {
  return SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
}

void ManagerScenes::LoadSceneAdditive(const std::string& scene) {
  SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
}

void ManagerScenes::LoadSceneOverlay(const std::string& scene) {
  std::erase_if(overlays, [](const Ref<OverlayScene>& o) { return !o; });
  // Two requests in one frame: the first is loading and not registered yet, the second must wait
  // for it rather than open a second overlay on top.
  if (overlayLoading) {
    Log::Warning("Some overlay is already open");
    return;
  }
  if (!overlays.empty()) {
    Log::Warning("Some overlay is already open");
    for (auto& o : overlays)
      if (o->sceneName == scene) return;
    // Closing runs over the next frames; the list changes only when each exit animation ends.
    auto open = overlays;
    for (auto& o : open)
      if (o) o->CloseOverlay();
  }
  Log::Warning("Loading overlay");
  // A name the build lacks never loads (the engine reports it): it must not block later overlays.
  if (SceneManager::IsRegistered(scene)) overlayLoading = scene;
  LoadSceneAdditive(scene);
}

void ManagerScenes::ExitApp() { Application::Quit(); }

bool ManagerScenes::AnyOverlayOpen() {
  return std::any_of(overlays.begin(), overlays.end(), [](const Ref<OverlayScene>& o) { return static_cast<bool>(o); });
}

void ManagerScenes::RegisterOverlay(OverlayScene* overlay) { overlays.push_back(Ref<OverlayScene>(overlay)); }

void ManagerScenes::UnregisterOverlay(OverlayScene* overlay) {
  auto it = std::find_if(overlays.begin(), overlays.end(), [overlay](auto& o) { return o.get() == overlay; });
  if (it != overlays.end()) overlays.erase(it);
}

void ManagerScenes::OnSceneLoaded(Scene scene, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Additive && overlayLoading == scene.name) overlayLoading.reset();
  if (!activeScene || mode == LoadSceneMode::Single) {
    activeScene = scene.name;
    activeSceneObject = scene;
  }
}
