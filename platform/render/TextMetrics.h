#pragma once
// How wide a piece of text is and how far apart its lines are, for laying text out before it is
// drawn. A backend with real fonts sets its own measures so that layout matches what it draws;
// without them a simple metric is used (0.55 x size per character, lines 1.2 x size apart).

#include <cstdint>
#include <functional>
#include <string_view>

namespace TextMetrics {
using WidthFunction = std::function<float(std::string_view utf8, float size, bool bold, bool italic)>;
using LineHeightFunction = std::function<float(float size)>;

// Width of one line of UTF-8 text at a font size (em height), in the units of the size.
float Width(std::string_view utf8, float size, bool bold = false, bool italic = false);
// Distance between two lines at a font size.
float LineHeight(float size);

// Replaces the measures; an empty function restores the simple one.
void SetWidthFunction(WidthFunction f);
void SetLineHeightFunction(LineHeightFunction f);
// Bumped whenever a measure is replaced, so cached layouts know to redo themselves.
uint32_t generation();

// Number of characters (code points) of UTF-8 text.
int CountCodePoints(std::string_view utf8);
}  // namespace TextMetrics
