#pragma once
// Rich-text labels: <b>bold</b>, <i>italic</i>, <color=#RRGGBB> or <color=#RRGGBBAA> (or one of
// black, blue, green, orange, purple, red, white, yellow), <size=N> (font size in the label's
// units) or <size=N%>, each closed by its </tag>; tags nest. Anything else between angle brackets
// stays in the text as written; a closing tag with nothing open is dropped.

#include <string_view>
#include <vector>

#include "platform/render/TextLayout.h"

// Splits `text` into runs of one style each (empty runs left out); `out` is replaced.
void ParseRichText(std::string_view text, float baseSize, std::vector<TextRun>& out);

// Parses "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseRichTextColor(std::string_view value, Color& out);
