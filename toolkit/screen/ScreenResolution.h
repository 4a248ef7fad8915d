#pragma once
// ScreenResolution sets the main camera's orthographic size from the screen's aspect when it is
// created: the design height of 7.5 world units is always visible, and on screens narrower than
// 1.776:1 the view grows until the design width of 13.32 units fits, up to a size of 4.8.
//
//   16:9 and wider: 3.75    16:10: 4.1625    3:2: 4.44    4:3: 4.8 (a little width is cut)
//
// Listeners of OnResizeCamera (PositionRelativeToDeviceBounds, ScreenResizeListener) are told of
// a resize only in a development run (developmentRun); in the game they act at their own creation.

#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Ref.h"
#include "toolkit/screen/ResizeNotice.h"

class ScreenResolution : public Behaviour {
  COMPONENT(ScreenResolution)

 public:
  static constexpr float kDesignHalfHeight = 3.75f;
  static constexpr float kDesignAspect = 1.776f;
  static constexpr float kMaxOrthographicSize = 4.8f;

  ScreenResolution() { receivesUpdates_ = false; }

  Ref<Camera> _currentCamera;
  float _oldAspectRatio = 0;

  static ResizeNotice OnResizeCamera;
  // True in development runs only: then each resize also raises OnResizeCamera.
  static bool developmentRun;

  // The orthographic size that fits the design area on a screen of this aspect.
  static float OrthographicSizeFor(float aspect);

  void Awake() override;
  // Sets the camera's size from its aspect now.
  void Resize();
};
