#include "platform/raster/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"

namespace {
// The largest font size text is rasterized at; bigger text is that picture scaled up.
constexpr int kMaxTextPixels = 256;
// Rows of polygons beyond this are not drawn (the rasterizer's own limit is 1e7).
constexpr float kFarthestRow = 1.0e8f;

bool Near(Vector2 a, Vector2 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
}  // namespace

RenderView RenderView::Of(const Camera& camera) { return {camera.transform()->position().xy(), camera.halfExtents()}; }

SoftwareRenderer::SoftwareRenderer() { SetBandCount(0); }

int SoftwareRenderer::AutomaticBandCount() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxBands);
}

// The early return also asks for a filled bandRasterizers_: bandCount_ starts at 1, so on a
// one-thread machine the constructor's call would otherwise return before making any rasterizer.
void SoftwareRenderer::SetBandCount(int bands) {
  bands = bands <= 0 ? AutomaticBandCount() : std::min(bands, kMaxBands);
  if (bands == bandCount_ && !bandRasterizers_.empty()) return;
  bandCount_ = bands;
  bandRasterizers_.assign(static_cast<size_t>(bands), BandRasterizer{});
  workers_.reset();  // the next frame drawn in bands starts as many helpers as now needed
}

int SoftwareRenderer::BandsFor(int height) const { return std::clamp(height / kMinBandRows, 1, bandCount_); }

PixelRect SoftwareRenderer::BandOf(int width, int height, int bands, int band) {
  // Neighbouring bands compute their shared edge with the same formula, so no row is lost or drawn
  // twice: 10 rows in 3 bands start at 0, 3 and 6 and end at 10.
  auto rowAt = [&](int b) { return static_cast<int>(static_cast<int64_t>(height) * b / bands); };
  return {0, rowAt(band), width, rowAt(band + 1)};
}

int SoftwareRenderer::StripsFor(int height) const {
  const int bands = BandsFor(height);
  // With 4 bands, 100 rows give min(100 / 8, 4 * 3) = 12 strips, while 50 rows give only 6.
  return bands == 1 ? 1 : std::clamp(height / kMinBandRows, 1, bands * kStripsPerBand);
}

void SoftwareRenderer::Draw(const DrawList& list, const RenderView& view, Surface& target) {
  DrawFrame(list, view, target, nullptr);
}

void SoftwareRenderer::Draw(const DrawList& list, const RenderView& view, Surface& target, Color background) {
  DrawFrame(list, view, target, &background);
}

void SoftwareRenderer::DrawFrame(const DrawList& list, const RenderView& view, Surface& target,
                                 const Color* background) {
  targetWidth_ = target.width();
  targetHeight_ = target.height();
  if (targetWidth_ <= 0 || targetHeight_ <= 0) return;
  // Everything that is not safe on several threads happens here, before the strips start.
  Prepare(list, view);
  if (polygons_.empty()) {
    if (background) target.Clear(*background);
    return;
  }

  bool anyMask = false;
  for (const Polygon& p : polygons_)
    if (p.paint.writeMask) {
      anyMask = true;
      break;
    }
  // Each strip empties its own rows of the mask.
  if (anyMask) mask_.resize(static_cast<size_t>(targetWidth_) * targetHeight_);
  const int bands = BandsFor(targetHeight_), strips = StripsFor(targetHeight_);
  if (bandRasterizers_.size() < static_cast<size_t>(strips)) bandRasterizers_.resize(static_cast<size_t>(strips));
  for (BandRasterizer& band : bandRasterizers_) {
    band.rasterizer.Begin(target, anyMask ? mask_.data() : nullptr);
    band.rasterizer.useSimd = useSimd;
    band.rasterizer.useWide = useWide;
    band.rasterizer.clipToContent = clipToContent;
  }
  uint64_t before = 0;
  for (const BandRasterizer& band : bandRasterizers_) before += band.rasterizer.pixelsTouched();

  StripPlan plan;
  plan.background = background;
  plan.clearMask = anyMask;
  if (keepLayers) PlanLayer(target, background, plan);

  // The strips only read polygons_ and the textures they point at, and each writes only its own
  // rows of the target, of the mask and of the layer.
  if (bands > 1) {
    if (!workers_) workers_ = std::make_unique<WorkerPool>(bandCount_ - 1);
    workers_->Run(strips, [&](int strip) { DrawStrip(strip, strips, target, plan); });
  } else {
    DrawStrip(0, 1, target, plan);
  }

  uint64_t after = 0;
  for (const BandRasterizer& band : bandRasterizers_) after += band.rasterizer.pixelsTouched();
  stats_.pixels += after - before;
}

const std::vector<SoftwareRenderer::Polygon>& SoftwareRenderer::PreparePolygons(const DrawList& list,
                                                                               const RenderView& view, int width,
                                                                               int height) {
  targetWidth_ = width;
  targetHeight_ = height;
  // Cleared here too, so that an empty target returns no polygons instead of the previous frame's.
  polygons_.clear();
  if (width > 0 && height > 0) Prepare(list, view);
  return polygons_;
}

void SoftwareRenderer::DrawStrip(int strip, int strips, Surface& target, const StripPlan& plan) {
  Rasterizer& rasterizer = bandRasterizers_[static_cast<size_t>(strip)].rasterizer;
  const PixelRect rows = BandOf(targetWidth_, targetHeight_, strips, strip);
  const size_t rowWords = static_cast<size_t>(targetWidth_);
  auto layerRows = [&](int y) { return plan.layer->data() + static_cast<size_t>(y) * rowWords; };
  if (plan.copyLayer) {
    for (int y = rows.y0; y < rows.y1; ++y) std::copy_n(layerRows(y), rowWords, target.row(y));
  } else if (plan.background && !targetCovered_) {
    target.ClearRows(*plan.background, rows.y0, rows.y1);
  }
  if (plan.clearMask)
    std::fill(mask_.begin() + static_cast<ptrdiff_t>(rows.y0) * targetWidth_,
              mask_.begin() + static_cast<ptrdiff_t>(rows.y1) * targetWidth_, uint8_t{0});
  for (size_t i = 0; i < polygons_.size(); ++i) {
    if (static_cast<std::ptrdiff_t>(i) == plan.captureAt)
      for (int y = rows.y0; y < rows.y1; ++y) std::copy_n(target.row(y), rowWords, layerRows(y));
    const Polygon& p = polygons_[i];
    // What the layer holds is drawn already (the mask polygons, never in it, are drawn always).
    if (i < plan.drawFrom && !p.paint.writeMask) continue;
    // Hidden by a later polygon; unless the layer ends between the two, and must hold it.
    if (const std::ptrdiff_t by = hiddenBy_[i];
        by >= 0 && !(static_cast<std::ptrdiff_t>(i) < plan.captureAt && by >= plan.captureAt))
      continue;
    if (polygonRows_[i].second <= rows.y0 || polygonRows_[i].first >= rows.y1) continue;
    rasterizer.FillConvex(p.vertices, p.count, p.paint, p.clip.Intersect(rows));
  }
  if (plan.captureAt == static_cast<std::ptrdiff_t>(polygons_.size()))
    for (int y = rows.y0; y < rows.y1; ++y) std::copy_n(target.row(y), rowWords, layerRows(y));
}

namespace {
bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Whether two polygons draw the same pixels (their pictures' revisions compared apart).
bool SamePolygon(const SoftwareRenderer::Polygon& a, const SoftwareRenderer::Polygon& b) {
  if (a.count != b.count || !SameBits(a.vertices, b.vertices, sizeof(RasterVertex) * static_cast<size_t>(a.count)))
    return false;
  const RasterPaint &p = a.paint, &q = b.paint;
  return p.texture == q.texture && SameBits(&p.tint, &q.tint, sizeof(Color)) && p.sampling == q.sampling &&
         p.maskInteraction == q.maskInteraction && p.blend == q.blend && p.writeMask == q.writeMask &&
         SameBits(&p.maskCutoff, &q.maskCutoff, sizeof(float)) && a.clip.x0 == b.clip.x0 && a.clip.y0 == b.clip.y0 &&
         a.clip.x1 == b.clip.x1 && a.clip.y1 == b.clip.y1;
}

// A polygon a layer may hold: one that neither writes nor reads the mask.
bool Layerable(const SoftwareRenderer::Polygon& p) {
  return !p.paint.writeMask && p.paint.maskInteraction == MaskInteraction::None;
}
}  // namespace

void SoftwareRenderer::PlanLayer(const Surface& target, const Color* background, StripPlan& plan) {
  int draw = 0;
  auto drawn = std::find_if(drawsThisFrame_.begin(), drawsThisFrame_.end(), [&target](const auto& d) { return d.first == &target; });
  if (drawn == drawsThisFrame_.end()) drawsThisFrame_.push_back({&target, 1});
  else draw = drawn->second++;
  // The layer starts where nothing under it shows: the last polygon covering the whole target, or
  // the background.
  if (lastCover_ < 0 && !background) return;
  const size_t base = lastCover_ >= 0 ? static_cast<size_t>(lastCover_) : 0;
  Layer& layer = layers_[{&target, draw}];
  layer.lastFrame = frame_;
  const uint32_t settings = static_cast<uint32_t>(sampling) | (useSimd ? 2u : 0u) | (useWide ? 4u : 0u) |
                            (clipToContent ? 8u : 0u) | (skipCovered ? 16u : 0u);
  const bool fromBackground = lastCover_ < 0;
  const bool sameStart = layer.width == targetWidth_ && layer.height == targetHeight_ && layer.settings == settings &&
                         layer.fromBackground == fromBackground &&
                         (!fromBackground || SameBits(&layer.background, background, sizeof(Color)));
  // How many polygons from the base are the previous frame's.
  size_t same = 0;
  if (sameStart)
    while (base + same < polygons_.size() && same < layer.previous.size()) {
      const Polygon& p = polygons_[base + same];
      if (!Layerable(p) || !SamePolygon(p, layer.previous[same]) ||
          (p.paint.texture && p.paint.texture->revision != layer.revisions[same]))
        break;
      ++same;
    }
  if (layer.count > 0 && same >= layer.count) {
    // The layer holds what these polygons draw: it is copied, and grows when more stayed the same.
    plan.copyLayer = true;
    plan.drawFrom = base + layer.count;
    if (same > layer.count) {
      plan.captureAt = static_cast<std::ptrdiff_t>(base + same);
      layer.count = same;
    }
  } else {
    // Drawn whole; the part that stayed the same since the previous frame is kept for the next.
    layer.count = same;
    if (same > 0) plan.captureAt = static_cast<std::ptrdiff_t>(base + same);
  }
  plan.layer = &layer.pixels;
  if (plan.captureAt >= 0) layer.pixels.resize(static_cast<size_t>(targetWidth_) * targetHeight_);
  layer.width = targetWidth_;
  layer.height = targetHeight_;
  layer.settings = settings;
  layer.fromBackground = fromBackground;
  if (background) layer.background = *background;
  layer.previous.assign(polygons_.begin() + static_cast<std::ptrdiff_t>(base), polygons_.end());
  layer.revisions.resize(layer.previous.size());
  for (size_t i = 0; i < layer.previous.size(); ++i)
    layer.revisions[i] = layer.previous[i].paint.texture ? layer.previous[i].paint.texture->revision : 0;
}

void SoftwareRenderer::Prepare(const DrawList& list, const RenderView& view) {
  polygons_.clear();
  const bool worldVisible = view.halfExtents.x > 0 && view.halfExtents.y > 0;
  Mapping world;
  if (worldVisible) {
    world.scaleX = targetWidth_ / (2 * view.halfExtents.x);
    world.scaleY = -targetHeight_ / (2 * view.halfExtents.y);
    world.offsetX = targetWidth_ * 0.5f - view.center.x * world.scaleX;
    world.offsetY = targetHeight_ * 0.5f - view.center.y * world.scaleY;
  }
  Mapping screen;
  screen.scaleY = -1;
  screen.offsetY = static_cast<float>(targetHeight_);

  const auto quads = list.quads();
  const auto texts = list.texts();
  for (const DrawItemRef& ref : list.drawOrder()) {
    if (ref.isText) {
      if (ref.index >= texts.size()) continue;
      const DrawText& t = texts[ref.index].text;
      if (t.screenSpace || worldVisible) PrepareText(t, t.screenSpace ? screen : world);
    } else {
      if (ref.index >= quads.size()) continue;
      const DrawQuad& q = quads[ref.index].quad;
      if (q.screenSpace || worldVisible) PrepareQuad(q, q.screenSpace ? screen : world);
    }
  }
  // The rows each polygon can reach, with a row to spare each way (the rasterizer finds the exact
  // ones); one it would not draw at all (a corner not finite or beyond its limit) reaches none.
  polygonRows_.resize(polygons_.size());
  for (size_t i = 0; i < polygons_.size(); ++i) {
    const Polygon& p = polygons_[i];
    float minY = p.vertices[0].y, maxY = minY;
    bool drawable = true;
    for (int k = 0; k < p.count; ++k) {
      const float y = p.vertices[k].y;
      drawable = drawable && std::isfinite(y) && std::fabs(y) <= kFarthestRow;
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    polygonRows_[i] = drawable ? std::pair{static_cast<int>(std::floor(minY)) - 1, static_cast<int>(std::ceil(maxY)) + 1}
                               : std::pair{0, 0};
  }
  targetCovered_ = false;
  lastCover_ = -1;
  hiddenBy_.assign(polygons_.size(), -1);
  if (skipCovered) SkipCovered();
}

PixelRect SoftwareRenderer::OpaqueRectOf(const Polygon& p) const {
  const RasterPaint& paint = p.paint;
  if (p.count != 4 || paint.writeMask || paint.maskInteraction != MaskInteraction::None ||
      paint.blend != BlendMode::Normal)
    return {};
  // Opaque where drawn: a colour of full alpha, or an opaque picture under a tint whose alpha factor
  // is the whole 256 (what the rasterizer makes of it).
  if (paint.texture ? !paint.texture->opaque || Mathf::Clamp01(paint.tint.a) * 256.0f + 0.5f < 256.0f
                    : PixelWord::FromColor(paint.tint) >> 24 != 255)
    return {};
  // Upright: the corners lie on two columns and two rows, one corner at each of their crossings.
  constexpr float kSame = 1e-3f, kInside = 0.01f;
  float xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    xs[i] = p.vertices[i].x;
    ys[i] = p.vertices[i].y;
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]) || std::fabs(xs[i]) > 1.0e7f || std::fabs(ys[i]) > 1.0e7f)
      return {};
  }
  std::sort(xs, xs + 4);
  std::sort(ys, ys + 4);
  if (xs[1] - xs[0] > kSame || xs[3] - xs[2] > kSame || ys[1] - ys[0] > kSame || ys[3] - ys[2] > kSame) return {};
  for (const Vector2 corner : {Vector2{xs[0], ys[0]}, Vector2{xs[3], ys[0]}, Vector2{xs[3], ys[3]}, Vector2{xs[0], ys[3]}}) {
    bool found = false;
    for (int i = 0; i < 4; ++i) found = found || Near({p.vertices[i].x, p.vertices[i].y}, corner, kSame);
    if (!found) return {};
  }
  // The pixels whose centres lie inside, a little in from the edges for the rounding of the edges.
  auto first = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
  const PixelRect inside{first(xs[1] + kInside), first(ys[1] + kInside), first(xs[2] - kInside), first(ys[2] - kInside)};
  return inside.Intersect(p.clip).Intersect({0, 0, targetWidth_, targetHeight_});
}

void SoftwareRenderer::SkipCovered() {
  // From the last polygon back: each is checked against the opaque ones drawn after it.
  std::vector<Cover>& covers = covers_;  // the last first
  covers.clear();
  const PixelRect whole{0, 0, targetWidth_, targetHeight_};
  hiddenBy_.assign(polygons_.size(), -1);
  for (size_t i = polygons_.size(); i-- > 0;) {
    const Polygon& p = polygons_[i];
    if (!p.paint.writeMask && !covers.empty()) {
      // Every pixel it could touch (a pixel to spare each way).
      float minX = p.vertices[0].x, maxX = minX, minY = p.vertices[0].y, maxY = minY;
      for (int k = 1; k < p.count; ++k) {
        minX = std::min(minX, p.vertices[k].x);
        maxX = std::max(maxX, p.vertices[k].x);
        minY = std::min(minY, p.vertices[k].y);
        maxY = std::max(maxY, p.vertices[k].y);
      }
      if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)) {
        auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
        const PixelRect reach = PixelRect{clamp(std::floor(minX)) - 1, clamp(std::floor(minY)) - 1,
                                          clamp(std::ceil(maxX)) + 1, clamp(std::ceil(maxY)) + 1}
                                    .Intersect(p.clip)
                                    .Intersect(whole);
        // The first polygon after it that hides it (a layer that ends between the two must hold it).
        for (auto c = covers.rbegin(); c != covers.rend(); ++c) {
          const PixelRect& r = c->rect;
          if (reach.empty() || (reach.x0 >= r.x0 && reach.y0 >= r.y0 && reach.x1 <= r.x1 && reach.y1 <= r.y1)) {
            hiddenBy_[i] = c->index;
            break;
          }
        }
        if (hiddenBy_[i] >= 0) continue;
      }
    }
    const PixelRect cover = OpaqueRectOf(p);
    if (cover.empty()) continue;
    covers.push_back({cover, static_cast<std::ptrdiff_t>(i)});
    if (cover.x0 == 0 && cover.y0 == 0 && cover.x1 == targetWidth_ && cover.y1 == targetHeight_ && !targetCovered_) {
      targetCovered_ = true;
      lastCover_ = static_cast<std::ptrdiff_t>(i);
    }
  }
}

void SoftwareRenderer::EndFrame() {
  // Layers of targets no longer drawn go (a target's address may be another's next frame).
  ++frame_;
  std::erase_if(layers_, [this](const auto& kv) { return frame_ - kv.second.lastFrame > 1; });
  drawsThisFrame_.clear();
  pictures_.EndFrame();
  if (text_) text_->EndFrame();
  stats_ = {};
}

// A width that is not above 0 means no clip, but a positive width with a height that is not gives
// an empty rectangle, which hides the item.
PixelRect SoftwareRenderer::ClipOf(const Mapping& m, float x, float y, float w, float h) const {
  PixelRect all{0, 0, targetWidth_, targetHeight_};
  if (!(w > 0)) return all;
  if (!(h > 0)) return {};
  const Vector2 a = m.ToPixel({x, y}), b = m.ToPixel({x + w, y + h});
  // Clamped before rounding so that a huge clip still fits an int.
  auto round = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1.0e7f, 1.0e7f))); };
  // The negative y scale swaps top and bottom, hence min and max: on a 600-row target a screen
  // clip with y = 100 and h = 50 maps to 500 and 450, giving rows 450 to 500.
  PixelRect r{round(std::min(a.x, b.x)), round(std::min(a.y, b.y)), round(std::max(a.x, b.x)),
              round(std::max(a.y, b.y))};
  return r.Intersect(all);
}

void SoftwareRenderer::PrepareQuad(const DrawQuad& q, const Mapping& m) {
  RasterPaint paint;
  paint.tint = q.tint;
  paint.sampling = sampling;
  paint.blend = q.blend;
  paint.writeMask = q.isMask;
  paint.maskCutoff = q.maskAlphaCutoff;
  paint.maskInteraction = q.isMask ? MaskInteraction::None : q.maskInteraction;
  float tw = 1, th = 1;
  if (q.picture) {
    paint.texture = pictures_.Get(*q.picture);
    if (!paint.texture) return;
    tw = static_cast<float>(paint.texture->width);
    th = static_cast<float>(paint.texture->height);
  }
  RasterVertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = m.ToPixel(q.corners[i]);
    // Texture v runs up while texel rows run down: v = 0.25 in a picture 64 high becomes row 48.
    v[i] = {p.x, p.y, q.uv[i].x * tw, (1 - q.uv[i].y) * th};
  }
  const PixelRect clip = ClipOf(m, q.clipX, q.clipY, q.clipW, q.clipH);
  // A parallelogram (every sprite) is one polygon; any other quad is two triangles.
  const bool parallelogram = Near(q.corners[0] + q.corners[2], q.corners[1] + q.corners[3], 1e-4f) &&
                             Near(q.uv[0] + q.uv[2], q.uv[1] + q.uv[3], 1e-5f);
  // Opposite corners with equal sums make a parallelogram: (0,0), (2,0), (3,1), (1,1) give (3,1)
  // both ways. The texture coordinates must pass as well, because FillConvex maps from the first
  // three vertices and would ignore a differing fourth.
  if (parallelogram) {
    polygons_.push_back({{v[0], v[1], v[2], v[3]}, 4, paint, clip});
  } else {
    polygons_.push_back({{v[0], v[1], v[2]}, 3, paint, clip});
    polygons_.push_back({{v[0], v[2], v[3]}, 3, paint, clip});
  }
  ++(q.isMask ? stats_.masks : stats_.quads);
}

void SoftwareRenderer::PrepareText(const DrawText& t, const Mapping& m) {
  if (!text_ || t.text.empty() || !(t.size > 0)) return;
  const float pixels = t.size * std::fabs(m.scaleY);
  // Written as a negation so that a NaN size is refused along with text under one pixel.
  if (!(pixels >= 1.0f) || pixels > 1.0e5f) return;
  const int renderPixels = std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextPixels);
  // Makes up for both the rounding and the size cap: text 512 pixels high is rendered at 256 and
  // drawn at scale 2.
  const float scale = pixels / renderPixels;
  // The wrap width is converted to pixels of the rendered picture: 5 units at 100 pixels a unit
  // and scale 2 wrap at 250. It is kept at 1 or more because 0 means no wrapping.
  const int wrap = t.wrapWidth > 0 ? std::max(1, static_cast<int>(t.wrapWidth * std::fabs(m.scaleX) / scale)) : 0;
  const Picture* picture = text_->Render(t, renderPixels, wrap);
  if (!picture || picture->empty()) return;

  const float w = picture->width() * scale, h = picture->height() * scale;
  const float left = t.align == TextAlign::Left ? 0 : (t.align == TextAlign::Center ? -w * 0.5f : -w);
  // Corners relative to the anchor, y up, from the bottom left counter-clockwise; texel below must
  // keep the same order. The anchor is the line's vertical middle, and rotation turns about it.
  const Vector2 local[4] = {{left, -h * 0.5f}, {left + w, -h * 0.5f}, {left + w, h * 0.5f}, {left, h * 0.5f}};
  const float c = std::cos(t.rotationDeg * kDeg2Rad), s = std::sin(t.rotationDeg * kDeg2Rad);
  const Vector2 anchor = m.ToPixel(t.position);
  const float pw = static_cast<float>(picture->width()), ph = static_cast<float>(picture->height());
  const Vector2 texel[4] = {{0, ph}, {pw, ph}, {pw, 0}, {0, 0}};
  RasterVertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Offsets are y-up; pixels are y-down.
    const float rx = local[i].x * c - local[i].y * s, ry = local[i].x * s + local[i].y * c;
    v[i] = {anchor.x + rx, anchor.y - ry, texel[i].x, texel[i].y};
  }
  RasterPaint paint;
  paint.texture = pictures_.Get(*picture);
  if (!paint.texture) return;
  paint.tint = t.color;
  paint.sampling = sampling;
  polygons_.push_back({{v[0], v[1], v[2], v[3]}, 4, paint, ClipOf(m, t.clipX, t.clipY, t.clipW, t.clipH)});
  ++stats_.texts;
}
