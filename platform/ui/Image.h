#pragma once
// A picture (or, without one, a solid colour) stretched over the element's rectangle. A filled
// image shows only a fraction of itself, cut from one side (a progress bar).

#include "platform/base/Picture.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
  COMPONENT(Image)

 public:
  PicturePtr sprite;

  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0: the fill grows from the left (or bottom); 1: from the right (or top).
  int fillOrigin = 0;
  float fillAmount = 1;
  // Keep the picture's proportions inside the rectangle (centred).
  bool preserveAspect = false;
  BlendMode blend = BlendMode::Normal;

  // Sizes the rectangle to the picture's pixels.
  void SetNativeSize();

  void Emit(const UIDrawContext& context) const override;
  Vector2 PreferredSize(const Rect& current) const override;
};
