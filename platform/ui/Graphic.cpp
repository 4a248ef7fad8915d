/*
 * Gives graphics their shared drawing step: a rectangle in element space becomes one quad in the
 * draw list, carrying the context's sort key and clip.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::FinalColor(const UIDrawContext& c) const {
  Color out = color * stateTint_;
  out.a *= c.alpha;
  return out;
}

void Graphic::AddQuad(const UIDrawContext& c, const Rect& r, const Vector2 (&uv)[4], const Picture* picture,
                      Color tint, BlendMode blend) const {
  DrawQuad& q = c.out->NewQuad();
  // Corners run counter-clockwise from the bottom left. Callers must list uv in the same order, or
  // the picture turns or flips.
  const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = c.toSurface.MultiplyPoint(local[i]).xy();
    q.uv[i] = uv[i];
  }
  q.picture = picture;
  q.tint = tint;
  q.blend = blend;
  q.screenSpace = c.screenSpace;
  q.key = c.key;
  q.cullingGroup = gameObject()->layer;
  c.ClipInto(q);
}
