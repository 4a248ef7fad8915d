#pragma once
// Breaks styled runs of text into lines and places each line in a box, for world text (TextMesh)
// and interface labels alike. Widths come from TextMetrics.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/DrawList.h"

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A stretch of text with one style.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // else the label's own colour
  Color color;
  float size = 0;         // font size; 0: the label's own size
  bool operator==(const TextRun&) const = default;
};

struct TextLayoutSettings {
  float size = 1;        // font size of runs that set none
  bool bold = false;     // applies to every run
  bool italic = false;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1; // factor on the metric's line height
  float wrapWidth = 0;   // break lines at spaces to stay within this width; 0: only at line breaks
  // The box the lines are placed in (its bottom-left corner and size); a zero-size box places the
  // text around a point, as the anchor says.
  float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
};

// A piece of one run on one line.
struct TextPiece {
  uint32_t run = 0;
  uint32_t start = 0, length = 0;  // bytes of the run's text
  // x per align (left end, centre or right end); y the vertical middle of the line.
  float x = 0, y = 0;
  float width = 0;
  float size = 1;
  bool bold = false, italic = false;
  TextAlign align = TextAlign::Left;
};

struct TextLayoutResult {
  std::vector<TextPiece> pieces;
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

// Lays `runs` out; `out` keeps its storage between calls.
void LayoutText(std::span<const TextRun> runs, const TextLayoutSettings& settings, TextLayoutResult& out);

// The horizontal alignment part of an anchor.
TextAlign HorizontalAlign(TextAnchor anchor);
