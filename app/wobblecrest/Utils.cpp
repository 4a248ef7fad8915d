/*
 * Stateless scene helpers: activity is read from each object's own flag, going up the parents or
 * across direct children, while a layer change goes down a whole subtree.
 */
#include "app/wobblecrest/Utils.h"

#include "platform/core/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Wobblecrest {

bool Utils::CheckActiveHerarchy(const Transform* transform) {
  // A null transform, or one without a parent, skips the loop and counts as active.
  for (const Transform* t = transform; t && t->parent(); t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

Transform* Utils::GetLastActive(const Transform* parent) {
  Transform* last = nullptr;
  if (!parent) return nullptr;
  // No early exit: a later active child replaces an earlier one, so active, active, inactive gives
  // the second.
  for (Transform* c : parent->children())
    if (c->gameObject()->activeSelf()) last = c;
  return last;
}

void Utils::ChangeLayerRecursive(GameObject* object, int layer) {
  if (!object) return;
  object->layer = layer;
  for (Transform* c : object->transform()->children()) ChangeLayerRecursive(c->gameObject(), layer);
}

PicturePtr Utils::GetSubtexture(const Picture& sprite) {
  auto copy = std::make_shared<Picture>(sprite);
  copy->MarkChanged();
  return copy;
}

Vector3 Utils::UI2world(const RectTransform* rt) {
  if (!rt) return {};
  Vector3 screen = rt->worldCenter();
  // A canvas in a camera's view or in the world is laid out in world units already.
  const Canvas* canvas = rt->GetComponentInParent<Canvas>();
  // When no canvas is found, the centre still goes on to the camera as a screen position.
  if (canvas && !canvas->isOverlay()) return screen;
  Camera* camera = Camera::main();
  // Without a main camera the centre comes back unconverted.
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

}  // namespace Wobblecrest
