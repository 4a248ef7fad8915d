/*
 * Polls the input each frame and passes releases on to the shared effects or the count-down,
 * skipping a release whose target is missing.
 */
#include "content/scenes/ControllerBorrar.h"

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "toolkit/fades/ProgressEffects.h"

void ControllerBorrar::Update() {
  if (Input::GetMouseButtonUp(0)) {
    Camera* camera = Camera::main();
    if (camera && ProgressEffects::Instance) {
      Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
      // Drops the camera's depth so the burst lies in the z = 0 plane.
      world.z = 0;
      ProgressEffects::Instance->WinParticlesBurst(world, true);
    }
  }
  if (Input::GetKeyUp(KeyCode::G) && ProgressEffects::Instance) ProgressEffects::Instance->WrongOverlayFlash(true);
  if (Input::GetKeyUp(KeyCode::C) && countDown) countDown->StartCountDown();
}
