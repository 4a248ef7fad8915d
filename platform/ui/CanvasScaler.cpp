/*
 * Turns a canvas's scaling settings and a screen size into one scale factor.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

float CanvasScaler::ScaleFor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  float match = Mathf::Clamp01(matchWidthOrHeight);
  // With an 800x600 reference, a 1600x600 screen at match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(Mathf::LerpUnclamped(logW, logH, match));
}
