/*
 * Stretches the part of the texture picked by uvRect over the element's whole rectangle.
 */
#include "platform/ui/RawImage.h"

void RawImage::Emit(const UIDrawContext& c) const {
  const Rect& u = uvRect;
  const Vector2 uv[4] = {{u.xMin(), u.yMin()}, {u.xMax(), u.yMin()}, {u.xMax(), u.yMax()}, {u.xMin(), u.yMax()}};
  AddQuad(c, c.rect, uv, texture && !texture->empty() ? texture.get() : nullptr, FinalColor(c), blend);
}
