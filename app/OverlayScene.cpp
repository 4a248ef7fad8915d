#include "app/OverlayScene.h"

#include "app/ManagerScenes.h"
#include "platform/core/GameObject.h"

Routine OverlayScene::InAnimation() { co_await NextFrame(); }
Routine OverlayScene::OutAnimation() { co_await NextFrame(); }

void OverlayScene::Awake() {
  ManagerScenes::RegisterOverlay(this);
  StartRoutine(Opening());
}

void OverlayScene::OpenOverlay() { StartRoutine(InAnimation()); }

void OverlayScene::CloseOverlay() { StartRoutine(Closing()); }

Routine OverlayScene::Opening() { co_await InAnimation(); }

Routine OverlayScene::Closing() {
  co_await OutAnimation();
  ManagerScenes::UnregisterOverlay(this);
  // The overlay's whole tree goes, wherever in it this behaviour sits: its panel, its tint and
  // everything else its scene put under the same root.
  Destroy(transform()->root()->gameObject());
}
