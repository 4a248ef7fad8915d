/*
 * Turns a label's string into draw items in two cached stages: the string becomes styled runs, the
 * runs become positioned pieces, and Emit writes one DrawText per piece. Each stage is redone when
 * its recorded inputs differ from the current ones, and parsing again also discards the layout.
 * The caches are mutable members behind const methods, so a later Layout or PreferredSize call
 * with other settings overwrites the result an earlier call returned by reference.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/RichText.h"

namespace {
// Compares floats exactly, since one changed bit only costs a new layout. A setting that Refresh
// fills in but this misses would leave a stale layout in use.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.anchor == b.anchor &&
         a.lineSpacing == b.lineSpacing && a.wrapWidth == b.wrapWidth && a.boxX == b.boxX && a.boxY == b.boxY &&
         a.boxW == b.boxW && a.boxH == b.boxH;
}
}  // namespace

const std::vector<TextRun>& Text::runs() const {
  if (!parsed_ || parsedText_ != text || parsedRich_ != richText || parsedSize_ != fontSize) {
    if (richText) {
      ParseRichText(text, fontSize, runs_);
    } else {
      runs_.resize(1);
      // resize keeps an existing first run, so it is reset here to drop styles left by an earlier
      // rich parse.
      runs_[0] = TextRun{};
      runs_[0].text = text;
    }
    parsedText_ = text;
    parsedRich_ = richText;
    parsedSize_ = fontSize;
    parsed_ = true;
    // Pieces refer to runs by index and character range, so a layout made from the old runs no
    // longer fits.
    laid_ = false;
  }
  return runs_;
}

void Text::Refresh(float wrapWidth, const Rect& rect) const {
  const auto& r = runs();
  TextLayoutSettings s;
  s.size = fontSize;
  s.bold = bold;
  s.italic = italic;
  s.anchor = alignment;
  s.lineSpacing = lineSpacing;
  s.wrapWidth = wrapWidth;
  s.boxX = rect.x;
  s.boxY = rect.y;
  s.boxW = rect.width;
  s.boxH = rect.height;
  // The generation is compared as well, because new font measures change widths without changing
  // any setting here.
  if (laid_ && laidGeneration_ == TextMetrics::generation() && SameSettings(s, laidSettings_)) return;
  LayoutText(r, s, layout_);
  laidSettings_ = s;
  laid_ = true;
  laidGeneration_ = TextMetrics::generation();
}

const TextLayoutResult& Text::Layout(const Rect& rect) const {
  // A wrap width of 0 means no wrapping, so the small minimum keeps a rectangle of zero width from
  // switching wrapping off.
  Refresh(horizontalOverflow == Overflow::Wrap ? std::max(rect.width, 1e-3f) : 0, rect);
  return layout_;
}

Vector2 Text::PreferredSize(const Rect& current) const {
  Refresh(0, current);
  // Copied out now because the next Refresh may overwrite layout_ with the wrapped lines.
  float width = layout_.width;
  Refresh(horizontalOverflow == Overflow::Wrap ? std::max(current.width, 1e-3f) : 0, current);
  return {width, layout_.height};
}

void Text::Emit(const UIDrawContext& c) const {
  if (text.empty() || fontSize <= 0) return;
  const TextLayoutResult& layout = Layout(c.rect);
  const Color base = FinalColor(c);
  // Text keeps its size through the canvas's scale; rotation follows the element.
  const Vector3 xAxis = c.toSurface.MultiplyVector({1, 0, 0});
  const Vector3 yAxis = c.toSurface.MultiplyVector({0, 1, 0});
  // Size follows the vertical axis alone: a 14 unit piece under a vertical scale of 2 is drawn at
  // 28.
  const float scale = yAxis.xy().magnitude();
  const float rotation = std::atan2(xAxis.y, xAxis.x) * kRad2Deg;
  for (const TextPiece& p : layout.pieces) {
    const TextRun& run = runs_[p.run];
    DrawText& t = c.out->NewText();
    t.text.assign(run.text, p.start, p.length);
    t.position = c.toSurface.MultiplyPoint({p.x, p.y, 0}).xy();
    t.size = p.size * scale;
    // A run's own colour replaces the base colour but is still multiplied by its alpha, so fading
    // reaches tagged text: 0.5 of 0.5 gives 0.25.
    if (run.hasColor) t.color = {run.color.r, run.color.g, run.color.b, run.color.a * base.a};
    else t.color = base;
    t.align = p.align;
    t.bold = p.bold;
    t.italic = p.italic;
    t.rotationDeg = rotation;
    t.key = c.key;
    t.screenSpace = c.screenSpace;
    t.cullingGroup = gameObject()->layer;
    c.ClipInto(t);
  }
}
