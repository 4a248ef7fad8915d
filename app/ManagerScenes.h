#pragma once
// The game's face over the engine's scene loading: single and additive loads, the name of the
// current main scene, and the registry that keeps at most one overlay scene open.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

class OverlayScene;

class ManagerScenes {
 public:
  // Name of the current main scene: the last loaded in single mode, or the first loaded at all.
  static std::optional<std::string> activeScene;
  static Scene activeSceneObject;
  // Overlays open now, in the order they registered.
  static std::vector<Ref<OverlayScene>> overlays;
  // The overlay scene asked for and not loaded yet: while it loads, other requests are refused.
  static std::optional<std::string> overlayLoading;

  // Empties the overlay list and listens for loaded scenes (once per engine).
  static void Initialize();
  static std::shared_ptr<AsyncOperation> LoadScene(const std::string& scene);
  static void LoadSceneAdditive(const std::string& scene);
  // Opens `scene` as the only overlay; any other open overlay is asked to close. Refused with a
  // warning while that overlay is open or while an overlay requested earlier is still loading.
  static void LoadSceneOverlay(const std::string& scene);
  static void ExitApp();
  // True while an overlay that still exists is open (the back key closes it then).
  static bool AnyOverlayOpen();
  static void RegisterOverlay(OverlayScene* overlay);
  static void UnregisterOverlay(OverlayScene* overlay);

 private:
  static void OnSceneLoaded(Scene scene, LoadSceneMode mode);
};
