/*
 * Turns text into white pictures whose alpha is the coverage drawn by the page, and answers
 * TextMetrics' questions about width and line height from the page too. Render looks a text up by
 * size, wrap, style, alignment and content, and calls Draw only for a new one. EndFrame advances
 * the frame count that ages those pictures and recycles old ones.
 */
#include "platform/web/CanvasText.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/render/TextMetrics.h"

namespace {
constexpr int kMeasureSize = 100;
}  // namespace

// The drawing itself is the page's (Module.textFont, measureLine, drawLines in page/flumbits-pre.js).
EM_JS(float, flumbits_measure_width, (const char* text, int pixelSize, int bold, int italic), {
  return Module.measureLine(UTF8ToString(text), pixelSize, bold, italic);
});

EM_JS(float, flumbits_line_box, (int pixelSize), { return Module.lineBox(pixelSize); });

// White text on clear as one coverage byte a pixel, in a buffer the caller frees; the size comes
// back through `size` (width, height). Null for nothing to draw.
EM_JS(uint8_t*, flumbits_draw_lines,
      (const char* text, int pixelSize, int bold, int italic, int wrap, int align, int* size), {
  return Module.drawLines(UTF8ToString(text), pixelSize, bold, italic, wrap, align, size);
});

CanvasText::CanvasText() {
  // The functions capture this object, so the destructor has to take them out again.
  TextMetrics::SetWidthFunction(
      [this](std::string_view s, float size, bool bold, bool italic) { return Width(s, size, bold, italic); });
  TextMetrics::SetLineHeightFunction([this](float size) { return LineHeight(size); });
}

CanvasText::~CanvasText() {
  TextMetrics::SetWidthFunction({});
  TextMetrics::SetLineHeightFunction({});
}

float CanvasText::Width(std::string_view utf8, float size, bool bold, bool italic) {
  if (utf8.empty()) return 0;
  // One style character leads the key: bold italic "Hi" becomes "3Hi".
  std::string key(1, static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
  key.append(utf8);
  auto it = widths_.find(key);
  if (it == widths_.end()) {
    // A string_view need not end in a zero, which c_str() guarantees.
    const std::string text(utf8);
    it = widths_.emplace(key, flumbits_measure_width(text.c_str(), kMeasureSize, bold, italic)).first;
  }
  // Widths scale linearly: 250 at the measuring size of 100 gives 60 at size 24.
  return it->second * size / kMeasureSize;
}

float CanvasText::LineHeight(float size) {
  if (lineHeight_ <= 0) lineHeight_ = flumbits_line_box(kMeasureSize);
  return lineHeight_ * size / kMeasureSize;
}

bool CanvasText::Draw(const DrawText& text, int pixelSize, int wrapPixels, Entry& e) {
  int size[2] = {0, 0};
  const int align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
  uint8_t* coverage = flumbits_draw_lines(text.text.c_str(), pixelSize, text.bold, text.italic, wrapPixels, align, size);
  if (!coverage) return false;
  if (!e.picture) {
    if (!spare_.empty()) {
      e.picture = std::move(spare_.back());
      spare_.pop_back();
    } else {
      e.picture = std::make_unique<Picture>();
    }
  }
  e.picture->Reset(size[0], size[1]);
  std::vector<Rgba8>& pixels = e.picture->pixels();
  // The page's buffer must hold one byte for each pixel of the picture just sized.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {255, 255, 255, coverage[i]};
  std::free(coverage);
  e.picture->name = "text";
  return true;
}

const Picture* CanvasText::Render(const DrawText& text, int pixelSize, int wrapPixels) {
  if (text.text.empty() || pixelSize <= 0) return nullptr;
  // The text comes last, so digits or slashes in it cannot be mistaken for the fields before it.
  std::string key = std::to_string(pixelSize) + "/" + std::to_string(wrapPixels) + "/" +
                    static_cast<char>('0' + (text.bold ? 1 : 0) + (text.italic ? 2 : 0)) +
                    static_cast<char>('0' + static_cast<int>(text.align)) + text.text;
  auto [it, inserted] = entries_.try_emplace(std::move(key));
  Entry& e = it->second;
  // A failed draw is remembered too and is not tried again while its entry lives.
  if (inserted) e.drawable = Draw(text, pixelSize, wrapPixels, e);
  e.lastFrame = frame_;
  return e.drawable ? e.picture.get() : nullptr;
}

void CanvasText::EndFrame() {
  ++frame_;
  constexpr size_t kMaxSpare = 64;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A text drawn at frame 10 has age 1 here at once, stays through frame 130 and goes at 131.
    if (frame_ - it->second.lastFrame <= kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.picture && spare_.size() < kMaxSpare) spare_.push_back(std::move(it->second.picture));
    it = entries_.erase(it);
  }
  // Measures of texts no longer drawn are cheap to make again; keep the table from growing for ever.
  if (widths_.size() > 4096) widths_.clear();
}
