#pragma once
// How large a canvas's units are on the screen. With ScaleWithScreenSize the canvas keeps the
// layout of its reference resolution: the scale follows the screen's width (match 0), its height
// (match 1) or a blend of the two, taken in logarithmic space so that doubling one side and
// halving the other balances out.

#include "platform/base/Math.h"
#include "platform/core/Component.h"

class CanvasScaler final : public Component {
  COMPONENT(CanvasScaler)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                    // ConstantPixelSize
  Vector2 referenceResolution{800, 600};    // ScaleWithScreenSize
  float matchWidthOrHeight = 0;             // 0: width, 1: height

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFor(float screenWidth, float screenHeight) const;
};
