#pragma once
// ScreenResolution sets the main camera's orthographic size from the screen's aspect when it is
// created, so that a scene fits any window from 9:21 portrait to 21:9:
//
// - the design height (2 x _designHalfHeight, 7.5 world units by default) is always visible, and on
//   screens narrower than the design the view grows until the design width (2 x _designHalfWidth,
//   13.32 units) fits;
// - the play area (everything that is touched or must be seen, _playArea half extents around the
//   camera's centre) fits with a margin of 5 % of the screen's short side on every side, so that no
//   touch area lies in the corners a phone rounds or under its notch.
//
//   16:9 and wider: 3.75    16:10: 4.1625    3:2: 4.44    4:3: 5.03    9:16: 12.25    9:21: 16.07
//
// What the larger views show beyond the design area is the scene's to fill (its backgrounds reach
// past the design area in their own style).
//
// Listeners of OnResizeCamera (PositionRelativeToDeviceBounds, ScreenResizeListener) are told of
// a resize only in a development run (developmentRun); in the game they act at their own creation.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Ref.h"
#include "toolkit/screen/ResizeNotice.h"

class ScreenResolution : public Behaviour {
  COMPONENT(ScreenResolution)

 public:
  static constexpr float kDesignHalfHeight = 3.75f;
  static constexpr float kDesignAspect = 1.776f;
  // The play area kept clear of the edges: the bath's buttons, showers and products.
  static constexpr Vector2 kPlayArea{6.2f, 3.375f};
  // The margin kept between the play area and the window's edges, as a share of the short side.
  static constexpr float kEdgeMargin = 0.05f;

  ScreenResolution() { receivesUpdates_ = false; }

  Ref<Camera> _currentCamera;
  float _oldAspectRatio = 0;
  float _designHalfHeight = kDesignHalfHeight;
  float _designHalfWidth = kDesignHalfHeight * kDesignAspect;
  Vector2 _playArea = kPlayArea;

  static ResizeNotice OnResizeCamera;
  // True in development runs only: then each resize also raises OnResizeCamera.
  static bool developmentRun;

  // The orthographic size that fits the design area and the play area on a screen of this aspect.
  static float OrthographicSizeFor(float aspect, float designHalfHeight = kDesignHalfHeight,
                                   float designHalfWidth = kDesignHalfHeight * kDesignAspect, Vector2 playArea = kPlayArea);

  void Awake() override;
  // Sets the camera's size from its aspect now.
  void Resize();
};
