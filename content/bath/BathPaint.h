#pragma once
// What the bath's pictures share: the plum outline with the kit's soft shadow, a turn about a point,
// one picture slot per bath colour, and the finished picture. Internal to content/bath.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "bath/BathItemColor.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/PictureTransform.h"
#include "content/kit/picture/Shape.h"

namespace BathPaint {
inline PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100,
                         Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}

// A turn by `degrees` about a point.
inline PictureTransform TurnAbout(float degrees, Vector2 around) {
  return PictureTransform::Translation(around) * PictureTransform::Rotation(degrees) *
         PictureTransform::Translation({-around.x, -around.y});
}

inline const ::Shadow kSoft{{0, 6}, 12, Color(0.15f, 0.05f, 0.25f, 0.22f)};

inline Style Outlined(Paint fill, float width = 6, bool shadow = true) {
  return {.fill = fill, .outline = Palette::Ink, .outlineWidth = width, .shadow = shadow ? std::optional(kSoft) : std::nullopt};
}

// A picture per bath colour: the slot of a colour in a cache of slots (the colour table may grow
// while the game runs, and makers may run on any thread).
inline PicturePtr& ColourSlot(std::map<BathItemColor, PicturePtr>& slots, BathItemColor colour) {
  static std::mutex guard;
  std::lock_guard<std::mutex> lock(guard);
  return slots[colour];
}
}  // namespace BathPaint
