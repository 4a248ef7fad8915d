#pragma once
// Pieces most scenes share: the main camera and an interface canvas that scales with the screen.

#include "platform/base/Math.h"

class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Transform;

namespace CommonObjects {
// The main camera at the origin, showing 10 world units of height.
Camera* MainCamera(Color background);
// A screen overlay canvas laid out for a 1920 x 1080 reference screen.
Canvas* OverlayCanvas(const char* name, int sortingOrder = 0);
// An image stretched over its whole parent.
Image* FullScreenImage(const char* name, Transform* parent, Color color);
// An image of a fixed size at the centre of its parent, moved by `offset`.
Image* CentredImage(const char* name, Transform* parent, Vector2 size, Vector2 offset = {});
}  // namespace CommonObjects
