/*
 * Keeps the layout of one text and turns its pieces into DrawText entries on each Emit. Enabling
 * registers the component with RenderWorld and disabling removes it. Moving, scaling or
 * recolouring the object reuses the cached layout, because the transform and colour are applied
 * only when the pieces are emitted.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/TextMetrics.h"

void TextMesh::Emit(DrawList& out) const {
  if (text.empty() || fontSize <= 0) return;
  // The single run keeps its default style, so size, bold and italic come from the settings. Its
  // text is both the cache key and the string the pieces' offsets point into.
  if (runs_.size() != 1) runs_.assign(1, TextRun{});
  if (runs_[0].text != text || laidSize_ != fontSize || laidAnchor_ != anchor || laidSpacing_ != lineSpacing ||
      laidBold_ != bold || laidItalic_ != italic || laidGeneration_ != TextMetrics::generation()) {
    runs_[0].text = text;
    TextLayoutSettings s;
    s.size = fontSize;
    s.bold = bold;
    s.italic = italic;
    s.anchor = anchor;
    s.lineSpacing = lineSpacing;
    LayoutText(runs_, s, layout_);
    laidSize_ = fontSize;
    laidAnchor_ = anchor;
    laidSpacing_ = lineSpacing;
    laidBold_ = bold;
    laidItalic_ = italic;
    laidGeneration_ = TextMetrics::generation();
  }
  const Matrix4 toWorld = transform()->localToWorldMatrix();
  // The sign is dropped so that a mirrored object does not get a negative font size.
  const float scale = std::fabs(transform()->lossyScale().y);
  const float rotation = transform()->eulerAngles().z;
  const DrawSortKey key = SortKeyFor(*this, sortingLayer, sortingOrder, toWorld.m[14]);
  for (const TextPiece& p : layout_.pieces) {
    DrawText& t = out.NewText();
    t.text.assign(runs_[p.run].text, p.start, p.length);
    t.position = toWorld.MultiplyPoint(Vector3(p.x, p.y, 0)).xy();
    t.size = p.size * scale;
    t.color = color;
    t.align = p.align;
    t.bold = p.bold;
    t.italic = p.italic;
    t.rotationDeg = rotation;
    t.key = key;
    t.cullingGroup = gameObject()->layer;
  }
}

void TextMesh::OnEnable() { Engine::current().GetSystem<RenderWorld>().Add(this); }
void TextMesh::OnDisable() { Engine::current().GetSystem<RenderWorld>().Remove(this); }
