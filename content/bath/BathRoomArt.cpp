// The bathroom behind the tub, its surround and the decor on its wall.

#include "content/bath/BathArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/bath/BathPaint.h"
#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace BathArt {
namespace {
using namespace BathPaint;
using Kit::Once;

void Tile(PictureCanvas& c, float x, float y, float s, Color face) {
  c.Draw(Shape::RoundedRect({x, y}, {s - 6, s - 6}, 10),
         {.fill = Paint::Linear({x, y - s / 2}, {x, y + s / 2}, Palette::Lighter(face, 0.25f), face),
          .outline = Palette::WithAlpha(Palette::White, 0.7f),
          .outlineWidth = 3,
          .shadow = {}});
}

void Bottle(PictureCanvas& c, Vector2 at, float h, Color body, Color cap) {
  c.Draw(Shape::RoundedRect({at.x, at.y - h * 0.4f}, {h * 0.55f, h * 0.8f}, h * 0.18f),
         Outlined(Paint::Linear({at.x - h * 0.3f, 0}, {at.x + h * 0.3f, 0}, Palette::Lighter(body, 0.35f), body), 4));
  c.Draw(Shape::RoundedRect({at.x, at.y - h * 0.86f}, {h * 0.28f, h * 0.2f}, h * 0.06f), Outlined(Paint(cap), 4, false));
  c.Fill(Shape::RoundedRect({at.x, at.y - h * 0.38f}, {h * 0.36f, h * 0.24f}, h * 0.06f),
         Paint(Palette::WithAlpha(Palette::White, 0.8f)));
}

void Duck(PictureCanvas& c, Vector2 at, float s) {
  Shape body = Shape::Ellipse({at.x, at.y}, {46 * s, 30 * s})
                   .SmoothUnion(Shape::Circle({at.x + 26 * s, at.y - 34 * s}, 22 * s), 10 * s)
                   .SmoothUnion(Shape::Ellipse({at.x - 44 * s, at.y - 12 * s}, {14 * s, 10 * s}), 8 * s);
  c.Draw(body, Outlined(Paint::Linear({at.x, at.y - 56 * s}, {at.x, at.y + 30 * s}, Palette::Lighter(Palette::Yellow, 0.4f),
                                      Palette::Gold),
                        5 * s));
  c.Draw(Shape::Ellipse({at.x + 52 * s, at.y - 30 * s}, {14 * s, 7 * s}), Outlined(Paint(Palette::Orange), 4 * s, false));
  c.Fill(Shape::Circle({at.x + 32 * s, at.y - 40 * s}, 4.5f * s), Paint(Palette::Ink));
  c.Fill(Shape::Circle({at.x + 30.5f * s, at.y - 41.5f * s}, 1.6f * s), Paint(Palette::White));
}

void Cloud(PictureCanvas& c, Vector2 at, float s) {
  Shape cloud = Shape::Circle(at, 36 * s)
                    .SmoothUnion(Shape::Circle({at.x - 42 * s, at.y + 12 * s}, 26 * s), 14 * s)
                    .SmoothUnion(Shape::Circle({at.x + 44 * s, at.y + 10 * s}, 28 * s), 14 * s);
  c.Fill(cloud, Paint::Linear({at.x, at.y - 36 * s}, {at.x, at.y + 40 * s}, Palette::White, Palette::Lighter(Palette::Sky, 0.7f)));
}
}  // namespace

PicturePtr Bathroom() {
  static PicturePtr picture;
  return Once(picture, [] {
    // 64 pixels per world unit: 17 x 10 units.
    constexpr int W = 1088, H = 640;
    PictureCanvas c(W, H);
    // The wall: pale mint tiles over a soft gradient.
    c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}),
           Paint::Linear({0, 0}, {0, H}, Palette::Lighter(Palette::Mint, 0.45f), Palette::Lighter(Palette::Sky, 0.55f)));
    const float tile = 64;
    for (float y = tile / 2; y < 400; y += tile)
      for (float x = tile / 2; x < W; x += tile) Tile(c, x, y, tile, Palette::Lighter(Palette::Mint, 0.55f));
    // A row of pink tiles and a wainscot of sky-blue tiles below it.
    for (float x = tile / 2; x < W; x += tile) Tile(c, x, 390, tile * 0.5f + 6, Palette::Lighter(Palette::Pink, 0.35f));
    for (float y = 442; y < 500; y += tile)
      for (float x = tile / 2; x < W; x += tile) Tile(c, x, y, tile, Palette::Lighter(Palette::Sky, 0.3f));
    // The floor: warm peach checks.
    c.Fill(Shape::RoundedRect({W / 2.0f, 572}, {W + 4.0f, 140}), Paint::Linear({0, 500}, {0, 640}, Palette::Lighter(Palette::Orange, 0.7f), Palette::Lighter(Palette::Orange, 0.5f)));
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 18; ++i)
        if ((i + row) % 2 == 0)
          c.Fill(Shape::RoundedRect({32.0f + i * 64.0f, 524.0f + row * 46}, {64, 46}, 0),
                 Paint(Palette::WithAlpha(Palette::Lighter(Palette::Pink, 0.45f), 0.7f)));
    c.Fill(Shape::RoundedRect({W / 2.0f, 502}, {W + 4.0f, 10}), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));

    // The window, the bottles, the duck and the plant are pictures of their own (they answer a
    // touch); the shelf they stand on stays on the wall.
    const float shelfY = 190;
    c.Draw(Shape::RoundedRect({430, shelfY}, {300, 22}, 10), Outlined(Paint::Linear({430, shelfY - 10}, {430, shelfY + 10}, Palette::Lighter(Palette::Brown, 0.45f), Palette::Lighter(Palette::Brown, 0.15f)), 5));

    // Soap bubbles floating up the wall.
    KitRandom rng(77);
    for (int i = 0; i < 14; ++i) {
      Vector2 p{rng.Range(40.0f, 1050.0f), rng.Range(30.0f, 400.0f)};
      float r = rng.Range(8.0f, 22.0f);
      c.Fill(Shape::Circle(p, r), Paint::Radial({p.x - r * 0.3f, p.y - r * 0.3f}, r * 1.3f, Palette::WithAlpha(Palette::White, 0.55f),
                                                Palette::WithAlpha(Palette::Lilac, 0.25f)));
      c.Stroke(Shape::Circle(p, r), 2.5f, Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    }
    // The round bath mat.
    c.Draw(Shape::Ellipse({560, 600}, {250, 34}), Outlined(Paint::Radial({560, 600}, 230, Palette::Lighter(Palette::Lilac, 0.3f), Palette::Lilac), 5, false));
    return Finish(c, "bathroom", 64);
  });
}

// The bathroom beyond its picture, for windows of other shapes than the design's: the same wall of
// mint tiles with its pink and sky-blue rows and the peach floor checks, continued in every
// direction at a quarter of the resolution (it lies behind the bathroom picture, which covers its
// middle). 36 x 44 world units around the centre.
PicturePtr BathroomSurround() {
  static PicturePtr picture;
  return Once(picture, [] {
    constexpr float k = 16;  // pixels per world unit
    constexpr float HalfW = 18, HalfH = 22;
    constexpr int W = static_cast<int>(2 * HalfW * k), H = static_cast<int>(2 * HalfH * k);
    PictureCanvas c(W, H);
    auto px = [](float x, float y) { return Vector2{(x + HalfW) * k, (HalfH - y) * k}; };
    // The wall's gradient runs over the bathroom picture's height and holds its end colours beyond.
    c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}, 0),
           Paint::Linear(px(0, 5), px(0, -5), Palette::Lighter(Palette::Mint, 0.45f), Palette::Lighter(Palette::Sky, 0.55f)));
    auto tile = [&](Vector2 at, float size, Color face) {
      c.Draw(Shape::RoundedRect(at, {size - 1.5f, size - 1.5f}, 2.5f),
             {.fill = Paint::Linear({at.x, at.y - size / 2}, {at.x, at.y + size / 2}, Palette::Lighter(face, 0.25f), face),
              .outline = Palette::WithAlpha(Palette::White, 0.7f),
              .outlineWidth = 0.8f,
              .shadow = {}});
    };
    // Mint tiles centred on whole x and half y, down to the pink row.
    for (float y = -0.5f; y < HalfH; y += 1)
      for (float x = -HalfW; x <= HalfW; x += 1) tile(px(x, y), k, Palette::Lighter(Palette::Mint, 0.55f));
    for (float x = -HalfW; x <= HalfW; x += 1) tile(px(x, -1.09f), k * 0.5f + 1.5f, Palette::Lighter(Palette::Pink, 0.35f));
    for (float x = -HalfW; x <= HalfW; x += 1) tile(px(x, -1.906f), k, Palette::Lighter(Palette::Sky, 0.3f));
    // The floor from its dark edge down.
    const float floorTop = -2.81f;
    const Vector2 top = px(0, floorTop);
    c.Fill(Shape::RoundedRect({W / 2.0f, (top.y + H) / 2 + 1}, {W + 4.0f, H - top.y + 2}, 0),
           Paint::Linear(px(0, floorTop), px(0, -5), Palette::Lighter(Palette::Orange, 0.7f), Palette::Lighter(Palette::Orange, 0.5f)));
    for (int row = 0; floorTop - 0.38f - row * 0.72f > -HalfH - 1; ++row)
      for (int i = -static_cast<int>(HalfW); i <= static_cast<int>(HalfW); ++i)
        if (((i + 8) + row) % 2 == 0)
          c.Fill(Shape::RoundedRect(px(static_cast<float>(i), floorTop - 0.38f - row * 0.72f), {k, 0.72f * k}, 0),
                 Paint(Palette::WithAlpha(Palette::Lighter(Palette::Pink, 0.45f), 0.7f)));
    c.Fill(Shape::RoundedRect(px(0, -2.84f), {W + 4.0f, 2.5f}, 0), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
    return Finish(c, "bathroom-surround", k);
  });
}

// The decor stands on the bathroom's wall at 64 pixels per unit like the bathroom; each picture's
// pivot is where it stands (the bottom of a bottle, the duck and the plant; the window's middle).
PicturePtr Window() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(420, 300);
    const Vector2 win{210, 140};
    c.Draw(Shape::RoundedRect(win, {250, 210}, 70),
           {.fill = Paint::Linear({win.x, win.y - 100}, {win.x, win.y + 100}, Palette::Sky, Palette::Lighter(Palette::Sky, 0.6f)),
            .outline = Palette::White,
            .outlineWidth = 18,
            .shadow = kSoft});
    c.Fill(Shape::Circle({win.x + 60, win.y - 40}, 30), Paint::Radial({win.x + 54, win.y - 46}, 34, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold));
    Cloud(c, {win.x - 40, win.y + 10}, 0.9f);
    Cloud(c, {win.x + 70, win.y + 50}, 0.6f);
    c.Fill(Shape::Line({win.x, win.y - 100}, {win.x, win.y + 100}, 10), Paint(Palette::White));
    c.Fill(Shape::Line({win.x - 120, win.y}, {win.x + 120, win.y}, 10), Paint(Palette::White));
    c.Stroke(Shape::RoundedRect(win, {268, 228}, 78), 5, Paint(Palette::Ink));
    const float top = win.y - 120;
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vector2> curtain = {{win.x + side * 150, top}, {win.x + side * 100, top}, {win.x + side * 120, top + 150},
                                      {win.x + side * 160, top + 250}, {win.x + side * 175, top + 250}};
      c.Draw(Shape::Polygon(curtain).Grown(10), Outlined(Paint::Linear({win.x + side * 100, 0}, {win.x + side * 175, 0},
                                                                       Palette::Lighter(Palette::Pink, 0.3f), Palette::Pink), 5));
    }
    c.Draw(Shape::RoundedRect({win.x, top - 2}, {380, 16}, 8), Outlined(Paint(Palette::Gold), 4));
    return Finish(c, "bath-window", 64, {0.5f, 1 - win.y / 300});
  });
}

PicturePtr ShelfBottle(int which) {
  static PicturePtr pictures[2];
  const int i = which == 1 ? 1 : 0;
  return Once(pictures[i], [i] {
    PictureCanvas c(80, 100);
    if (i == 0)
      Bottle(c, {40, 88}, 80, Palette::Lilac, Palette::Violet);
    else
      Bottle(c, {40, 88}, 60, Palette::Lighter(Palette::Pink, 0.2f), Palette::Rose);
    return Finish(c, i == 0 ? "bath-bottle-tall" : "bath-bottle-small", 64, {0.5f, 12.0f / 100});
  });
}

PicturePtr ShelfDuck() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 100);
    Duck(c, {56, 66}, 0.8f);
    return Finish(c, "bath-shelf-duck", 64, {0.5f, 10.0f / 100});
  });
}

PicturePtr Plant() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(160, 130);
    const Vector2 pot{80, 100};
    for (int i = 0; i < 5; ++i) {
      float a = (-150 + i * 30.0f) * kDeg2Rad;
      Vector2 tip{pot.x + std::cos(a) * 60, pot.y - 18 + std::sin(a) * 60};
      Vector2 mid{(pot.x + tip.x) / 2, (pot.y - 18 + tip.y) / 2};
      c.Draw(Shape::Ellipse(mid, {12, 30}).Transformed(TurnAbout(i * 30.0f - 60, mid)),
             Outlined(Paint(Palette::Lighter(Palette::Green, 0.1f)), 4, false));
    }
    c.Draw(Shape::RoundedRect(pot, {56, 44}, 16), Outlined(Paint::Linear({pot.x - 25, 0}, {pot.x + 25, 0}, Palette::Lighter(Palette::Orange, 0.3f), Palette::Orange), 4));
    return Finish(c, "bath-plant", 64, {0.5f, 8.0f / 130});
  });
}
}  // namespace BathArt
