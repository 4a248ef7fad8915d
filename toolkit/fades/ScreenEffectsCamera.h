#pragma once
// ScreenEffectsCamera: a second camera rendered into a screen-sized picture that the user interface
// shows, kept aligned with the main camera: after each scene load it takes that scene's main camera
// and its orthographic size, and every frame (after the other updates) it moves to its position.

#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/RawImage.h"

class ScreenEffectsCamera : public Behaviour {
  COMPONENT(ScreenEffectsCamera)

 public:
  Ref<RawImage> targetImage;
  Ref<Camera> cam;
  // The render target, made at creation with the screen's size.
  PicturePtr texture;
  Ref<Transform> mainCamera;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void TakeMainCamera();
  int listener_ = 0;
};
