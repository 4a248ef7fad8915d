/*
 * Draws the item pictures from shapes, layer by layer, on a canvas whose y grows downwards. The
 * three kinds that come in colours go through Cached, which returns a picture at once and keeps
 * the drawing code to run when the pixels are needed. The tag and the badge have no colour, so
 * they are drawn in full on their first call and kept in a static. In the coloured pictures the
 * silhouette is built first, then filled and decorated, and its outline is stroked late so that
 * the decoration doesn't cover it.
 */
#include "content/items/ItemArt.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "content/bath/BathColours.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace ItemArt {
namespace {
// Side of the square canvas in pixels. Cached promises this size before anything is drawn, so the
// drawing functions that go through it must use it for their canvas too.
constexpr int kSize = 192;
// The pictures cover 1.28 world units.
constexpr float kPixelsPerUnit = 150;
constexpr float kOutline = 7;

Color Base(BathItemColor hue) { return BathColours::Of(hue).item; }
BathColours::Pattern PatternOf(BathItemColor hue) { return BathColours::Of(hue).pattern; }
const std::string& HueName(BathItemColor hue) { return BathColours::Of(hue).key; }

// Scale and pivot here are the same as those Cached sets on its own picture; change them together.
PicturePtr Finish(const PictureCanvas& canvas, std::string name) {
  return std::make_shared<Picture>(canvas.ToPicture(kPixelsPerUnit, {0.5f, 0.5f}, std::move(name)));
}

// A small four-pointed twinkle.
void Twinkle(PictureCanvas& c, Vector2 at, float size, Color color) {
  c.Fill(Shape::Star(at, 4, size, size * 0.3f, -90), Paint(color));
}

// A simple six-armed snowflake of strokes.
void Snowflake(PictureCanvas& c, Vector2 at, float radius, float width, Color color) {
  // Each line runs through the centre and makes two opposite arms, so three lines at 90, 150 and
  // 210 degrees give six arms.
  for (int i = 0; i < 3; ++i) {
    float a = (i * 60.0f + 90) * kDeg2Rad;
    Vector2 d{std::cos(a) * radius, std::sin(a) * radius};
    c.Fill(Shape::Line({at.x - d.x, at.y - d.y}, {at.x + d.x, at.y + d.y}, width), Paint(color));
  }
  // Two short barbs on each arm, starting at 60% of its length and turned 0.7 radians (about 40
  // degrees) to either side. With a radius of 30 they start 18 pixels from the centre and are 9
  // long.
  for (int i = 0; i < 6; ++i) {
    float a = (i * 60.0f + 90) * kDeg2Rad;
    Vector2 tip{at.x + std::cos(a) * radius * 0.6f, at.y + std::sin(a) * radius * 0.6f};
    for (float side : {-1.0f, 1.0f}) {
      float b = a + side * 0.7f;
      c.Fill(Shape::Line(tip, {tip.x + std::cos(b) * radius * 0.3f, tip.y + std::sin(b) * radius * 0.3f}, width * 0.8f),
             Paint(color));
    }
  }
}

// Rainbow bands, top to bottom.
const std::vector<Color>& RainbowBands() {
  static const std::vector<Color> bands = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green,
                                           Palette::Blue, Palette::Violet};
  return bands;
}

// The item's picture of one hue, made once. Its size and settings are known at once; it is drawn
// (or read back from the picture store) only when its pixels are first used, so the items of the
// shop and the bath cost nothing before they are shown. `name` is the name `make` gives it.
template <class Make> PicturePtr Cached(std::map<BathItemColor, PicturePtr>& cache, BathItemColor hue, std::string name, Make make) {
  // A hue asked for before gives the same shared picture again, whether or not its pixels have
  // been drawn yet.
  auto it = cache.find(hue);
  if (it != cache.end()) return it->second;
  // The drawing code is captured by copy because it runs after the calling function has returned.
  // For the same reason the lambdas passed in capture the hue by value.
  auto picture = std::make_shared<Picture>(kSize, kSize, [make](std::vector<Rgba8>& pixels) {
    PicturePtr made = make();
    // Only the pixels are taken over; the scale, pivot and name of the drawn picture are dropped,
    // which is why they are set again below. A missing picture or one of another size leaves the
    // pixels as they were handed in.
    if (made && made->width() == kSize && made->height() == kSize) pixels = std::move(made->pixels());
  });
  picture->pixelsPerUnit = kPixelsPerUnit;
  picture->pivot = {0.5f, 0.5f};
  picture->name = std::move(name);
  cache.emplace(hue, picture);
  return picture;
}
}  // namespace

PicturePtr BathSalt(BathItemColor hue) {
  static std::map<BathItemColor, PicturePtr> cache;
  return Cached(cache, hue, std::string("bathsalt-") + HueName(hue), [hue] {
    PictureCanvas c(kSize, kSize);
    const Vector2 centre{96, 92};
    const float r = 70;
    const Color base = Base(hue);
    Shape ball = Shape::Circle(centre, r);
    if (PatternOf(hue) == BathColours::Pattern::Drips) {
      // Goo runs down the ball and drips off its bottom.
      std::vector<Shape> drips = {ball};
      // The drips start at y 142, still inside the ball at these three x positions, so they join
      // it without a gap. The longest, 34 pixels, ends at y 176, and the round drop of radius 14
      // at its end reaches y 190, within the canvas of 192.
      const float xs[] = {60, 94, 128};
      const float lengths[] = {22, 34, 16};
      for (int i = 0; i < 3; ++i) {
        drips.push_back(Shape::RoundedRect({xs[i], centre.y + 50 + lengths[i] * 0.5f}, {24, lengths[i]}, 12));
        drips.push_back(Shape::Circle({xs[i], centre.y + 50 + lengths[i]}, 14));
      }
      // Starts from the ball itself, at index 0, and melts the drips into it one by one. The
      // result replaces the ball, so the shadow, the fill and the outline follow the goo too.
      Shape goo = drips[0];
      for (size_t i = 1; i < drips.size(); ++i) goo = goo.SmoothUnion(drips[i], 10);
      ball = goo;
    }
    // The light centre lies up and to the left of the middle, on the same side as the highlight
    // added later, so both suggest one light.
    Paint fill = Paint::Radial({centre.x - 24, centre.y - 28}, r * 1.5f, Palette::Lighter(base, 0.55f),
                               Palette::Lighter(base, -0.18f));
    if (PatternOf(hue) == BathColours::Pattern::Glitter)
      fill = Paint::Radial({centre.x - 24, centre.y - 28}, r * 1.6f,
                           {{0, Palette::Lighter(Palette::Yellow, 0.6f)}, {0.5f, Palette::Gold}, {1, Palette::Pink}});
    // No outline yet: it would be covered by the stripes and speckles that follow.
    c.Draw(ball, {.fill = fill, .outline = Color::clear(), .outlineWidth = 0, .shadow = Shadow{{0, 6}, 10}});

    if (PatternOf(hue) == BathColours::Pattern::Stripes) {
      const auto& bands = RainbowBands();
      // Six bands share the ball's height of 140, so each is about 23.3 high, and the first has
      // its middle at about y 33.7.
      const float top = centre.y - r, height = 2 * r / bands.size();
      for (size_t i = 0; i < bands.size(); ++i) {
        // One extra pixel of height makes neighbouring bands overlap, so no seam shows between
        // them. The band is wider than the ball and is then cut to its shape.
        Shape band = Shape::RoundedRect({centre.x, top + height * (i + 0.5f)}, {2 * r + 4, height + 1});
        c.Fill(band.Intersect(ball), Paint(Palette::Lighter(bands[i], 0.15f)));
      }
      // A soft shine over the stripes keeps the ball round.
      c.Fill(ball, Paint::Radial({centre.x - 24, centre.y - 30}, r * 1.4f, Palette::WithAlpha(Palette::White, 0.45f),
                                 Palette::WithAlpha(Palette::Ink, 0.12f)));
    }

    // Fizzy speckles.
    const Vector2 specks[] = {{70, 110}, {112, 124}, {128, 86}, {84, 70}, {104, 100}, {66, 88}, {124, 110}, {92, 130}};
    // The radii go round through 3.5, 4.5 and 5.5, so the speckles don't look alike.
    for (size_t i = 0; i < std::size(specks); ++i)
      c.Fill(Shape::Circle(specks[i], 3.5f + (i % 3)), Paint(Palette::WithAlpha(Palette::White, 0.45f)));

    if (PatternOf(hue) == BathColours::Pattern::Crystals) {
      Snowflake(c, {100, 100}, 30, 5, Palette::White);
      Snowflake(c, {66, 126}, 13, 3.5f, Palette::WithAlpha(Palette::White, 0.9f));
      c.Draw(Shape::Polygon({{132, 56}, {142, 72}, {132, 88}, {122, 72}}),
             {.fill = Paint(Palette::WithAlpha(Palette::White, 0.85f)), .outline = Palette::Sky, .outlineWidth = 2, .shadow = {}});
    }
    if (PatternOf(hue) == BathColours::Pattern::Glitter) {
      const Vector2 sparkles[] = {{70, 72}, {118, 64}, {132, 110}, {88, 118}, {104, 92}, {60, 104}};
      // Even ones are small (9) and pale yellow, odd ones large (14) and white.
      for (size_t i = 0; i < std::size(sparkles); ++i)
        Twinkle(c, sparkles[i], 9.0f + 5.0f * (i % 2), i % 2 ? Palette::White : Palette::Lighter(Palette::Yellow, 0.7f));
    }
    // Highlight and outline.
    c.Fill(Shape::Ellipse({centre.x - 28, centre.y - 36}, {20, 12}), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    c.Stroke(ball, kOutline, Paint(Palette::Ink));
    // These three lie outside the ball, for instance (160, 40) about 82 pixels from its centre
    // against a radius of 70, so the glitter ball differs in silhouette as well.
    if (PatternOf(hue) == BathColours::Pattern::Glitter)
      for (Vector2 p : {Vector2{160, 40}, Vector2{34, 150}, Vector2{168, 150}}) Twinkle(c, p, 12, Palette::Gold);
    return Finish(c, std::string("bathsalt-") + HueName(hue));
  });
}

PicturePtr Sponge(BathItemColor hue) {
  static std::map<BathItemColor, PicturePtr> cache;
  return Cached(cache, hue, std::string("sponge-") + HueName(hue), [hue] {
    PictureCanvas c(kSize, kSize);
    const Color base = Base(hue);
    // A squat block with a bumpy, cushiony edge.
    const Vector2 centre{96, 100};
    const Vector2 size{150, 108};
    Shape body = Shape::RoundedRect(centre, size, 26);
    // Five bumps along the top and five along the bottom, 30 pixels apart from x 36 to 156. The
    // upper ones rise 8 pixels above the block and the lower ones reach 6 below it; the lower row
    // is shifted by 6 so the edges don't mirror each other.
    for (int i = 0; i < 5; ++i) {
      float x = centre.x - size.x * 0.4f + i * size.x * 0.2f;
      body = body.SmoothUnion(Shape::Circle({x, centre.y - size.y * 0.5f + 6}, 14), 8);
      body = body.SmoothUnion(Shape::Circle({x + 6, centre.y + size.y * 0.5f - 6}, 12), 8);
    }
    c.Draw(body, {.fill = Paint::Linear({96, 40}, {96, 160}, Palette::Lighter(base, 0.45f), Palette::Lighter(base, -0.12f)),
                  .outline = Color::clear(),
                  .outlineWidth = 0,
                  .shadow = Shadow{{0, 7}, 10}});
    // Holes of every size, with a lighter rim below each.
    struct Hole {
      Vector2 at;
      Vector2 radii;
    };
    const Hole holes[] = {{{52, 78}, {11, 8}}, {{88, 70}, {7, 6}},  {{124, 80}, {13, 9}}, {{148, 108}, {7, 6}},
                          {{66, 112}, {8, 7}},  {{102, 104}, {12, 9}}, {{134, 130}, {9, 7}}, {{80, 136}, {10, 7}},
                          {{44, 136}, {6, 5}},  {{112, 138}, {5, 4}}};
    for (const Hole& h : holes) {
      // The light ellipse is drawn first and 2 pixels lower, so the dark hole on top leaves only a
      // thin crescent of it showing below.
      c.Fill(Shape::Ellipse({h.at.x, h.at.y + 2}, h.radii), Paint(Palette::WithAlpha(Palette::Lighter(base, 0.6f), 0.9f)));
      c.Fill(Shape::Ellipse(h.at, h.radii), Paint(Palette::Lighter(base, -0.35f)));
    }
    c.Fill(Shape::Ellipse({60, 58}, {22, 7}), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
    c.Stroke(body, kOutline, Paint(Palette::Ink));
    // Two bubbles of foam on its top corner.
    for (auto [p, r] : {std::pair{Vector2{150, 40}, 14.0f}, std::pair{Vector2{170, 58}, 9.0f}}) {
      // Drawn after the body's outline, so the foam lies over the sponge's edge instead of being
      // crossed by it.
      c.Draw(Shape::Circle(p, r), {.fill = Paint::Radial({p.x - 4, p.y - 4}, r * 1.4f, Palette::White, Palette::Lighter(Palette::Sky, 0.6f)),
                                   .outline = Palette::WithAlpha(Palette::Ink, 0.7f),
                                   .outlineWidth = 3,
                                   .shadow = {}});
    }
    return Finish(c, std::string("sponge-") + HueName(hue));
  });
}

PicturePtr Shampoo(BathItemColor hue) {
  static std::map<BathItemColor, PicturePtr> cache;
  return Cached(cache, hue, std::string("shampoo-") + HueName(hue), [hue] {
    PictureCanvas c(kSize, kSize);
    const Color base = Base(hue);
    // Bottle: a rounded body melted into a short neck, a cap with a pump spout on top.
    Shape body = Shape::RoundedRect({96, 118}, {100, 118}, 30)
                     .SmoothUnion(Shape::RoundedRect({96, 56}, {46, 30}, 10), 16);
    Shape cap = Shape::RoundedRect({96, 38}, {58, 26}, 10);
    // An upright stem with a nozzle pointing right. The stem ends at y 29, below the cap's top at
    // y 25, so the two parts overlap.
    Shape spout = Shape::RoundedRect({96, 20}, {16, 18}, 5).Union(Shape::RoundedRect({114, 14}, {36, 12}, 6));
    // The shadow is cast by the bottle alone, before its fill covers the inner part.
    c.CastShadow(body, Shadow{{0, 7}, 10});
    c.Fill(body, Paint::Linear({46, 100}, {146, 100}, Palette::Lighter(base, 0.4f), Palette::Lighter(base, -0.2f)));
    // A tall shine down the left of the bottle.
    c.Fill(Shape::RoundedRect({66, 112}, {12, 78}, 6), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
    // Label with a drop and bubbles.
    Shape label = Shape::RoundedRect({100, 124}, {64, 54}, 12);
    c.Draw(label, {.fill = Paint(Palette::Cream), .outline = Palette::WithAlpha(Palette::Ink, 0.6f), .outlineWidth = 3, .shadow = {}});
    // A circle with a triangle melted onto it, whose tip at y 106 becomes the point of the drop.
    Shape drop = Shape::Circle({100, 132}, 13).SmoothUnion(
        Shape::Polygon({{100, 106}, {110, 126}, {90, 126}}), 6);
    c.Fill(drop, Paint(Palette::Lighter(base, -0.1f)));
    c.Fill(Shape::Circle({95, 128}, 4), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    // Stroked before the cap is drawn: the neck starts at y 41 and the cap reaches down to y 51,
    // so the cap hides the outline across the neck's top.
    c.Stroke(body, kOutline, Paint(Palette::Ink));
    const Color capColor = Palette::Lighter(base, -0.3f);
    // The spout comes first so that the cap covers its foot. Both use one gradient from y 4 to 52,
    // so the shading runs on from one to the other.
    for (const Shape& s : {spout, cap}) {
      c.Fill(s, Paint::Linear({96, 4}, {96, 52}, Palette::Lighter(capColor, 0.35f), capColor));
      c.Stroke(s, kOutline * 0.85f, Paint(Palette::Ink));
    }
    return Finish(c, std::string("shampoo-") + HueName(hue));
  });
}

PicturePtr PriceTag() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(120, 64);
  // The tag spans x 12 to 112, which leaves room for the string hole at x 24 and the price to its
  // right.
  Shape tag = Shape::RoundedRect({62, 32}, {100, 48}, 20);
  c.Draw(tag, {.fill = Paint::Linear({60, 8}, {60, 56}, Palette::Lighter(Palette::Yellow, 0.4f), Palette::Gold),
               .outline = Palette::Ink,
               .outlineWidth = 5,
               .shadow = Shadow{{0, 3}, 5}});
  c.Fill(Shape::Circle({24, 32}, 6), Paint(Palette::Ink));
  made = std::make_shared<Picture>(c.ToPicture(kPixelsPerUnit, {0.5f, 0.5f}, "price-tag"));
  return made;
}

PicturePtr CountBadge() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(80, 80);
  c.Draw(Shape::Circle({40, 38}, 30), {.fill = Paint::Radial({32, 28}, 40, Palette::White, Palette::Cream),
                                       .outline = Palette::Ink,
                                       .outlineWidth = 5,
                                       .shadow = Shadow{{0, 3}, 5}});
  made = std::make_shared<Picture>(c.ToPicture(kPixelsPerUnit, {0.5f, 0.5f}, "count-badge"));
  return made;
}

}  // namespace ItemArt
