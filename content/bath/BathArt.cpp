/*
 * Paints the bath scene's pictures as vector shapes on pixel canvases, where later shapes cover
 * earlier ones. The usual path is a function-local static slot passed to Once with a lambda that
 * draws and ends in Finish, which sets scale, pivot and name. Pictures that depend on a bath
 * colour take their slot from a map through ColourSlot, while ButtonPad has no slot and draws anew
 * on each call. Tub and water take their sizes from the same rim constants, and the foam and its
 * sparkles share one canvas size, so the layers fit together.
 */
#include "content/bath/BathArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/bath/BathColours.h"
#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace BathArt {
namespace {
// Canvas y grows downwards, but the pivot is a fraction counted from the bottom left: a point 88
// pixels down a 100-pixel picture has the pivot height 12 / 100. With the default 100 pixels per
// unit, a 700-pixel canvas becomes 7 world units wide.
PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100,
                  Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}

using Kit::Once;

// A turn by `degrees` about a point.
PictureTransform TurnAbout(float degrees, Vector2 around) {
  // The rightmost factor acts first: the point moves to the origin, the turn happens there, and
  // the last translation brings it back. In another order the shape would swing away from its
  // place.
  return PictureTransform::Translation(around) * PictureTransform::Rotation(degrees) *
         PictureTransform::Translation({-around.x, -around.y});
}

// The leading :: picks the shadow type, because this namespace also has a function called Shadow.
const ::Shadow kSoft{{0, 6}, 12, Color(0.15f, 0.05f, 0.25f, 0.22f)};

// The shadow is on unless the caller passes false, which small parts painted on top of a larger
// one do, so that they cast none on it.
Style Outlined(Paint fill, float width = 6, bool shadow = true) {
  return {.fill = fill, .outline = Palette::Ink, .outlineWidth = width, .shadow = shadow ? std::optional(kSoft) : std::nullopt};
}

// A picture per bath colour: the slot of a colour in a cache of slots (the colour table may grow
// while the game runs, and makers may run on any thread).
PicturePtr& ColourSlot(std::map<BathItemColor, PicturePtr>& slots, BathItemColor colour) {
  // One mutex serves the maps of all callers. It covers the lookup alone, not the drawing, so a
  // slow maker for one colour does not hold up the lookup of another.
  static std::mutex guard;
  std::lock_guard<std::mutex> lock(guard);
  // A colour not seen before gets a null slot here. The reference may be used after the lock is
  // gone because std::map does not move its elements when others are inserted; a vector or a hash
  // map with open addressing would break this.
  return slots[colour];
}

// The tub's rim ellipse in the tub pictures' pixels (both pictures share one frame: 760 x 420).
constexpr float kW = 760, kRimY = 120, kRimRx = 350, kRimRy = 58;

// The size s is the tile with its joint, so the face is 6 pixels smaller: a pitch of 64 leaves a
// 58-pixel face. The pink row passes 64 * 0.5 + 6 = 38 to get a face of 32.
void Tile(PictureCanvas& c, float x, float y, float s, Color face) {
  c.Draw(Shape::RoundedRect({x, y}, {s - 6, s - 6}, 10),
         {.fill = Paint::Linear({x, y - s / 2}, {x, y + s / 2}, Palette::Lighter(face, 0.25f), face),
          .outline = Palette::WithAlpha(Palette::White, 0.7f),
          .outlineWidth = 3,
          .shadow = {}});
}

// The point `at` is the middle of the bottle's base and h its nominal height. With h = 80 and a
// base at 88, the body runs from 24 to 88 and the cap from about 11 to 27, so the cap must be
// painted second to cover the shoulder.
void Bottle(PictureCanvas& c, Vector2 at, float h, Color body, Color cap) {
  c.Draw(Shape::RoundedRect({at.x, at.y - h * 0.4f}, {h * 0.55f, h * 0.8f}, h * 0.18f),
         Outlined(Paint::Linear({at.x - h * 0.3f, 0}, {at.x + h * 0.3f, 0}, Palette::Lighter(body, 0.35f), body), 4));
  c.Draw(Shape::RoundedRect({at.x, at.y - h * 0.86f}, {h * 0.28f, h * 0.2f}, h * 0.06f), Outlined(Paint(cap), 4, false));
  c.Fill(Shape::RoundedRect({at.x, at.y - h * 0.38f}, {h * 0.36f, h * 0.24f}, h * 0.06f),
         Paint(Palette::WithAlpha(Palette::White, 0.8f)));
}

// Here `at` is the centre of the body, not the point the duck stands on; its lowest edge lies 30 *
// s below. Line widths scale with s too, so a small duck keeps its look.
void Duck(PictureCanvas& c, Vector2 at, float s) {
  // Head and tail are blended into the body before drawing, so the outline runs round the whole
  // duck instead of crossing it where the parts meet.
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

// The three puffs are one blended shape with a single gradient, so no seams show between them.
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
    // The large areas below are 4 pixels wider than the canvas, which leaves their side edges
    // outside the picture.
    PictureCanvas c(W, H);
    // The wall: pale mint tiles over a soft gradient.
    c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}),
           Paint::Linear({0, 0}, {0, H}, Palette::Lighter(Palette::Mint, 0.45f), Palette::Lighter(Palette::Sky, 0.55f)));
    const float tile = 64;
    // Rows are centred at 32, 96 and so on to 352, and 1088 / 64 gives 17 whole columns. The sixth
    // row ends near 381, where the pink row, spanning 374 to 406, is painted over it.
    for (float y = tile / 2; y < 400; y += tile)
      for (float x = tile / 2; x < W; x += tile) Tile(c, x, y, tile, Palette::Lighter(Palette::Mint, 0.55f));
    // A row of pink tiles and a wainscot of sky-blue tiles below it.
    for (float x = tile / 2; x < W; x += tile) Tile(c, x, 390, tile * 0.5f + 6, Palette::Lighter(Palette::Pink, 0.35f));
    // One row results: it is centred at 442, and the next would be at 506, past the limit of 500.
    for (float y = 442; y < 500; y += tile)
      for (float x = tile / 2; x < W; x += tile) Tile(c, x, y, tile, Palette::Lighter(Palette::Sky, 0.3f));
    // The floor: warm peach checks.
    c.Fill(Shape::RoundedRect({W / 2.0f, 572}, {W + 4.0f, 140}), Paint::Linear({0, 500}, {0, 640}, Palette::Lighter(Palette::Orange, 0.7f), Palette::Lighter(Palette::Orange, 0.5f)));
    // The rows are centred at 524, 570 and 616. Adding the row to the column shifts the pattern by
    // one column per row, which makes it a chequerboard.
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 18; ++i)
        if ((i + row) % 2 == 0)
          c.Fill(Shape::RoundedRect({32.0f + i * 64.0f, 524.0f + row * 46}, {64, 46}, 0),
                 Paint(Palette::WithAlpha(Palette::Lighter(Palette::Pink, 0.45f), 0.7f)));
    // Painted after the checks, since their first row starts at 501: the dark line from 497 to 507
    // covers the joint between wall and floor.
    c.Fill(Shape::RoundedRect({W / 2.0f, 502}, {W + 4.0f, 10}), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));

    // The window, the bottles, the duck and the plant are pictures of their own (they answer a
    // touch); the shelf they stand on stays on the wall.
    const float shelfY = 190;
    c.Draw(Shape::RoundedRect({430, shelfY}, {300, 22}, 10), Outlined(Paint::Linear({430, shelfY - 10}, {430, shelfY + 10}, Palette::Lighter(Palette::Brown, 0.45f), Palette::Lighter(Palette::Brown, 0.15f)), 5));

    // Soap bubbles floating up the wall.
    KitRandom rng(77);
    for (int i = 0; i < 14; ++i) {
      // The generator has a fixed seed, so the bubbles come out the same on each run. Braces
      // evaluate from left to right, so x is drawn before y; a further draw inside this loop would
      // move the bubbles that follow.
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
    // 36 x 44 units at 16 pixels give a canvas of 576 x 704.
    constexpr int W = static_cast<int>(2 * HalfW * k), H = static_cast<int>(2 * HalfH * k);
    PictureCanvas c(W, H);
    // Converts world units, with y up and the origin in the middle, to canvas pixels, with y down
    // from the top left: (0, 0) becomes (288, 352) and (-18, 22) becomes (0, 0).
    auto px = [](float x, float y) { return Vector2{(x + HalfW) * k, (HalfH - y) * k}; };
    // The wall's gradient runs over the bathroom picture's height and holds its end colours beyond.
    c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}, 0),
           Paint::Linear(px(0, 5), px(0, -5), Palette::Lighter(Palette::Mint, 0.45f), Palette::Lighter(Palette::Sky, 0.55f)));
    // The bathroom's tile at a quarter of its size: the joint of 6 becomes 1.5, the corner radius
    // of 10 becomes 2.5 and the outline of 3 about 0.8. Change both together or the wall will not
    // match at the picture's edge.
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
    // The heights below come from the bathroom picture, whose middle is pixel 320 at 64 pixels per
    // unit. The pink row at 390 gives (320 - 390) / 64 = -1.09, and the blue row at 442 gives
    // -1.906.
    for (float x = -HalfW; x <= HalfW; x += 1) tile(px(x, -1.09f), k * 0.5f + 1.5f, Palette::Lighter(Palette::Pink, 0.35f));
    for (float x = -HalfW; x <= HalfW; x += 1) tile(px(x, -1.906f), k, Palette::Lighter(Palette::Sky, 0.3f));
    // The floor from its dark edge down.
    const float floorTop = -2.81f;
    const Vector2 top = px(0, floorTop);
    // The rectangle spans from the floor's top edge to 2 pixels below the canvas: its centre is
    // shifted down by 1 and its height is 2 larger, so the upper edge stays in place.
    c.Fill(Shape::RoundedRect({W / 2.0f, (top.y + H) / 2 + 1}, {W + 4.0f, H - top.y + 2}, 0),
           Paint::Linear(px(0, floorTop), px(0, -5), Palette::Lighter(Palette::Orange, 0.7f), Palette::Lighter(Palette::Orange, 0.5f)));
    // A check is 46 pixels high in the bathroom, here 46 / 64 = 0.72 units, and the first centre
    // at -2.81 - 0.38 = -3.19 matches pixel 524. The 8 added to i makes column -8 the bathroom's
    // column 0, so the colours alternate in step across the border. Rows continue until their
    // centre is a unit below the canvas.
    for (int row = 0; floorTop - 0.38f - row * 0.72f > -HalfH - 1; ++row)
      for (int i = -static_cast<int>(HalfW); i <= static_cast<int>(HalfW); ++i)
        if (((i + 8) + row) % 2 == 0)
          c.Fill(Shape::RoundedRect(px(static_cast<float>(i), floorTop - 0.38f - row * 0.72f), {k, 0.72f * k}, 0),
                 Paint(Palette::WithAlpha(Palette::Lighter(Palette::Pink, 0.45f), 0.7f)));
    c.Fill(Shape::RoundedRect(px(0, -2.84f), {W + 4.0f, 2.5f}, 0), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
    // The scale has to be k: 576 / 16 gives 36 units, so the coarser picture still fits the
    // bathroom's world size.
    return Finish(c, "bathroom-surround", k);
  });
}

// The decor stands on the bathroom's wall at 64 pixels per unit like the bathroom; each picture's
// pivot is where it stands (the bottom of a bottle, the duck and the plant; the window's middle).
PicturePtr Window() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(420, 300);
    // The other parts of the window are placed from this point, and so is the pivot; moving it
    // shifts the whole drawing.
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
    // The dark rim follows the outside of the white frame: 250 + 18 = 268 wide and 210 + 18 = 228
    // high.
    c.Stroke(Shape::RoundedRect(win, {268, 228}, 78), 5, Paint(Palette::Ink));
    const float top = win.y - 120;
    // The side factor mirrors the curtain. On the right the points lie between x = 310 and 385,
    // and growing them by 10 stays inside the 420-pixel canvas.
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vector2> curtain = {{win.x + side * 150, top}, {win.x + side * 100, top}, {win.x + side * 120, top + 150},
                                      {win.x + side * 160, top + 250}, {win.x + side * 175, top + 250}};
      c.Draw(Shape::Polygon(curtain).Grown(10), Outlined(Paint::Linear({win.x + side * 100, 0}, {win.x + side * 175, 0},
                                                                       Palette::Lighter(Palette::Pink, 0.3f), Palette::Pink), 5));
    }
    // The rod comes last because the grown curtains begin at y = 10; the rod from 10 to 26 hides
    // their upper ends.
    c.Draw(Shape::RoundedRect({win.x, top - 2}, {380, 16}, 8), Outlined(Paint(Palette::Gold), 4));
    return Finish(c, "bath-window", 64, {0.5f, 1 - win.y / 300});
  });
}

PicturePtr ShelfBottle(int which) {
  static PicturePtr pictures[2];
  // An index other than 1, negative ones included, means the tall bottle, so the access to the two
  // slots stays in range.
  const int i = which == 1 ? 1 : 0;
  return Once(pictures[i], [i] {
    PictureCanvas c(80, 100);
    if (i == 0)
      Bottle(c, {40, 88}, 80, Palette::Lilac, Palette::Violet);
    else
      Bottle(c, {40, 88}, 60, Palette::Lighter(Palette::Pink, 0.2f), Palette::Rose);
    // Both bottles have their base at 88 of 100 pixels, so one pivot serves both and they stand on
    // the same line in spite of their heights.
    return Finish(c, i == 0 ? "bath-bottle-tall" : "bath-bottle-small", 64, {0.5f, 12.0f / 100});
  });
}

PicturePtr ShelfDuck() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 100);
    Duck(c, {56, 66}, 0.8f);
    // The duck's lowest point is 66 + 30 * 0.8 = 90, which is 10 pixels above the canvas bottom. A
    // new size or position needs a new pivot.
    return Finish(c, "bath-shelf-duck", 64, {0.5f, 10.0f / 100});
  });
}

PicturePtr Plant() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(160, 130);
    const Vector2 pot{80, 100};
    for (int i = 0; i < 5; ++i) {
      // The angles run from -150 to -30 degrees in steps of 30. Negative angles point upwards
      // because canvas y grows downwards.
      float a = (-150 + i * 30.0f) * kDeg2Rad;
      Vector2 tip{pot.x + std::cos(a) * 60, pot.y - 18 + std::sin(a) * 60};
      Vector2 mid{(pot.x + tip.x) / 2, (pot.y - 18 + tip.y) / 2};
      // The ellipse is upright with a half length of 30, so centred halfway to the tip it reaches
      // from the stem point to the tip. The turns are -60, -30, 0, 30 and 60 degrees, which leaves
      // the middle leaf upright. The pot is painted afterwards and hides the lower ends.
      c.Draw(Shape::Ellipse(mid, {12, 30}).Transformed(TurnAbout(i * 30.0f - 60, mid)),
             Outlined(Paint(Palette::Lighter(Palette::Green, 0.1f)), 4, false));
    }
    c.Draw(Shape::RoundedRect(pot, {56, 44}, 16), Outlined(Paint::Linear({pot.x - 25, 0}, {pot.x + 25, 0}, Palette::Lighter(Palette::Orange, 0.3f), Palette::Orange), 4));
    // The pot ends at 100 + 22 = 122, 8 pixels above the bottom of the 130-pixel canvas.
    return Finish(c, "bath-plant", 64, {0.5f, 8.0f / 130});
  });
}

PicturePtr TubBack() {
  static PicturePtr picture;
  return Once(picture, [] {
    // At a height of 240 the rim line at 120 is the middle, so the centred pivot lies on the rim.
    // TubFront puts its pivot on the same line, and so the two pictures join when they are placed
    // at one position.
    PictureCanvas c(static_cast<int>(kW), 240);
    const Vector2 rim{kW / 2, kRimY};
    // The rim seen from the front: a thick white ring; its inner wall falls towards the water.
    c.Draw(Shape::Ellipse(rim, {kRimRx + 22, kRimRy + 18}),
           {.fill = Paint::Linear({0, rim.y - 80}, {0, rim.y + 80}, Palette::White, Palette::Lighter(Palette::Lilac, 0.5f)),
            .outline = Palette::Ink,
            .outlineWidth = 7,
            .shadow = kSoft});
    // This inner ellipse, 6 less than the rim's radii and 4 pixels lower, is also the opening that
    // TubFront cuts out, and MakeWater uses the same radii for its surface. The three must change
    // together.
    c.Fill(Shape::Ellipse({rim.x, rim.y + 4}, {kRimRx - 6, kRimRy - 6}),
           Paint::Linear({0, rim.y - kRimRy}, {0, rim.y + kRimRy}, Palette::Lighter(Palette::Lilac, 0.2f), Palette::Lighter(Palette::Lilac, 0.6f)));
    c.Stroke(Shape::Ellipse({rim.x, rim.y + 4}, {kRimRx - 6, kRimRy - 6}), 5, Paint(Palette::WithAlpha(Palette::Ink, 0.6f)));
    return Finish(c, "tub-back", 100, {0.5f, 0.5f});
  });
}

PicturePtr TubFront() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(static_cast<int>(kW), 420);
    const Vector2 rim{kW / 2, kRimY};
    // Golden claw feet.
    for (float side : {-1.0f, 1.0f}) {
      // The feet are painted before the body, which covers their upper parts.
      Vector2 f{rim.x + side * 250, 360};
      c.Draw(Shape::Ellipse(f, {38, 30}).SmoothUnion(Shape::Circle({f.x + side * 26, f.y + 18}, 16), 10),
             Outlined(Paint::Radial({f.x - 10, f.y - 10}, 50, Palette::Lighter(Palette::Yellow, 0.4f), Palette::Gold), 6));
    }
    // The body: a round-bottomed bowl below the rim line and the near half of the rim's ring, with
    // the opening cut out so the water shows through it.
    Shape belowRim = Shape::RoundedRect({rim.x, rim.y + 200}, {kW, 400}, 0);
    Shape bowl = Shape::Ellipse({rim.x, rim.y + 110}, {kRimRx + 22, 200});
    Shape lip = Shape::Ellipse(rim, {kRimRx + 22, kRimRy + 18});
    Shape opening = Shape::Ellipse({rim.x, rim.y + 4}, {kRimRx - 6, kRimRy - 6});
    // The opening is subtracted last. Taken out of the lip alone, it would be filled again by the
    // bowl, which reaches above the rim line. The cut at the rim line leaves the far half of the
    // ring to TubBack.
    Shape tub = bowl.Union(lip).Intersect(belowRim).Subtract(opening);
    c.Draw(tub, {.fill = Paint::Linear({0, rim.y}, {0, 400}, Palette::White, Palette::Lighter(Palette::Lilac, 0.35f)),
                 .outline = Palette::Ink,
                 .outlineWidth = 7,
                 .shadow = ::Shadow{{0, 10}, 18, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
    // A pink band and a shine.
    c.Fill(Shape::Ellipse({rim.x, rim.y + 150}, {kRimRx + 4, 150}).Outline(16).Intersect(Shape::RoundedRect({rim.x, rim.y + 250}, {kW, 220})).Intersect(tub.Grown(-6)),
           Paint(Palette::Lighter(Palette::Pink, 0.15f)));
    c.Fill(Shape::Arc({rim.x - 160, rim.y + 130}, 100, 160, 60, 16), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    // The rim lies 120 pixels from the top of 420, so the pivot is 1 - 120 / 420, about 0.71 from
    // the bottom.
    return Finish(c, "tub-front", 100, {0.5f, 1 - kRimY / 420.0f});
  });
}

PicturePtr Shadow() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 80);
    // The outer colour keeps the same red, green and blue and drops alpha to 0 at 120 pixels, the
    // ellipse's half width, so the left and right ends fade without a change of hue.
    c.Fill(Shape::Ellipse({150, 40}, {120, 24}),
           Paint::Radial({150, 40}, 120, Color(0.15f, 0.05f, 0.3f, 0.35f), Color(0.15f, 0.05f, 0.3f, 0)));
    return Finish(c, "bath-shadow");
  });
}

namespace {
// Soap bubbles floating on plain water.
constexpr int kWaterBubbles = 12;

// Draws either half of the water, so that something can be layered between the back and the front.
// Both halves use the same canvas, centre and default pivot and therefore meet when placed at one
// position.
PicturePtr MakeWater(BathItemColor colour, bool front) {
  const BathColours::Row& look = BathColours::Of(colour);
  const float w = 2 * (kRimRx - 6), h = 2 * (kRimRy - 6);
  // The rim constants give w = 688 and h = 104, so the canvas is 708 x 164: 10 pixels of margin at
  // the sides and 30 above and below. The slime below the near edge needs that margin.
  PictureCanvas c(static_cast<int>(w + 20), static_cast<int>(h + 60));
  const Vector2 centre{(w + 20) / 2, 30 + h / 2};
  // With the centre at y = 82, the back half reaches down to 94 and the front half starts at 88.
  // The overlap of 6 pixels prevents a gap between the two pictures.
  Shape surface = Shape::Ellipse(centre, {w / 2, h / 2});
  // The near half rises in a soft wave over the body at the middle.
  Shape half = front ? surface.Intersect(Shape::RoundedRect({centre.x, centre.y + h / 2 + 6}, {w + 20, h}))
                           .Union(Shape::Ellipse({centre.x, centre.y + 4}, {w * 0.3f, 16}).Intersect(surface.Grown(4)))
                     : surface.Intersect(Shape::RoundedRect({centre.x, centre.y - h / 2 + 6}, {w + 20, h + 12}));
  // The gradient spans the full ellipse in both halves rather than the half being filled, so the
  // colours agree where they meet.
  c.Fill(half, Paint::Linear({0, centre.y - h / 2}, {0, centre.y + h / 2}, look.waterTop, look.waterBottom));
  // The seed depends on colour and half, so patterns differ but repeat from run to run: colour
  // value 2 gives 69 in front and 65 behind.
  KitRandom rng(static_cast<uint64_t>(static_cast<int>(colour)) * 31 + (front ? 7 : 3));
  // The patterns lie over the plain gradient. Their shapes are intersected with the half, or they
  // would spill onto the tub; the slime runs in front are the exception.
  switch (look.pattern) {
    case BathColours::Pattern::Plain:
      for (int i = 0; i < kWaterBubbles; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.42f, centre.x + w * 0.42f), rng.Range(centre.y - h * 0.35f, centre.y + h * 0.35f)};
        float r = rng.Range(4.0f, 10.0f);
        c.Fill(Shape::Circle(p, r).Intersect(half), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
      }
      break;
    case BathColours::Pattern::Glitter:
      for (int i = 0; i < 22; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.44f, centre.x + w * 0.44f), rng.Range(centre.y - h * 0.38f, centre.y + h * 0.38f)};
        float r = rng.Range(6.0f, 13.0f);
        // Each third star, starting with the first, is pale gold: 8 of the 22.
        c.Fill(Shape::Star(p, 4, r, r * 0.3f).Intersect(half), Paint(i % 3 ? Palette::White : Palette::Lighter(Palette::Gold, 0.5f)));
      }
      break;
    case BathColours::Pattern::Crystals:
      for (int i = 0; i < 10; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.4f, centre.x + w * 0.4f), rng.Range(centre.y - h * 0.3f, centre.y + h * 0.3f)};
        float r = rng.Range(10.0f, 18.0f);
        std::vector<Vector2> hex;
        // Six corners 60 degrees apart, with the height reduced to 0.6 so the crystals look as if
        // they lie on the slanted surface.
        for (int k = 0; k < 6; ++k) hex.push_back({p.x + r * std::cos(k * 60 * kDeg2Rad), p.y + r * 0.6f * std::sin(k * 60 * kDeg2Rad)});
        c.Draw(Shape::Polygon(hex).Intersect(half), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.75f)),
                                                    .outline = Palette::WithAlpha(Palette::Sky, 0.9f),
                                                    .outlineWidth = 3,
                                                    .shadow = {}});
      }
      break;
    // The braces are required: without them the jump to the next case would cross the
    // initialisation of `bands`, which does not compile.
    case BathColours::Pattern::Stripes: {
      const Color bands[] = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green, Palette::Blue, Palette::Violet};
      for (int i = 0; i < 6; ++i) {
        // Six bands of 688 / 6, about 115 pixels, centred at half steps from the left edge. Each
        // is drawn 1 pixel wider to close hairline gaps between neighbours.
        float x = centre.x - w * 0.5f + (i + 0.5f) * w / 6;
        c.Fill(Shape::RoundedRect({x, centre.y}, {w / 6 + 1, h * 2}, 0).Intersect(half),
               Paint(Palette::WithAlpha(Palette::Lighter(bands[i], 0.25f), 0.85f)));
      }
      break;
    }
    case BathColours::Pattern::Drips:
      for (int i = 0; i < 9; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.42f, centre.x + w * 0.42f), rng.Range(centre.y - h * 0.3f, centre.y + h * 0.3f)};
        float r = rng.Range(7.0f, 14.0f);
        c.Fill(Shape::Circle(p, r).SmoothUnion(Shape::Circle({p.x + r, p.y + r * 0.3f}, r * 0.6f), r * 0.5f).Intersect(half),
               Paint(Palette::WithAlpha(Palette::Lighter(Palette::Lime, -0.35f), 0.7f)));
      }
      if (front)  // slime oozes over the near rim
        for (int i = 0; i < 6; ++i) {
          float x = centre.x - w * 0.4f + i * w * 0.16f;
          float len = rng.Range(14.0f, 26.0f);
          // Left unclipped so that it hangs below the water's edge. It starts near y = 126, and
          // with the longest run of 26 and the radius of 8 it ends near 160, just inside the
          // 164-pixel canvas; longer runs would need more margin.
          c.Fill(Shape::Line({x, centre.y + h * 0.42f}, {x, centre.y + h * 0.42f + len}, 12).Union(Shape::Circle({x, centre.y + h * 0.42f + len}, 8)),
                 Paint(look.waterBottom));
        }
      break;
  }
  // Shine lines on the surface.
  c.Fill(Shape::Curve({centre.x - w * 0.3f, centre.y + (front ? h * 0.22f : -h * 0.15f)},
                      {centre.x - w * 0.15f, centre.y + (front ? h * 0.3f : -h * 0.25f)},
                      {centre.x, centre.y + (front ? h * 0.24f : -h * 0.18f)}, 5)
             .Intersect(half),
         Paint(Palette::WithAlpha(Palette::White, 0.8f)));
  c.Stroke(half, 4, Paint(Palette::WithAlpha(Palette::White, 0.6f)));
  return Finish(c, std::string("water-") + (front ? "front-" : "back-") + look.key);
}
}  // namespace

PicturePtr WaterBack(BathItemColor colour) {
  // This map is separate from the one in WaterFront; with a shared map the two halves of a colour
  // would use the same slot.
  static std::map<BathItemColor, PicturePtr> pictures;
  return Once(ColourSlot(pictures, colour), [colour] { return MakeWater(colour, false); });
}

PicturePtr WaterFront(BathItemColor colour) {
  static std::map<BathItemColor, PicturePtr> pictures;
  return Once(ColourSlot(pictures, colour), [colour] { return MakeWater(colour, true); });
}

namespace {
// Front and back use the same canvas and the same steps, but different seeds, gaps and base radii,
// so the two bands do not repeat each other.
PicturePtr MakeFoam(bool front) {
  PictureCanvas c(700, 150);
  KitRandom rng(front ? 5 : 9);
  std::vector<Shape> heaps;
  // Heaps of foam at the two ends of the tub, leaving the water open in the middle where the
  // character sits (wider open in front, so the bath's colour shows).
  const float gap = front ? 150 : 90;
  for (int i = 0; i < 14; ++i) {
    float x = 30 + i * 49.0f + rng.Range(-8.0f, 8.0f);
    // The distance from the middle decides whether a heap is made: the front stays open from x =
    // 200 to 500, the back from 260 to 440.
    float off = std::abs(x - 350);
    if (off < gap) continue;
    float edge = (off - gap) / (350 - gap);
    // Heaps grow quickly from the gap outwards and level off at the square root's limit of 1. In
    // front at x = 79, off is 271 and edge about 0.6, which gives 18 + 30 * 0.98, about 47, plus
    // up to 8. The limit that follows cuts a heap at x = 30 to 22.
    float r = (front ? 18 : 16) + 30 * std::sqrt(std::min(1.0f, edge * 1.6f)) + rng.Range(0.0f, 8.0f);
    // The last heaps taper inside the picture, so the band ends round rather than cut off.
    r = std::min({r, x - 8, 692 - x});
    // The centre rises by about half the radius, so heaps grow mostly upwards from a common base:
    // radius 20 spans y = 85 to 125 and radius 40 spans 54 to 134.
    heaps.push_back(Shape::Circle({x, 116 - r * 0.55f}, r));
  }
  // This needs at least one heap. The first lies at 30 plus or minus 8, at least 312 from the
  // middle and so outside both gaps; a gap wider than that could leave the list empty.
  Shape foam = heaps[0];
  // Blending into one shape first gives a single outline; heaps drawn one by one would show lines
  // between them.
  for (size_t i = 1; i < heaps.size(); ++i) foam = foam.SmoothUnion(heaps[i], 14);
  c.Draw(foam, {.fill = Paint::Linear({0, 30}, {0, 140}, Palette::White, Color::FromBytes(226, 230, 246)),
                .outline = Palette::WithAlpha(Palette::Ink, 0.7f),
                .outlineWidth = 5,
                .shadow = {}});
  for (const Shape& h : heaps) {
    // The highlights use the separate heaps, which are still known after the blend, and sit a
    // little left of each top.
    Shape::Bounds bb = h.bounds();
    Vector2 p{(bb.min.x + bb.max.x) / 2 - 6, bb.min.y + 12};
    c.Fill(Shape::Ellipse(p, {8, 5}), Paint(Palette::WithAlpha(Palette::White, 0.95f)));
  }
  // A few loose bubbles on the open water.
  for (int i = 0; i < 5; ++i) {
    // The margin of 20 keeps the centres away from the foam: in front they fall between x = 220
    // and 480.
    Vector2 p{rng.Range(350 - gap + 20, 350 + gap - 20), rng.Range(112.0f, 124.0f)};
    float r = rng.Range(5.0f, 9.0f);
    c.Draw(Shape::Circle(p, r), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.7f)),
                                 .outline = Palette::WithAlpha(Palette::Ink, 0.5f),
                                 .outlineWidth = 2.5f,
                                 .shadow = {}});
  }
  return Finish(c, front ? "foam-front" : "foam-back");
}
}  // namespace

PicturePtr FoamFront() {
  static PicturePtr picture;
  return Once(picture, [] { return MakeFoam(true); });
}

PicturePtr FoamBack() {
  static PicturePtr picture;
  return Once(picture, [] { return MakeFoam(false); });
}

PicturePtr FoamSparkles() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The same canvas and pivot as the foam pictures, so the stars fall on the foam when both are
    // placed at one position. The ranges keep even the largest star inside the canvas.
    PictureCanvas c(700, 150);
    KitRandom rng(12);
    for (int i = 0; i < 18; ++i) {
      Vector2 p{rng.Range(30.0f, 670.0f), rng.Range(40.0f, 120.0f)};
      float r = rng.Range(7.0f, 13.0f);
      c.Fill(Shape::Star(p, 4, r, r * 0.32f), Paint(Palette::White));
    }
    return Finish(c, "foam-sparkles");
  });
}

PicturePtr Panel() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(220, 700);
    // An alpha of 0.92 at both ends of the gradient lets a little of the scene show through.
    c.Draw(Shape::RoundedRect({110, 350}, {190, 660}, 60),
           {.fill = Paint::Linear({0, 20}, {0, 680}, Palette::WithAlpha(Palette::White, 0.92f), Palette::WithAlpha(Palette::Lighter(Palette::Lilac, 0.55f), 0.92f)),
            .outline = Palette::Ink,
            .outlineWidth = 7,
            .shadow = kSoft});
    c.Stroke(Shape::RoundedRect({110, 350}, {170, 640}, 52), 4, Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    return Finish(c, "list-panel");
  });
}

PicturePtr Connector() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 110);
    c.Draw(Shape::RoundedRect({60, 55}, {110, 70}, 30),
           {.fill = Paint::Linear({0, 20}, {0, 90}, Palette::White, Palette::Lighter(Palette::Lilac, 0.55f)),
            .outline = Palette::Ink,
            .outlineWidth = 6,
            .shadow = {}});
    return Finish(c, "list-connector");
  });
}

PicturePtr ButtonPad(Color colour) {
  // The colour can be any value, so there is no slot to look it up in: a call draws and allocates
  // a new picture, and a caller that uses it repeatedly should keep the result.
  PictureCanvas c(170, 170);
  c.Draw(Shape::Circle({85, 82}, 70), {.fill = Paint::Radial({70, 62}, 90, Palette::Lighter(colour, 0.55f), colour),
                                       .outline = Palette::Ink,
                                       .outlineWidth = 7,
                                       .shadow = kSoft});
  c.Fill(Shape::Arc({85, 82}, 56, 200, 70, 9), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
  return Finish(c, "button-pad");
}

PicturePtr BackToLab() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 200);
    c.Draw(Shape::Circle({100, 96}, 84), {.fill = Paint::Radial({80, 70}, 110, Palette::Lighter(Palette::Violet, 0.5f), Palette::Violet),
                                          .outline = Palette::Ink,
                                          .outlineWidth = 7,
                                          .shadow = kSoft});
    // A round flask with bubbling green liquid.
    Shape flask = Shape::Circle({112, 118}, 40).SmoothUnion(Shape::RoundedRect({112, 68}, {28, 50}, 8), 8);
    c.Draw(flask, Outlined(Paint(Palette::WithAlpha(Palette::White, 0.9f)), 5, false));
    // The radius of 34 inside the flask's 40 leaves a rim of glass. The rectangle starts at y =
    // 111 and cuts the circle there, which gives the liquid its level surface.
    c.Fill(Shape::Circle({112, 118}, 34).Intersect(Shape::RoundedRect({112, 136}, {90, 50})), Paint(Palette::Lime));
    c.Fill(Shape::Circle({104, 112}, 5), Paint(Palette::White));
    c.Fill(Shape::Circle({122, 100}, 4), Paint(Palette::White));
    // The arrow pointing back, on the left.
    std::vector<Vector2> arrow = {{24, 96}, {62, 62}, {62, 82}, {86, 82}, {86, 110}, {62, 110}, {62, 130}};
    // Painted last because the arrow's shaft reaches past x = 86, while the flask begins at 72.
    c.Draw(Shape::Polygon(arrow).Grown(3), Outlined(Paint(Palette::Yellow), 5, false));
    return Finish(c, "back-to-lab");
  });
}

PicturePtr Bubble() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The gradient starts up and to the left of the centre and gets denser outwards, so the middle
    // stays clearer than the rim.
    c.Fill(Shape::Circle({32, 32}, 26), Paint::Radial({24, 24}, 34, Palette::WithAlpha(Palette::White, 0.35f), Palette::WithAlpha(Palette::Lilac, 0.45f)));
    c.Stroke(Shape::Circle({32, 32}, 26), 4, Paint(Palette::WithAlpha(Palette::White, 0.95f)));
    c.Fill(Shape::Ellipse({23, 21}, {7, 4.5f}), Paint(Palette::White));
    return Finish(c, "bubble");
  });
}

PicturePtr TintedBubble(BathItemColor colour) {
  static std::map<BathItemColor, PicturePtr> pictures;
  return Once(ColourSlot(pictures, colour), [colour] {
    // The tint is the lower water colour from the colour's row, so bubbles match the bath. Shapes
    // and canvas are those of Bubble, which lets one picture stand in for the other; the picture's
    // name is the same for all colours.
    Color tint = BathColours::Of(colour).waterBottom;
    PictureCanvas c(64, 64);
    c.Fill(Shape::Circle({32, 32}, 26), Paint::Radial({24, 24}, 34, Palette::WithAlpha(Palette::Lighter(tint, 0.6f), 0.5f), Palette::WithAlpha(tint, 0.65f)));
    c.Stroke(Shape::Circle({32, 32}, 26), 4, Paint(Palette::WithAlpha(Palette::White, 0.95f)));
    c.Fill(Shape::Ellipse({23, 21}, {7, 4.5f}), Paint(Palette::White));
    return Finish(c, "bubble-tinted");
  });
}

PicturePtr Sparkle() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Fill(Shape::Star({32, 32}, 4, 30, 8), Paint::Radial({32, 32}, 30, Palette::White, Palette::Lighter(Palette::Gold, 0.2f)));
    return Finish(c, "sparkle");
  });
}

PicturePtr Snowflake() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // Three lines through the centre at 0, 60 and 120 degrees make six arms.
    for (int k = 0; k < 3; ++k) {
      float a = k * 60 * kDeg2Rad;
      Vector2 d{std::cos(a) * 24, std::sin(a) * 24};
      c.Fill(Shape::Line({32 - d.x, 32 - d.y}, {32 + d.x, 32 + d.y}, 6), Paint(Palette::White));
    }
    c.Fill(Shape::Circle({32, 32}, 7), Paint(Palette::Lighter(Palette::Ice, 0.3f)));
    return Finish(c, "snowflake");
  });
}

PicturePtr Leaf() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Ellipse({32, 32}, {26, 13}).Transformed(TurnAbout(-30, {32, 32})),
           Outlined(Paint(Palette::Green), 4, false));
    // The vein rises 20 pixels over 36, about 29 degrees, to follow the leaf's turn of 30; change
    // the two together.
    c.Fill(Shape::Line({14, 42}, {50, 22}, 3), Paint(Palette::Lighter(Palette::Green, -0.3f)));
    return Finish(c, "leaf");
  });
}

PicturePtr Heart() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Heart({32, 33}, 48), Outlined(Paint::Linear({0, 10}, {0, 56}, Palette::Lighter(Palette::Red, 0.35f), Palette::Red), 4, false));
    return Finish(c, "heart");
  });
}

PicturePtr Petal() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Ellipse({32, 32}, {14, 24}).SmoothUnion(Shape::Circle({32, 16}, 10), 6),
           Outlined(Paint::Linear({0, 8}, {0, 56}, Palette::Lighter(Palette::Pink, 0.4f), Palette::Rose), 3, false));
    return Finish(c, "petal");
  });
}

PicturePtr Note() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Fill(Shape::Ellipse({22, 46}, {12, 9}).Union(Shape::Line({32, 46}, {32, 12}, 5)).Union(Shape::Curve({32, 12}, {44, 16}, {48, 28}, 5)),
           Paint(Palette::Violet));
    return Finish(c, "note");
  });
}

PicturePtr SlimeDrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The circles do not touch: the large one starts at y = 20 and the small one ends at 19. The
    // blend of 14 joins them into a drop with a narrow neck, which a plain union would not do.
    c.Draw(Shape::Circle({32, 38}, 18).SmoothUnion(Shape::Circle({32, 14}, 5), 14),
           Outlined(Paint::Radial({26, 32}, 26, Palette::Lighter(Palette::Lime, 0.4f), Palette::Lighter(Palette::Lime, -0.2f)), 4, false));
    return Finish(c, "slime-drop");
  });
}

PicturePtr Sun() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The inner radius of 20 is larger than the disc's 17, so a ring of the ray colour stays
    // visible around it.
    c.Fill(Shape::Star({32, 32}, 10, 30, 20), Paint(Palette::Lighter(Palette::Yellow, 0.2f)));
    c.Fill(Shape::Circle({32, 32}, 17), Paint::Radial({28, 28}, 20, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold));
    return Finish(c, "sun");
  });
}

PicturePtr OrangeSlice() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Circle({32, 32}, 26), Outlined(Paint(Palette::Orange), 4, false));
    c.Fill(Shape::Circle({32, 32}, 19), Paint(Palette::Lighter(Palette::Orange, 0.45f)));
    for (int k = 0; k < 6; ++k) {
      float a = k * 60 * kDeg2Rad;
      // Unlike the snowflake's arms, these lines start at the centre, so six are needed. Their
      // length of 19 is the radius of the pale flesh, which keeps them off the peel.
      c.Fill(Shape::Line({32, 32}, {32 + std::cos(a) * 19, 32 + std::sin(a) * 19}, 3), Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    }
    return Finish(c, "orange-slice");
  });
}

PicturePtr Drop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The tip ends 7 pixels above the round part, less than the blend width of 16; moving them
    // further apart could split the drop.
    c.Fill(Shape::Circle({32, 38}, 16).SmoothUnion(Shape::Circle({32, 12}, 3), 16), Paint(Palette::White));
    c.Fill(Shape::Ellipse({26, 34}, {4, 6}), Paint(Palette::WithAlpha(Palette::Sky, 0.5f)));
    return Finish(c, "drop");
  });
}

PicturePtr SnowBall() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(96, 96);
    c.Draw(Shape::Circle({48, 48}, 38), Outlined(Paint::Radial({38, 36}, 50, Palette::White, Palette::Lighter(Palette::Ice, -0.05f)), 5));
    c.Fill(Shape::Circle({36, 34}, 8), Paint(Palette::White));
    // At 200 pixels per unit the 96-pixel canvas is 0.48 units wide, smaller in the world than the
    // 64-pixel particles at 0.64 but with twice the detail.
    return Finish(c, "snowball", 200);
  });
}

}  // namespace BathArt
