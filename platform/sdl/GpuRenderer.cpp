/*
 * Draws prepared polygons with SDL's geometry calls, batching neighbours that share texture, blend
 * mode and clip rectangle. A frame runs Begin, then Clear and Draw for the passes, then Present,
 * which also advances the frame counter that ages the texture cache. When Draw returns false, part
 * of the frame may already be drawn; ShowSoftware then covers it with a finished one. Colours are
 * premultiplied by alpha, which the vertex colours and both blend modes depend on.
 */
#include "platform/sdl/GpuRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Log.h"

namespace {
// Premultiplied source over the destination, and premultiplied source added to it.
SDL_BlendMode PremultipliedOver() {
  // The result is source + destination * (1 - source alpha): half-transparent white, stored as
  // 0.5, over 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode PremultipliedAdd() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// Adding 0.5 rounds to nearest, so 0.5 becomes 128; the clamp keeps the cast in range.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// The tint as the vertex colour: premultiplied, like the texels it multiplies.
SDL_Color VertexColour(const Color& c) {
  // Alpha is clamped before it scales the colour. Red 1 and green 0.5 at alpha 0.5 become 128 and
  // 64, with alpha 128.
  const float a = Mathf::Clamp01(c.a);
  return {Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(a)};
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
}  // namespace

GpuRenderer::GpuRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// SDL frees a renderer's textures along with it, so this must run while the SDL_Renderer still
// exists. The renderer itself is not destroyed here.
GpuRenderer::~GpuRenderer() {
  for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

void GpuRenderer::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void GpuRenderer::Clear(Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
  SDL_RenderClear(renderer_);
}

// Returns the cached texture when its revision matches. Otherwise it uploads the texels again,
// into the same texture if the size is unchanged or into a new one if not. Null means that no
// texture could be made.
SDL_Texture* GpuRenderer::TextureOf(const Texture& texels) {
  CachedTexture& entry = textures_[&texels];
  // Marked as used before any return, so Present does not drop a texture this frame needs.
  entry.lastFrame = frame_;
  if (entry.texture && entry.revision == texels.revision) return entry.texture;
  int w = 0, h = 0;
  if (entry.texture && (SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h) != 0 || w != texels.width ||
                        h != texels.height)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texels.width, texels.height);
    if (!entry.texture) {
      if (!warned_) Log::Warning(std::string("GPU renderer: cannot make a texture, drawing in software (") +
                                 SDL_GetError() + ")");
      warned_ = true;
      // Leaves no entry without a texture behind, so the next request tries again. `entry` is
      // dangling from here on.
      textures_.erase(&texels);
      return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(entry.texture, nullptr, texels.texels, texels.width * 4);
  entry.revision = texels.revision;
  return entry.texture;
}

// Only consecutive polygons are joined, which keeps the back-to-front order of the list intact.
// Any change of texture, blend mode or clip sends the pending batch first.
bool GpuRenderer::Draw(const std::vector<SoftwareRenderer::Polygon>& polygons) {
  static const SDL_BlendMode over = PremultipliedOver(), add = PremultipliedAdd();
  const PixelRect whole{0, 0, width_, height_};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  SDL_BlendMode batchBlend = over;
  PixelRect batchClip = whole;
  auto flush = [&]() -> bool {
    if (indices.empty()) return true;
    if (SameRect(batchClip, whole)) {
      SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
      const SDL_Rect r{batchClip.x0, batchClip.y0, batchClip.x1 - batchClip.x0, batchClip.y1 - batchClip.y0};
      SDL_RenderSetClipRect(renderer_, &r);
    }
    // SDL takes the blend mode from the texture for textured geometry and from the renderer
    // otherwise. It is set for each batch because one texture may be drawn with either mode.
    if (batchTexture) SDL_SetTextureBlendMode(batchTexture, batchBlend);
    else SDL_SetRenderDrawBlendMode(renderer_, batchBlend);
    const bool ok = SDL_RenderGeometry(renderer_, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                                       indices.data(), static_cast<int>(indices.size())) == 0;
    vertices.clear();
    indices.clear();
    return ok;
  };

  for (const SoftwareRenderer::Polygon& p : polygons) {
    // Masks are not supported here; batches already sent stay on the target.
    if (p.paint.writeMask || p.paint.maskInteraction != MaskInteraction::None) return false;
    const PixelRect clip = p.clip.Intersect(whole);
    if (clip.empty()) continue;
    SDL_Texture* texture = nullptr;
    if (p.paint.texture) {
      texture = TextureOf(*p.paint.texture);
      if (!texture) return false;
    }
    const SDL_BlendMode blend = p.paint.blend == BlendMode::Additive ? add : over;
    if (texture != batchTexture || blend != batchBlend || !SameRect(clip, batchClip)) {
      // For the first polygon nothing is pending, and flush simply succeeds.
      if (!flush()) return false;
      batchTexture = texture;
      batchBlend = blend;
      batchClip = clip;
    }
    const SDL_Color colour = VertexColour(p.paint.tint);
    // Vertices carry u and v in texels while SDL expects 0 to 1: u = 32 in a texture 128 wide
    // becomes 0.25.
    const float tw = p.paint.texture ? static_cast<float>(p.paint.texture->width) : 1.0f;
    const float th = p.paint.texture ? static_cast<float>(p.paint.texture->height) : 1.0f;
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < p.count; ++i) {
      const RasterVertex& v = p.vertices[i];
      vertices.push_back({{v.x, v.y}, colour, {v.u / tw, v.v / th}});
    }
    // Splits the polygon into a fan around its first vertex, which suits convex shapes. Four
    // vertices starting at 8 give (8, 9, 10) and (8, 10, 11); fewer than three give no triangle.
    for (int i = 1; i + 1 < p.count; ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
  }
  // The last batch has no following polygon to send it.
  return flush();
}

void GpuRenderer::ShowSoftware(const Surface& frame) {
  if (frame.width() <= 0 || frame.height() <= 0) return;
  if (!frameTexture_ || frameTextureWidth_ != frame.width() || frameTextureHeight_ != frame.height()) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                      frame.height());
    // A failed creation stores size 0, so the next call tries again.
    frameTextureWidth_ = frameTexture_ ? frame.width() : 0;
    frameTextureHeight_ = frameTexture_ ? frame.height() : 0;
    if (!frameTexture_) return;
    // The frame replaces what is on the target, including anything an abandoned Draw left there.
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(frameTexture_, nullptr, frame.data(), frame.pitchBytes());
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
}

// Copies the current render target into `out`, resizing it if needed. Call it before Present, as
// SDL does not keep the back buffer's contents defined afterwards.
bool GpuRenderer::ReadPixels(Picture& out) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (out.width() != w || out.height() != h) out.Reset(w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), w * 4) != 0) return false;
  for (Rgba8& p : out.pixels()) p.a = 255;  // the screen is opaque
  out.MarkChanged();
  return true;
}

void GpuRenderer::Present() {
  SDL_RenderPresent(renderer_);
  ++frame_;
  std::erase_if(textures_, [this](auto& kv) {
    // An entry goes once more than kKeepFrames frames have passed since its last use. The texture
    // is destroyed by hand because erasing the entry does not do it.
    if (frame_ - kv.second.lastFrame <= kKeepFrames) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}
