/*
 * Converts view fractions to world positions once, in Start, so later camera changes do not move
 * the walls. Without a main camera they stay where the scene put them, and an unset wall is
 * skipped.
 */
#include "toolkit/motion/AdaptedBounceColliders.h"

#include "platform/core/Transform.h"

namespace {
void PlaceAt(const Ref<GameObject>& wall, const Camera& cam, float viewX, float viewY) {
  // Depth 0 in view space: the camera's own plane.
  if (wall) wall->transform()->SetPosition(cam.ViewportToWorldPoint({viewX, viewY, 0}));
}

void ShowUnless(const Ref<GameObject>& wall, bool removed) {
  if (wall) wall->SetActive(!removed);
}
}  // namespace

void AdaptedBounceColliders::Start() {
  _cam = Camera::main();
  if (!_cam) return;
  PlaceAt(_bouncingLeft, *_cam, _left, 0.5f);
  PlaceAt(_bouncingRight, *_cam, _right, 0.5f);
  PlaceAt(_bouncingUp, *_cam, 0.5f, _up);
  PlaceAt(_bouncingDown, *_cam, 0.5f, _down);
}

// The flags mean removed: (true, false, false, false) hides the upper wall and shows the other
// three.
void AdaptedBounceColliders::UnlockWalls(bool up, bool down, bool left, bool right) {
  ShowUnless(_bouncingUp, up);
  ShowUnless(_bouncingDown, down);
  ShowUnless(_bouncingLeft, left);
  ShowUnless(_bouncingRight, right);
}
