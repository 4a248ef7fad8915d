#pragma once
// Pieces most scenes share: the main camera and an interface canvas that scales with the screen.

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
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
// A picture in the world: a new object at `at` (local to `parent`), scaled evenly, drawn at `order`.
SpriteRenderer* Sprite(const char* name, PicturePtr picture, Vector3 at, float scale, int order,
                       Transform* parent = nullptr);
}  // namespace CommonObjects
