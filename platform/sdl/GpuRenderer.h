#pragma once
// Draws the screen passes of a frame with SDL's own renderer (on phones and desktops with a GPU):
// the polygons the software renderer prepares become SDL_RenderGeometry calls with textures made
// from the pictures' premultiplied texels, blended premultiplied-over or additive, clipped by the
// renderer's clip rectangle. What SDL's renderer cannot do (masks, a texture it refuses) is drawn
// by the software renderer and shown as one picture (ShowSoftware).
//
// Textures are made once per picture version and dropped when not drawn for kKeepFrames frames.

#include <cstdint>
#include <unordered_map>

#include "platform/base/Picture.h"
#include "platform/sdl/FrameRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

class GpuRenderer final : public ScreenDrawer {
 public:
  static constexpr uint64_t kKeepFrames = 180;

  // Draws with `renderer` (owned by the window).
  explicit GpuRenderer(SDL_Renderer* renderer);
  ~GpuRenderer() override;
  GpuRenderer(const GpuRenderer&) = delete;
  GpuRenderer& operator=(const GpuRenderer&) = delete;

  void Begin(int width, int height) override;
  void Clear(Color color) override;
  bool Draw(const std::vector<SoftwareRenderer::Polygon>& polygons) override;
  void ShowSoftware(const Surface& frame) override;

  // Reads what the frame drew (before Present) into `out`, resized to the frame's size.
  bool ReadPixels(Picture& out);
  // Shows the frame; forgets textures not drawn for a while.
  void Present();

  size_t textureCount() const { return textures_.size(); }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    uint64_t lastFrame = 0;
  };
  // The texture for a picture's texels, made or refreshed; null when SDL refuses it.
  SDL_Texture* TextureOf(const Texture& texels);

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  SDL_Texture* frameTexture_ = nullptr;  // for frames drawn in software
  int frameTextureWidth_ = 0, frameTextureHeight_ = 0;
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 1;
  bool warned_ = false;
};
