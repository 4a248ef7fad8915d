/*
 * Draws a sprite as one quad, shrinking the rectangle in up to two steps: first to the picture's
 * proportions, then to the filled part. The fill therefore measures the fitted picture, not the
 * whole element.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite->width()));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite->height()));
}

Vector2 Image::PreferredSize(const Rect& current) const {
  if (!sprite) return current.size();
  return {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

void Image::Emit(const UIDrawContext& c) const {
  Rect r = c.rect;
  if (preserveAspect && sprite && !sprite->empty() && r.width > 0 && r.height > 0) {
    float pictureAspect = static_cast<float>(sprite->width()) / sprite->height();
    // The rectangle is wider than the picture, so height decides; otherwise width does. A 200x100
    // picture in a 100x100 rectangle becomes 100x50, moved up by 25.
    if (r.width / r.height > pictureAspect) {
      float w = r.height * pictureAspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / pictureAspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (type == Type::Filled) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = r.width * f;
      // Rectangle and picture coordinates are cut by the same fraction, so the picture is cropped,
      // not squeezed. At fill 0.25 from the right, a width of 100 becomes 25, x moves by 75 and u0
      // is 0.75.
      if (fillOrigin == 1) {
        r.x += r.width - w;
        u0 = 1 - f;
      } else {
        u1 = f;
      }
      r.width = w;
    } else {
      float h = r.height * f;
      if (fillOrigin == 1) {
        r.y += r.height - h;
        v0 = 1 - f;
      } else {
        v1 = f;
      }
      r.height = h;
    }
  }
  const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  AddQuad(c, r, uv, sprite && !sprite->empty() ? sprite.get() : nullptr, FinalColor(c), blend);
}
