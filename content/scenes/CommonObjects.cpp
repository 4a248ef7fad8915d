/*
 * Builds ready-made objects for scene code: each function creates a GameObject, adds and sets up
 * its components, and returns the one callers go on adjusting. The images are meant for a parent
 * under a canvas such as OverlayCanvas() makes, while Sprite() places its picture in the world.
 */
#include "content/scenes/CommonObjects.h"

#include "content/art/BrandArt.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace CommonObjects {

Camera* MainCamera(Color background) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  // Set back along z so that objects at z = 0 lie in front of the camera.
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = go->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = background;
  return camera;
}

Canvas* OverlayCanvas(const char* name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  // Matches height only: a 720-pixel-high screen scales by 720 / 1080 = 2/3 whatever its width.
  scaler->matchWidthOrHeight = 1;
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Image* FullScreenImage(const char* name, Transform* parent, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  // With the anchors at the parent's corners, a zero size delta means exactly the parent's size.
  rt->sizeDelta = {0, 0};
  auto* image = go->AddComponent<Image>();
  image->sprite = BrandArt::WhitePixel();
  image->color = color;
  return image;
}

Image* CentredImage(const char* name, Transform* parent, Vector2 size, Vector2 offset) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = offset;
  auto* image = go->AddComponent<Image>();
  // Lets touches pass through; a caller making a button must switch this back on, as the finish
  // screen does for its close button.
  image->raycastTarget = false;
  return image;
}

SpriteRenderer* Sprite(const char* name, PicturePtr picture, Vector3 at, float scale, int order, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = std::move(picture);
  sprite->sortingOrder = order;
  return sprite;
}

}  // namespace CommonObjects
