#pragma once
// Lines of text drawn by the browser's canvas (there is no SDL_ttf in the browser), in DejaVu Sans
// where the machine has it and the browser's sans-serif elsewhere; kept as pictures while they are
// drawn every frame and forgotten a while after. It measures text for layout (TextMetrics) with the
// same fonts, so laid-out text fits what is drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/raster/TextPictures.h"

class CanvasText final : public TextPictures {
 public:
  // Frames an unused text picture is kept.
  static constexpr uint64_t kKeepFrames = 120;

  CanvasText();
  ~CanvasText() override;
  CanvasText(const CanvasText&) = delete;
  CanvasText& operator=(const CanvasText&) = delete;

  const Picture* Render(const DrawText& text, int pixelSize, int wrapPixels) override;
  void EndFrame() override;

  // Width of a line at a font size, in the units of the size.
  float Width(std::string_view utf8, float size, bool bold, bool italic);
  // Distance between lines at a font size.
  float LineHeight(float size);

 private:
  struct Entry {
    uint64_t lastFrame = 0;
    bool drawable = false;
    std::unique_ptr<Picture> picture;
  };
  bool Draw(const DrawText& text, int pixelSize, int wrapPixels, Entry& entry);

  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, float> widths_;  // at the measuring size, by style and text
  // Pictures of forgotten lines, reused so that a new line's picture gets a new version rather than
  // a recycled address.
  std::vector<std::unique_ptr<Picture>> spare_;
  float lineHeight_ = 0;  // at the measuring size
  uint64_t frame_ = 1;
};
