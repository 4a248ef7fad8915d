#pragma once
// Any picture shown over the element's rectangle, such as the picture a second camera renders
// into; uvRect picks the part of the picture shown (0..1, v = 0 the bottom row).

#include "platform/base/Picture.h"
#include "platform/ui/Graphic.h"

class RawImage : public Graphic {
  COMPONENT(RawImage)

 public:
  PicturePtr texture;
  Rect uvRect{0, 0, 1, 1};
  BlendMode blend = BlendMode::Normal;

  void Emit(const UIDrawContext& context) const override;
};
