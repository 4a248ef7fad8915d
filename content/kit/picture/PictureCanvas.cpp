#include "content/kit/picture/PictureCanvas.h"

#include <cstring>
#include <mutex>

#include "content/kit/CacheEntry.h"
#include "content/kit/KitRandom.h"
#include "content/kit/picture/Coverage.h"
#include "content/kit/picture/MaskBlur.h"
#include "content/kit/picture/PictureStore.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Log.h"

namespace {
constexpr int kMaxSide = 8192;

// Returns a usable side whatever comes in: -5 becomes 0 and 9000 becomes 8192, each with a logged
// error.
int ClampSide(int side, const char* which) {
  if (side < 0 || side > kMaxSide) {
    Log::Error(std::string("PictureCanvas ") + which + " " + std::to_string(side) + " is outside 0.." +
               std::to_string(kMaxSide));
    return std::clamp(side, 0, kMaxSide);
  }
  return side;
}

// Clamps each channel first, then scales it by the final alpha. For example {1, 0.5, 0, 0.5} with
// alphaScale 0.5 has alpha 0.25 and becomes {0.25, 0.125, 0, 0.25}. alphaScale itself is not
// clamped, so callers keep it within 0..1.
Color Premultiply(Color c, float alphaScale) {
  float a = Mathf::Clamp01(c.a) * alphaScale;
  return {Mathf::Clamp01(c.r) * a, Mathf::Clamp01(c.g) * a, Mathf::Clamp01(c.b) * a, a};
}

// Rounds to the nearest step instead of cutting off, so 0.5 becomes 128, not 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Fingerprints: every number a call paints with goes in, bit for bit.
uint64_t Mix(uint64_t h, float v) {
  // Copying the bits keeps the smallest difference between two floats, which a conversion to an
  // integer would drop.
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return KitRandom::Combine(h, bits);
}
uint64_t Mix(uint64_t h, Vector2 v) { return Mix(Mix(h, v.x), v.y); }
uint64_t Mix(uint64_t h, Color c) { return Mix(Mix(Mix(Mix(h, c.r), c.g), c.b), c.a); }

// Where a shape's or a paint's fingerprint samples it: a grid over the shape's bounds (kept to a
// sane range), a little beyond them so that a shape's reach shows too.
template <class F>
void ForSamples(const Shape::Bounds& bounds, int across, F&& f) {
  // With no area to sample, an empty shape's print rests on its bounds alone.
  if (bounds.empty()) return;
  const float limit = 1e5f;
  const Vector2 lo{std::clamp(bounds.min.x - 2, -limit, limit), std::clamp(bounds.min.y - 2, -limit, limit)};
  const Vector2 hi{std::clamp(bounds.max.x + 2, -limit, limit), std::clamp(bounds.max.y + 2, -limit, limit)};
  // The fractions put each sample inside its grid cell, so none falls on the border of the range.
  // For a shape 20 wide and 12 samples across, the range is 24, the step is 2 and the first sample
  // lies 0.74 from the left end.
  for (int j = 0; j < across; ++j)
    for (int i = 0; i < across; ++i)
      f(Vector2{lo.x + (hi.x - lo.x) * (i + 0.37f) / across, lo.y + (hi.y - lo.y) * (j + 0.61f) / across});
}

// A shape by its bounds and its distances at 12 x 12 points around it.
uint64_t ShapePrint(uint64_t h, const Shape& shape) {
  h = Mix(Mix(h, shape.bounds().min), shape.bounds().max);
  ForSamples(shape.bounds(), 12, [&](Vector2 p) { h = Mix(h, shape.Distance(p)); });
  return h;
}

// A paint by its colours over the shape it fills.
uint64_t PaintPrint(uint64_t h, const Paint& paint, const Shape::Bounds& where) {
  // A solid paint has one colour everywhere, so a single sample describes it. The tags 1 and 2
  // keep solid and varying paints apart.
  if (paint.solid()) return Mix(KitRandom::Combine(h, 1), paint.At({}));
  h = KitRandom::Combine(h, 2);
  ForSamples(where, 5, [&](Vector2 p) { h = Mix(h, paint.At(p)); });
  return h;
}

uint64_t ShadowPrint(uint64_t h, const Shadow& s) { return Mix(Mix(Mix(h, s.offset), s.blur), s.color); }

// The value seeds a call's print, so the same shape with the same paint counts differently under
// Fill and under Draw.
enum class Call : uint64_t { Clear = 1, Fill, Stroke, CastShadow, Draw, DropShadow, DrawCanvas };
}  // namespace

PictureCanvas::PictureCanvas(int width, int height, Color background)
    : width_(ClampSide(width, "width")), height_(ClampSide(height, "height")),
      background_(Premultiply(background, 1)) {
  // Uses the clamped sizes, so a canvas asked for at 9000 starts with the same fingerprint as one
  // asked for at 8192. No pixels are allocated here; the first Flush does that.
  fingerprint_ = Mix(KitRandom::Combine(KitRandom::Combine(KitRandom::Hash("PictureCanvas"), width_), height_),
                     background_);
}

void PictureCanvas::Record(uint64_t fingerprint, std::function<void(PictureCanvas&)> paint) {
  const PictureTransform& t = state_.transform;
  // Chains onto the previous value, so the order of calls counts as well as their content.
  // Transform and opacity go in here, at the painting call; a Translate or Save with nothing
  // painted after it leaves no trace.
  uint64_t h = KitRandom::Combine(fingerprint_, fingerprint);
  for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty, state_.opacity}) h = Mix(h, v);
  fingerprint_ = h;
  pending_.push_back({state_, std::move(paint)});
}

void PictureCanvas::Flush() const {
  // Comes before the check for waiting calls, so a canvas nothing was painted on still gets its
  // background.
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * height_, background_);
  if (pending_.empty()) return;
  // The painters take a mutable canvas, yet Flush must work on a const one. They write only to
  // pixels_, which is mutable; a painter that changed another member would break this.
  auto& self = const_cast<PictureCanvas&>(*this);
  std::vector<Operation> pending;
  // Empties the queue before running it, so a Flush reached from inside a painter finds nothing to
  // repeat.
  pending.swap(pending_);
  // Replay overwrites state_, so the caller's current transform and opacity are put aside and put
  // back afterwards.
  const State live = state_;
  for (Operation& op : pending) {
    state_ = op.state;
    op.paint(self);
  }
  state_ = live;
}

void PictureCanvas::Clear(Color color) {
  const Color c = Premultiply(color, 1);
  // Overwrites instead of blending. Earlier calls in the queue still run first, and their result
  // is then replaced.
  Record(Mix(static_cast<uint64_t>(Call::Clear), c),
         [c](PictureCanvas& canvas) { std::fill(canvas.pixels_.begin(), canvas.pixels_.end(), c); });
}

// Keeps the opacity along with the transform, so Restore brings both back.
void PictureCanvas::Save() { saved_.push_back(state_); }

void PictureCanvas::Restore() {
  // An unmatched Restore leaves the current state as it is.
  if (saved_.empty()) {
    Log::Warning("PictureCanvas Restore without a matching Save");
    return;
  }
  state_ = saved_.back();
  saved_.pop_back();
}

// The new step is multiplied on the right and so acts first on a shape's points. After
// Translate({100, 0}) and Scale({2, 2}), the shape point (10, 0) lands at (120, 0).
void PictureCanvas::Translate(Vector2 offset) { state_.transform = state_.transform * PictureTransform::Translation(offset); }
void PictureCanvas::Rotate(float degrees) { state_.transform = state_.transform * PictureTransform::Rotation(degrees); }
void PictureCanvas::Rotate(float degrees, Vector2 around) {
  // Read from the bottom up for a point: `around` is moved to the origin, the turn happens there,
  // and the point is moved back. That leaves `around` where it was, and any other order of the
  // three calls would not.
  Translate(around);
  Rotate(degrees);
  Translate(-around);
}
void PictureCanvas::Scale(Vector2 factors) { state_.transform = state_.transform * PictureTransform::Scaling(factors); }

PictureCanvas::PixelBox PictureCanvas::BoxOf(const Shape::Bounds& bounds, float pad, bool clip) const {
  if (bounds.empty()) return {};
  const PictureTransform& t = state_.transform;
  // Under a rotation any of the four corners can be the outermost one, so all of them are mapped
  // before the extremes are taken.
  Vector2 corners[4] = {t.Apply(bounds.min), t.Apply({bounds.max.x, bounds.min.y}), t.Apply(bounds.max),
                        t.Apply({bounds.min.x, bounds.max.y})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (Vector2 c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  // Guard the int conversion against shapes placed absurdly far away.
  auto toInt = [](float v) { return static_cast<int>(Mathf::Clamp(v, -1e7f, 1e7f)); };
  // One more pixel on each side leaves room for soft edges. With no transform and no pad, a shape
  // from x = 10 to 20 gives x0 = 9 and x1 = 21.
  PixelBox box{toInt(std::floor(minX - pad - 1)), toInt(std::floor(minY - pad - 1)), toInt(std::ceil(maxX + pad + 1)),
               toInt(std::ceil(maxY + pad + 1))};
  // A box wholly off the canvas comes out inverted, such as x0 = 300 and x1 = 256, which
  // PixelBox::empty() reports. CastShadowNow asks for the unclipped box because it needs the
  // silhouette beyond the canvas.
  if (clip) {
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, width_), box.y1 = std::min(box.y1, height_);
  }
  return box;
}

// Does no bounds check: x and y must lie on the canvas and pixels_ must exist. Callers ensure this
// by looping over clipped boxes during a Flush.
void PictureCanvas::BlendOver(int x, int y, Color s) {
  Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
  float keep = 1.0f - s.a;
  d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
}

void PictureCanvas::Fill(const Shape& shape, const Paint& paint) {
  // The closure holds its own copies of shape and paint, so the caller's objects may be gone by
  // the time it runs.
  Record(PaintPrint(ShapePrint(static_cast<uint64_t>(Call::Fill), shape), paint, shape.bounds()),
         [shape, paint](PictureCanvas& canvas) { canvas.FillNow(shape, paint); });
}

void PictureCanvas::FillNow(const Shape& shape, const Paint& paint) {
  // At zero scale the shape has no area, and Inverse would return the identity instead of a real
  // inverse, so nothing is painted.
  if (state_.opacity <= 0 || state_.transform.ScaleFactor() <= 0) return;
  PixelBox box = BoxOf(shape.bounds(), 0);
  if (box.empty()) return;
  float opacity = state_.opacity;
  CoverageScanner scanner(shape, state_.transform);
  // A solid colour is fetched once, outside the per-pixel callback.
  if (paint.solid()) {
    Color color = paint.At({});
    scanner.Scan(box.x0, box.y0, box.x1, box.y1,
                 [&](int x, int y, float coverage, Vector2) { BlendOver(x, y, Premultiply(color, coverage * opacity)); });
    return;
  }
  scanner.Scan(box.x0, box.y0, box.x1, box.y1, [&](int x, int y, float coverage, Vector2 local) {
    BlendOver(x, y, Premultiply(paint.At(local), coverage * opacity));
  });
}

void PictureCanvas::Stroke(const Shape& shape, float width, const Paint& paint) {
  // A stroke is the fill of a ring, so it is recorded as a Fill. A width of zero or less records
  // nothing and leaves the fingerprint alone.
  if (width > 0) Fill(shape.Outline(width), paint);
}

void PictureCanvas::CastShadow(const Shape& shape, const Shadow& shadow) {
  Record(ShadowPrint(ShapePrint(static_cast<uint64_t>(Call::CastShadow), shape), shadow),
         [shape, shadow](PictureCanvas& canvas) { canvas.CastShadowNow(shape, shadow); });
}

// Works in three passes: the moved silhouette's coverage goes into a one-channel mask, the mask is
// blurred, and the shadow colour is blended in with the mask as its alpha.
void PictureCanvas::CastShadowNow(const Shape& shape, const Shadow& shadow) {
  if (state_.opacity <= 0 || shadow.color.a <= 0 || shape.empty()) return;
  float scale = state_.transform.ScaleFactor();
  if (scale <= 0) return;
  Vector2 offset = shadow.offset * scale;
  // Takes half the blur as the standard deviation, in pixels. Blur 10 at scale 2 gives sigma 10
  // and a pad of 31.
  float sigma = std::max(shadow.blur, 0.0f) * scale * 0.5f;
  float pad = std::ceil(sigma * 3.0f) + 1.0f;
  // The mask covers the shape's reach plus the blur's, so the blur sees the silhouette beyond the canvas too.
  PixelBox box = BoxOf(shape.bounds(), pad, false);
  // Rounds outwards on both sides so that the box still holds the shifted silhouette: an offset of
  // 2.5 moves x0 by 2 and x1 by 3.
  box.x0 += static_cast<int>(std::floor(offset.x)), box.x1 += static_cast<int>(std::ceil(offset.x));
  box.y0 += static_cast<int>(std::floor(offset.y)), box.y1 += static_cast<int>(std::ceil(offset.y));
  int reach = static_cast<int>(pad);
  // Limits the mask to the canvas plus the blur's reach, so its memory stays bounded however large
  // the shape is. A canvas 256 wide with a reach of 31 allows x from -31 to 287.
  box.x0 = std::max(box.x0, -reach), box.y0 = std::max(box.y0, -reach);
  box.x1 = std::min(box.x1, width_ + reach), box.y1 = std::min(box.y1, height_ + reach);
  if (box.empty()) return;
  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  std::vector<float> mask(static_cast<size_t>(w) * h, 0.0f);
  CoverageScanner(shape, state_.transform, offset)
      .Scan(box.x0, box.y0, box.x1, box.y1, [&](int x, int y, float coverage, Vector2) {
        // The mask starts at the box's corner, which may be negative, so canvas coordinates are
        // shifted by it.
        mask[static_cast<size_t>(y - box.y0) * w + (x - box.x0)] = coverage;
      });
  BlurMask(mask, w, h, sigma);
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, height_); ++y) {
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, width_); ++x) {
      float m = mask[static_cast<size_t>(y - box.y0) * w + (x - box.x0)];
      // Skips amounts far below one step of an 8-bit channel, which would cost a blend and show
      // nothing.
      if (m > 1e-5f) BlendOver(x, y, Premultiply(shadow.color, m * state_.opacity));
    }
  }
}

void PictureCanvas::Draw(const Shape& shape, const Style& style) {
  // One print covers the whole style, because Draw is replayed as a single operation.
  uint64_t h = ShapePrint(static_cast<uint64_t>(Call::Draw), shape);
  if (style.fill) h = PaintPrint(h, *style.fill, shape.bounds());
  h = Mix(Mix(h, style.outline), style.outlineWidth);
  if (style.shadow) h = ShadowPrint(KitRandom::Combine(h, 3), *style.shadow);
  Record(h, [shape, style](PictureCanvas& canvas) { canvas.DrawNow(shape, style); });
}

void PictureCanvas::DrawNow(const Shape& shape, const Style& style) {
  bool outlined = style.outlineWidth > 0 && style.outline.a > 0;
  // An outline centred on the edge sticks out by half its width, so the shadow is cast from a
  // shape grown by that much: 3 for an outline 6 wide.
  if (style.shadow) CastShadowNow(outlined ? shape.Grown(style.outlineWidth * 0.5f) : shape, *style.shadow);
  if (style.fill) FillNow(shape, *style.fill);
  if (outlined && style.outlineWidth > 0) FillNow(shape.Outline(style.outlineWidth), Paint(style.outline));
}

void PictureCanvas::DropShadow(const Shadow& shadow) {
  Record(ShadowPrint(static_cast<uint64_t>(Call::DropShadow), shadow),
         [shadow](PictureCanvas& canvas) { canvas.DropShadowNow(shadow); });
}

// Builds its mask from the alpha already painted, so it depends on the calls before it. Transform
// and opacity play no part.
void PictureCanvas::DropShadowNow(const Shadow& shadow) {
  if (shadow.color.a <= 0 || pixels_.empty()) return;
  // The mask copies whole pixels, so the offset is rounded to whole pixels as well.
  int dx = static_cast<int>(std::lround(shadow.offset.x)), dy = static_cast<int>(std::lround(shadow.offset.y));
  std::vector<float> mask(pixels_.size(), 0.0f);
  for (int y = 0; y < height_; ++y) {
    int sy = y - dy;
    if (sy < 0 || sy >= height_) continue;
    for (int x = 0; x < width_; ++x) {
      int sx = x - dx;
      if (sx >= 0 && sx < width_) mask[static_cast<size_t>(y) * width_ + x] = pixels_[static_cast<size_t>(sy) * width_ + sx].a;
    }
  }
  BlurMask(mask, width_, height_, std::max(shadow.blur, 0.0f) * 0.5f);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    Color s = Premultiply(shadow.color, mask[i]);
    Color& d = pixels_[i];
    // Behind: the shadow shows only where the picture is not yet opaque.
    float room = 1.0f - d.a;
    // Adds the shadow in proportion to what is still see-through. Over a pixel of alpha 0.75, a
    // shadow of alpha 0.4 has room 0.25 and adds 0.1, giving 0.85.
    d = {d.r + s.r * room, d.g + s.g * room, d.b + s.b * room, d.a + s.a * room};
  }
}

Color PictureCanvas::Sample(float x, float y) const {
  // Bilinear between the four nearest pixel centres; outside the canvas is clear.
  float fx = x - 0.5f, fy = y - 0.5f;
  // floor is needed because fx can be negative, where a plain cast would round towards zero. At x
  // = 0.25, fx is -0.25, x0 is -1 and tx is 0.75, so the border column mixes with a quarter of
  // clear. At x = 10.5, tx is 0 and pixel 10 comes back unchanged.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return Color::clear();
    return pixels_[static_cast<size_t>(py) * width_ + px];
  };
  Color top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
  Color bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

void PictureCanvas::DrawCanvas(const PictureCanvas& layer, float opacity) {
  // A canvas painted onto itself is ignored and not recorded.
  if (&layer == this) return;
  // The layer as it is now: later calls on it do not reach this canvas.
  auto copy = std::make_shared<const PictureCanvas>(layer);
  // The layer's fingerprint already stands for all its calls, so nothing needs to be sampled.
  Record(Mix(KitRandom::Combine(static_cast<uint64_t>(Call::DrawCanvas), layer.fingerprint_), opacity),
         [copy, opacity](PictureCanvas& canvas) { canvas.DrawCanvasNow(*copy, opacity); });
}

void PictureCanvas::DrawCanvasNow(const PictureCanvas& layer, float opacity) {
  // Sample reads pixels_ directly, so the layer's waiting calls must be painted before the loop.
  layer.Flush();
  float alpha = Mathf::Clamp01(opacity) * state_.opacity;
  if (alpha <= 0 || &layer == this) return;
  PixelBox box = BoxOf(Shape::Bounds{{0, 0}, {static_cast<float>(layer.width_), static_cast<float>(layer.height_)}}, 0);
  // Goes backwards from each target pixel to its place in the layer, so an enlarged or turned
  // layer leaves no gaps.
  PictureTransform inverse = state_.transform.Inverse();
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      Vector2 source = inverse.Apply({x + 0.5f, y + 0.5f});
      Color c = layer.Sample(source.x, source.y) * alpha;
      if (c.a > 0) BlendOver(x, y, c);
    }
  }
}

Color PictureCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  Flush();
  Color p = pixels_[static_cast<size_t>(y) * width_ + x];
  // Guards the division below; a pixel this faint has no meaningful colour left.
  if (p.a <= 1e-6f) return Color::clear();
  // Undoes the premultiplication: a stored {0.25, 0.125, 0, 0.25} is returned as {1, 0.5, 0,
  // 0.25}.
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Picture PictureCanvas::ToPicture(float pixelsPerUnit, Vector2 pivot, std::string name) const {
  const uint64_t key = KitRandom::Combine(CacheEntry::ContentVersion(), fingerprint_);
  Picture picture;
  auto paint = [](const PictureCanvas& canvas, std::vector<Rgba8>& out) {
    canvas.Flush();
    for (int y = 0; y < canvas.height_; ++y) {
      for (int x = 0; x < canvas.width_; ++x) {
        Color c = canvas.PixelAt(x, y);
        out[static_cast<size_t>(y) * canvas.width_ + x] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
      }
    }
  };
  if ((!pixels_.empty() && pending_.empty()) || width_ <= 0 || height_ <= 0) {
    picture = Picture(width_, height_);
    paint(*this, picture.pixels());  // painted already (its pixels were read)
  } else {
    // Painted when the picture's pixels are first needed, unless an earlier run kept them; the
    // canvas as it is now goes along (later calls on this one do not reach the picture).
    // Copies of the picture share the canvas, and may be painted on two threads at once: one at a
    // time paints it. The store's folder is read here, on the game's thread (a background maker
    // reads no game state).
    auto canvas = std::make_shared<const PictureCanvas>(*this);
    auto painting = std::make_shared<std::mutex>();
    std::string folder = AudioClip::onMakerThread() ? std::string() : PictureStore::Folder();
    picture = Picture(width_, height_, [canvas, painting, folder, key, paint](std::vector<Rgba8>& out) {
      const int w = canvas->width_, h = canvas->height_;
      if (std::optional<Picture> kept = PictureStore::FindIn(folder, key, w, h)) {
        out = std::move(kept->pixels());
        return;
      }
      {
        std::lock_guard lock(*painting);
        paint(*canvas, out);
      }
      Picture made(w, h);
      made.pixels() = out;
      PictureStore::KeepIn(folder, key, made);
    });
  }
  picture.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  picture.pivot = pivot;
  picture.name = std::move(name);
  return picture;
}
