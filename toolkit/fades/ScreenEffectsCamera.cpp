/*
 * Awake connects the camera to the picture and the picture to the UI image. OnEnable and OnDisable
 * add and remove the scene listener that picks the main camera LateUpdate follows.
 */
#include "toolkit/fades/ScreenEffectsCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"

void ScreenEffectsCamera::Awake() {
  texture = std::make_shared<Picture>(Screen::width(), Screen::height());
  if (cam) {
    cam->SetEnabled(true);
    cam->targetPicture = texture;
  }
  if (targetImage) {
    targetImage->texture = texture;
    targetImage->color = Color::white();
  }
}

void ScreenEffectsCamera::OnEnable() {
  // The callback holds a Ref and tests it, so a call after this object has gone does nothing.
  listener_ = SceneManager::AddSceneLoadedListener([self = Ref<ScreenEffectsCamera>(this)](Scene, LoadSceneMode) {
    if (self) self->TakeMainCamera();
  });
}

void ScreenEffectsCamera::OnDisable() {
  SceneManager::RemoveSceneLoadedListener(listener_);
  listener_ = 0;
}

void ScreenEffectsCamera::TakeMainCamera() {
  Camera* main = Camera::main();
  if (!main) return;
  mainCamera = main->transform();
  // The size is copied here only, so a later zoom of the main camera is not followed.
  if (cam) cam->orthographicSize = main->orthographicSize;
}

void ScreenEffectsCamera::LateUpdate() {
  if (mainCamera) transform()->SetPosition(mainCamera->position());
}
