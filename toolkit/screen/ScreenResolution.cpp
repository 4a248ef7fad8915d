#include "toolkit/screen/ScreenResolution.h"

#include <algorithm>

ResizeNotice ScreenResolution::OnResizeCamera;
bool ScreenResolution::developmentRun = false;

float ScreenResolution::OrthographicSizeFor(float aspect, float designHalfHeight, float designHalfWidth, Vector2 playArea) {
  float size = designHalfHeight;
  if (!(aspect > 0)) return size;
  // The design width.
  if (designHalfHeight * aspect < designHalfWidth) size = designHalfWidth / aspect;
  // The play area with the margin: with the short side 2 x size x min(aspect, 1), a margin of
  // kEdgeMargin of it is size x m, m = 2 x kEdgeMargin x min(aspect, 1), on each side.
  const float m = 2 * kEdgeMargin * std::min(aspect, 1.0f);
  size = std::max(size, playArea.y / (1 - m));
  if (aspect > m) size = std::max(size, playArea.x / (aspect - m));
  return size;
}

void ScreenResolution::Awake() {
  _currentCamera = Camera::main();
  if (_currentCamera) _oldAspectRatio = _currentCamera->aspect();
  Resize();
}

void ScreenResolution::Resize() {
  if (!_currentCamera) return;
  _currentCamera->orthographicSize = OrthographicSizeFor(_currentCamera->aspect(), _designHalfHeight, _designHalfWidth, _playArea);
  if (developmentRun) OnResizeCamera.Invoke();
}
