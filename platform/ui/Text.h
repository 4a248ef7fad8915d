#pragma once
// A label: text laid out in the element's rectangle, broken at '\n' and, with wrapping, at spaces
// to fit the width. With richText the <b>, <i>, <color=...> and <size=...> tags style parts of it
// (see RichText.h). Widths come from TextMetrics, so layout matches the backend's font when it
// sets its measures.

#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

class Text : public Graphic {
  COMPONENT(Text)

 public:
  Text() { color = Color::black(); }

  std::string text;
  float fontSize = 14;  // em height in canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  enum class Overflow { Wrap, Overflow };
  Overflow horizontalOverflow = Overflow::Wrap;
  float lineSpacing = 1;
  bool bold = false;
  bool italic = false;
  bool richText = false;

  // The laid-out lines for a rectangle (cached while nothing changes).
  const TextLayoutResult& Layout(const Rect& rect) const;
  // The runs of the current text (one run for plain text).
  const std::vector<TextRun>& runs() const;
  // The size of the text without wrapping (width) and when wrapped in `current` (height).
  Vector2 PreferredSize(const Rect& current) const override;

  void Emit(const UIDrawContext& context) const override;

 private:
  void Refresh(float wrapWidth, const Rect& rect) const;

  mutable std::vector<TextRun> runs_;
  mutable TextLayoutResult layout_;
  // What the cached runs and layout were made from.
  mutable std::string parsedText_;
  mutable bool parsedRich_ = false;
  mutable bool parsed_ = false;
  mutable float parsedSize_ = -1;
  mutable TextLayoutSettings laidSettings_;
  mutable bool laid_ = false;
  mutable uint32_t laidGeneration_ = 0;
};
