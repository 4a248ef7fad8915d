/*
 * Fits the camera's orthographic size to its aspect. Resize sets the size before it raises the
 * notice, because listeners read it from the camera.
 */
#include "toolkit/screen/ScreenResolution.h"

#include <algorithm>

ResizeNotice ScreenResolution::OnResizeCamera;
bool ScreenResolution::developmentRun = false;

float ScreenResolution::OrthographicSizeFor(float aspect) {
  float size = kDesignHalfHeight;
  const float designHalfWidth = kDesignHalfHeight * kDesignAspect;
  // At 4:3 the half width would be 5, below 6.66, so the size becomes 6.66 / 1.333 = 4.995, capped
  // to 4.8.
  if (aspect > 0 && kDesignHalfHeight * aspect < designHalfWidth)
    size = std::min(designHalfWidth / aspect, kMaxOrthographicSize);
  return size;
}

void ScreenResolution::Awake() {
  _currentCamera = Camera::main();
  if (_currentCamera) _oldAspectRatio = _currentCamera->aspect();
  Resize();
}

void ScreenResolution::Resize() {
  if (!_currentCamera) return;
  _currentCamera->orthographicSize = OrthographicSizeFor(_currentCamera->aspect());
  if (developmentRun) OnResizeCamera.Invoke();
}
