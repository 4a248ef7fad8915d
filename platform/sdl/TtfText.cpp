/*
 * Turns lines of text into white pictures whose alpha is the glyph coverage, and measures text
 * with the same font files. Render looks a line up in entries_ and draws it through RenderInto
 * only when it is new or differs; Font opens a face per style and size on demand. Both stamp what
 * they use with frame_, and EndFrame advances that counter and drops what has gone unused. Without
 * the library or the regular font, Render returns null and measuring gives 0.
 */
#include "platform/sdl/TtfText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/render/TextMetrics.h"

namespace {
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                    "/usr/share/fonts/dejavu"};
// Indexed by bold + 2 * italic, the sum Font computes, so the order matters.
const char* const kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                   "DejaVuSans-BoldOblique.ttf"};
// Font size text is measured at; widths scale in proportion from it.
constexpr int kMeasureSize = 64;

// The first folder that has the file wins. The error_code overload makes a folder that cannot be
// read count as not found instead of throwing.
std::string FindFont(const char* file) {
  for (const char* folder : kFontFolders) {
    std::string path = std::string(folder) + "/" + file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

// Mixes in the text, size, wrap width, style and alignment. Different lines can still share a
// hash, so Render compares the fields too.
uint64_t HashOf(const DrawText& t, int pixelSize, int wrapPixels) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (unsigned char c : t.text) mix(c);
  mix(static_cast<uint64_t>(pixelSize) << 9);
  mix(static_cast<uint64_t>(wrapPixels) << 21);
  mix((t.bold ? 1u : 0u) | (t.italic ? 2u : 0u) | (static_cast<uint64_t>(t.align) << 2) | 0x100);
  return h;
}
}  // namespace

TtfText::TtfText() {
  if (TTF_Init() != 0) {
    Log::Warning(std::string("Text is not drawn: the font library did not start: ") + TTF_GetError());
    warned_ = true;
    return;
  }
  initialised_ = true;
  for (int i = 0; i < 4; ++i) paths_[i] = FindFont(kFontFiles[i]);
  // Missing styles fall back to the regular face (or bold, for bold oblique).
  if (paths_[1].empty()) paths_[1] = paths_[0];
  if (paths_[2].empty()) paths_[2] = paths_[0];
  // Reads paths_[1] after its own fallback, so when only the regular file exists all four entries
  // name it.
  if (paths_[3].empty()) paths_[3] = paths_[1];
}

// The installed functions capture this object, so they are removed first; fonts must be closed
// before TTF_Quit.
TtfText::~TtfText() {
  if (metricsInstalled_) {
    TextMetrics::SetWidthFunction({});
    TextMetrics::SetLineHeightFunction({});
  }
  for (auto& [key, open] : fonts_)
    if (open.font) TTF_CloseFont(open.font);
  if (initialised_) TTF_Quit();
}

bool TtfText::available() {
  if (!initialised_) return false;
  if (paths_[0].empty()) {
    if (!warned_) Log::Warning("Text is not drawn: DejaVuSans.ttf was not found (install fonts-dejavu-core)");
    warned_ = true;
    return false;
  }
  return true;
}

TTF_Font* TtfText::Font(bool bold, bool italic, int pixelSize) {
  // At SDL_ttf's 72 dots per inch a point is a pixel: the point size is the em height.
  const int points = std::max(1, pixelSize);
  // A font that fails to open stays in the map as null, so it is not tried again on each call.
  auto [it, inserted] = fonts_.try_emplace({bold, italic, points});
  if (inserted) {
    const std::string& path = paths_[(bold ? 1 : 0) + (italic ? 2 : 0)];
    it->second.font = TTF_OpenFont(path.c_str(), points);
    if (!it->second.font && !warned_) {
      Log::Warning("Text is not drawn: cannot open " + path + ": " + TTF_GetError());
      warned_ = true;
    }
  }
  it->second.lastFrame = frame_;
  return it->second.font;
}

float TtfText::Width(std::string_view utf8, float size, bool bold, bool italic) {
  if (utf8.empty() || !available()) return 0;
  TTF_Font* font = Font(bold, italic, kMeasureSize);
  if (!font) return 0;
  // A string_view need not end in a zero byte, which SDL_ttf expects, hence the copy.
  std::string text(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w) * size / kMeasureSize;
}

float TtfText::LineHeight(float size) {
  if (!available()) return 0;
  TTF_Font* font = Font(false, false, kMeasureSize);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) * size / kMeasureSize : 0;
}

void TtfText::InstallMetrics() {
  if (!available() || !Font(false, false, kMeasureSize)) return;
  TextMetrics::SetWidthFunction(
      [this](std::string_view s, float size, bool bold, bool italic) { return Width(s, size, bold, italic); });
  TextMetrics::SetLineHeightFunction([this](float size) { return LineHeight(size); });
  metricsInstalled_ = true;
}

bool TtfText::RenderInto(Entry& e) {
  TTF_Font* font = Font(e.bold, e.italic, e.pixelSize);
  if (!font) return false;
  ++renders_;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (e.wrapPixels > 0) {
    // Alignment is state on the font, which lines of the same style and size share, so it is set
    // before each wrapped render.
    TTF_SetFontWrappedAlign(font, e.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : e.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, static_cast<Uint32>(e.wrapPixels));
  } else {
    surface = TTF_RenderUTF8_Blended(font, e.text.c_str(), white);
  }
  if (!surface) return false;  // nothing visible (empty or zero-width text)
  // The copy loop below takes alpha from the top byte of a 32-bit pixel, so it needs this layout.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) return false;
    surface = converted;
  }
  if (!e.picture) {
    if (!spare_.empty()) {
      e.picture = std::move(spare_.back());
      spare_.pop_back();
    } else {
      e.picture = std::make_unique<Picture>();
    }
  }
  e.picture->Reset(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // pitch counts bytes and can exceed the width of the pixels, so rows are stepped in bytes.
    const auto* src =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) e.picture->at(x, y) = {255, 255, 255, static_cast<uint8_t>(src[x] >> 24)};
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  e.picture->name = "text";
  return true;
}

// The returned picture stays owned by the cache, and EndFrame may recycle it for another line.
const Picture* TtfText::Render(const DrawText& text, int pixelSize, int wrapPixels) {
  if (text.text.empty() || pixelSize <= 0 || !available()) return nullptr;
  const uint64_t key = HashOf(text, pixelSize, wrapPixels);
  auto [it, inserted] = entries_.try_emplace(key);
  Entry& e = it->second;
  const bool same = !inserted && e.pixelSize == pixelSize && e.wrapPixels == wrapPixels && e.bold == text.bold &&
                    e.italic == text.italic && e.align == text.align && e.text == text.text;
  if (!same) {
    e.text = text.text;
    e.pixelSize = pixelSize;
    e.wrapPixels = wrapPixels;
    e.bold = text.bold;
    e.italic = text.italic;
    e.align = text.align;
    // A failure is remembered as well, so a line with no picture is not rendered again while it
    // stays cached.
    e.drawable = RenderInto(e);
  }
  e.lastFrame = frame_;
  return e.drawable ? e.picture.get() : nullptr;
}

void TtfText::EndFrame() {
  ++frame_;
  constexpr size_t kMaxSpare = 64;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A line last drawn at frame_ 1 is kept up to frame_ 121 and dropped at 122.
    if (frame_ - it->second.lastFrame <= kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.picture && spare_.size() < kMaxSpare) spare_.push_back(std::move(it->second.picture));
    it = entries_.erase(it);
  }
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // Fonts at the measuring size stay open, so layout does not reopen them after a pause.
    const bool measuring = std::get<2>(it->first) == kMeasureSize;
    if (measuring || frame_ - it->second.lastFrame <= kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.font) TTF_CloseFont(it->second.font);
    it = fonts_.erase(it);
  }
}
