#pragma once
// Lines of text drawn with SDL_ttf in DejaVu Sans (regular, bold, oblique), kept as pictures while
// they are drawn every frame and forgotten a while after they stop being drawn. It also measures
// text for layout (TextMetrics) with the same fonts, so laid-out text fits what is drawn.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/raster/TextPictures.h"

typedef struct _TTF_Font TTF_Font;

class TtfText final : public TextPictures {
 public:
  // Frames an unused text picture is kept.
  static constexpr uint64_t kKeepFrames = 120;

  TtfText();
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  const Picture* Render(const DrawText& text, int pixelSize, int wrapPixels) override;
  void EndFrame() override;

  // False when the library or the font could not be loaded (text is then not drawn).
  bool available();
  // Width of a line at a font size, in the units of the size; 0 without a font.
  float Width(std::string_view utf8, float size, bool bold, bool italic);
  // Distance between lines at a font size; 0 without a font.
  float LineHeight(float size);
  // Makes TextMetrics measure with these fonts (until this object is destroyed).
  void InstallMetrics();

  size_t cachedCount() const { return entries_.size(); }
  size_t openFontCount() const { return fonts_.size(); }
  uint64_t renderCount() const { return renders_; }

 private:
  struct Entry {
    std::string text;
    int pixelSize = 0, wrapPixels = 0;
    bool bold = false, italic = false;
    TextAlign align = TextAlign::Center;
    uint64_t lastFrame = 0;
    bool drawable = false;
    std::unique_ptr<Picture> picture;
  };
  TTF_Font* Font(bool bold, bool italic, int pixelSize);
  bool RenderInto(Entry& entry);

  bool initialised_ = false;
  bool warned_ = false;
  bool metricsInstalled_ = false;
  // Regular, bold, oblique, bold oblique.
  std::string paths_[4];
  struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t lastFrame = 0;
  };
  // By bold, italic and size; sizes not used for a while are closed (text that grows in a tween
  // passes through many).
  std::map<std::tuple<bool, bool, int>, OpenFont> fonts_;
  std::unordered_map<uint64_t, Entry> entries_;
  // Pictures of forgotten lines, reused so that a new line's picture gets a new version rather than
  // a recycled address.
  std::vector<std::unique_ptr<Picture>> spare_;
  uint64_t frame_ = 1;
  uint64_t renders_ = 0;
};
