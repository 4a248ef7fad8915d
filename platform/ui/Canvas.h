#pragma once
// The root of an interface tree. Its RectTransform (added when missing) is sized by the system:
//
//   ScreenSpaceOverlay  the whole screen, in screen pixels divided by the scale factor; drawn on
//                       top of every camera's picture, in screen pixels (origin bottom left).
//   ScreenSpaceCamera   the same rectangle, placed planeDistance in front of a camera and scaled
//                       so that it fills that camera's view; drawn in the world with that camera.
//   WorldSpace          the RectTransform's own size at the Canvas's transform, in the world.
//
// Canvases in the world sort as one unit by sortingLayer, sortingOrder and depth; overlay
// canvases draw in increasing sortingOrder. Inside a canvas, elements draw in hierarchy order
// (parents before children, siblings in order). A Canvas below another Canvas is part of it.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;
class RectTransform;

class Canvas : public Behaviour {
  COMPONENT(Canvas)

 public:
  Canvas() { receivesUpdates_ = false; }

  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera a ScreenSpaceCamera canvas fills and through which pointer positions reach a world
  // canvas; null: the main camera.
  Ref<Camera> worldCamera;
  float planeDistance = 10;
  int sortingLayer = 0;
  int sortingOrder = 0;

  // Screen pixels per canvas unit (from a CanvasScaler on the same object, else 1).
  float scaleFactor() const;
  // Draws in screen pixels (overlay), rather than in the world.
  bool isOverlay() const;
  // The camera it uses (null for an overlay canvas, or when there is no camera at all).
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
