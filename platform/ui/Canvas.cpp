/*
 * Registers a canvas with the UISystem while it is enabled, and works out which camera and pixel
 * size it uses. The camera choice feeds both the scale factor and the overlay test.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return 1.0f;
  float w, h;
  // Uses the camera's pixel size, which can differ from the screen's; without a camera, the screen
  // size applies.
  if (renderMode == RenderMode::ScreenSpaceCamera && eventCamera()) {
    w = static_cast<float>(eventCamera()->pixelWidth());
    h = static_cast<float>(eventCamera()->pixelHeight());
  } else {
    w = static_cast<float>(Engine::current().screenWidth);
    h = static_cast<float>(Engine::current().screenHeight);
  }
  return scaler->ScaleFor(w, h);
}

bool Canvas::isOverlay() const {
  // A camera canvas that finds neither worldCamera nor a main camera falls back to overlay
  // drawing.
  return renderMode == RenderMode::ScreenSpaceOverlay || (renderMode == RenderMode::ScreenSpaceCamera && !eventCamera());
}

Camera* Canvas::eventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}
void Canvas::OnEnable() { Engine::current().GetSystem<UISystem>().Add(this); }
void Canvas::OnDisable() { Engine::current().GetSystem<UISystem>().Remove(this); }
