/*
 * Paints the lobby's pictures from geometric shapes, in code. Each public function keeps a static
 * pointer and gives it to Once together with the lambda that draws, so the painting is not
 * repeated on later calls. Inside a lambda the order of the calls is the order of the layers: what
 * is drawn later covers what came before. Coordinates are pixels with y growing downwards, and
 * Finish turns the canvas into a picture centred on its pivot. Two pairs must stay in step:
 * MeadowSurround continues the colours of Meadow, and MudPuddleFront repeats the outline of
 * MudPuddle.
 */
#include "content/shell/LobbyArt.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace LobbyArt {
namespace {
// The pivot is the middle of the canvas, so a picture is placed by its centre. At the default of
// 100 pixels per unit the 520 x 200 puddle measures 5.2 x 2 world units; the two meadow pictures
// pass their own density.
PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, {0.5f, 0.5f}, name));
}
using Kit::Once;
const Shadow kSoft{{0, 6}, 12, Color(0.15f, 0.05f, 0.25f, 0.22f)};

// `at` is the middle of the blossom, and the stem runs down from it by 2.2 times the size. The
// stem is drawn first so that the petals cover its top.
void Flower(PictureCanvas& c, Vector2 at, float size, Color petals) {
  c.Fill(Shape::Line({at.x, at.y}, {at.x, at.y + size * 2.2f}, size * 0.25f), Paint(Palette::Lighter(Palette::Green, -0.15f)));
  std::vector<Shape> ring;
  // Five petals stand 72 degrees apart, and the -90 puts the first one straight up because y grows
  // downwards. For size 10 their centres lie 7.5 from the middle with radius 5.5, so neighbours
  // overlap but leave a small hole in the centre.
  for (int i = 0; i < 5; ++i) {
    float a = (i * 72.0f - 90) * kDeg2Rad;
    ring.push_back(Shape::Circle({at.x + std::cos(a) * size * 0.75f, at.y + std::sin(a) * size * 0.75f}, size * 0.55f));
  }
  // Joining the petals first gives one outline around the whole ring instead of ink lines across
  // the overlaps. The yellow disc, of radius 4.2 for size 10, then covers the hole.
  c.Draw(Shape::UnionOf(ring), {.fill = Paint(petals), .outline = Palette::Ink, .outlineWidth = size * 0.18f, .shadow = {}});
  c.Draw(Shape::Circle(at, size * 0.42f), {.fill = Paint(Palette::Yellow), .outline = Palette::Ink,
                                           .outlineWidth = size * 0.15f, .shadow = {}});
}

// Offsets, radii, blend widths, outline and shadow are all multiplied by `s`, so a cloud keeps its
// form at every size. At 1 it is about 230 pixels wide. The smooth unions melt the puffs together,
// and the rounded bar flattens the underside.
void Cloud(PictureCanvas& c, Vector2 at, float s) {
  Shape cloud = Shape::Circle({at.x, at.y}, 60 * s)
                    .SmoothUnion(Shape::Circle({at.x - 70 * s, at.y + 20 * s}, 42 * s), 20 * s)
                    .SmoothUnion(Shape::Circle({at.x + 72 * s, at.y + 18 * s}, 46 * s), 20 * s)
                    .SmoothUnion(Shape::RoundedRect({at.x, at.y + 38 * s}, {220 * s, 50 * s}, 25 * s), 16 * s);
  c.Draw(cloud, {.fill = Paint::Linear({at.x, at.y - 60 * s}, {at.x, at.y + 64 * s}, Palette::White,
                                       Palette::Lighter(Palette::Sky, 0.6f)),
                 .outline = Palette::WithAlpha(Palette::White, 0.9f),
                 .outlineWidth = 5 * s,
                 .shadow = Shadow{{0, 8 * s}, 16 * s, Color(0.2f, 0.3f, 0.6f, 0.15f)}});
}
}  // namespace

PicturePtr MeadowSurround() {
  static PicturePtr picture;
  return Once(picture, [] {
    // 16 pixels per world unit: 40 x 36 units around the meadow's middle.
    constexpr float k = 16, HalfW = 20, HalfH = 18;
    // This gives 640 x 576 pixels. The low density suits a backdrop of soft shapes, and the line
    // widths below are small to match: 1.4 pixels here is about 0.09 units, close to the 6 pixels
    // at 72 per unit in Meadow.
    constexpr int W = static_cast<int>(2 * HalfW * k), H = static_cast<int>(2 * HalfH * k);
    // Turns world units, with y up and the origin in the middle, into canvas pixels: (0, 0)
    // becomes (320, 288) and (0, 5) becomes (320, 208). The lambda captures nothing, which works
    // only while k, HalfW and HalfH are compile-time constants.
    auto px = [](float x, float y) { return Vector2{(x + HalfW) * k, (HalfH - y) * k}; };
    PictureCanvas c(W, H);
    // The sky's gradient over the meadow picture's height, held beyond it.
    c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}, 0),
           Paint::Linear(px(0, 5), px(0, -1.39f), Palette::Lighter(Palette::Sky, 0.05f), Palette::Lighter(Palette::Sky, 0.7f)));
    // The gradient stops above come from Meadow: its top edge is at y = 5, and its sky gradient
    // ends at pixel 460, which is 5 - 460 / 72 = -1.39. Changing the sky in one picture without
    // the other would show a seam at the border.
    Cloud(c, px(-14, 3.5f), 0.3f);
    Cloud(c, px(14.5f, 2.5f), 0.26f);
    Cloud(c, px(-4, 9), 0.4f);
    Cloud(c, px(6, 13), 0.34f);
    // Far hills along the horizon on both sides, then the meadow, the same green as in front.
    c.Draw(Shape::Ellipse(px(-15, -1.6f), {7 * k, 2.6f * k}).Union(Shape::Ellipse(px(15, -1.4f), {7 * k, 2.8f * k})),
           {.fill = Paint::Linear(px(0, 0.6f), px(0, -3), Palette::Lighter(Palette::Mint, -0.05f), Palette::Lighter(Palette::Green, 0.35f)),
            .outline = Palette::WithAlpha(Palette::Ink, 0.35f),
            .outlineWidth = 1.2f,
            .shadow = {}});
    // The top edge lies at y = -2.2, pixel 323.2, and the rectangle runs 4 pixels past the bottom
    // and 10 past each side, so only its upper outline is seen. The green stops are Meadow's
    // pixels 420 and 720 in world units: -0.83 and -5.
    c.Draw(Shape::RoundedRect({W / 2.0f, (px(0, -2.2f).y + H) / 2 + 2}, {W + 20.0f, H - px(0, -2.2f).y + 4}, 0),
           {.fill = Paint::Linear(px(0, -0.83f), px(0, -5), Palette::Lighter(Palette::Lime, 0.15f), Palette::Lighter(Palette::Green, 0.05f)),
            .outline = Palette::WithAlpha(Palette::Ink, 0.45f),
            .outlineWidth = 1.4f,
            .shadow = {}});
    // Tufts of grass scattered over the meadow below.
    KitRandom r(20270105);
    // The generator has a fixed seed, so the scattering does not change from run to run. Each tuft
    // is three blades that lean left, straight up and right as t goes from -1 to 1.
    for (int i = 0; i < 140; ++i) {
      const Vector2 at = px(r.Range(-HalfW, HalfW), r.Range(-HalfH, -2.6f));
      for (int t = -1; t <= 1; ++t)
        c.Fill(Shape::Curve({at.x + t * 2.0f, at.y}, {at.x + t * 3.0f, at.y - 4}, {at.x + t * 4.5f, at.y - 6}, 1.2f),
               Paint(Palette::Lighter(Palette::Green, -0.2f)));
    }
    return Finish(c, "meadow-surround", k);
  });
}

PicturePtr Meadow() {
  static PicturePtr picture;
  return Once(picture, [] {
    // 72 pixels per world unit: 22 x 10 units.
    constexpr int W = 1584, H = 720;
    // Painted from back to front: sky, sun, clouds, hills, trees, meadow, then grass and flowers.
    PictureCanvas c(W, H);
    // Sky.
    c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}),
           Paint::Linear({0, 0}, {0, 460}, Palette::Lighter(Palette::Sky, 0.05f), Palette::Lighter(Palette::Sky, 0.7f)));
    // The sun with soft rays.
    const Vector2 sun{1260, 110};
    // The glow fades to alpha 0 at 150, the radius of its own circle, so it has no visible edge.
    c.Fill(Shape::Circle(sun, 150), Paint::Radial(sun, 150, Palette::WithAlpha(Palette::Yellow, 0.45f),
                                                   Palette::WithAlpha(Palette::Yellow, 0)));
    // Twelve rays, 30 degrees apart, run from 82 to 112 pixels from the sun's centre. The disc has
    // radius 66, which leaves a gap between it and the rays.
    for (int i = 0; i < 12; ++i) {
      float a = i * 30.0f * kDeg2Rad;
      c.Fill(Shape::Line({sun.x + std::cos(a) * 82, sun.y + std::sin(a) * 82},
                         {sun.x + std::cos(a) * 112, sun.y + std::sin(a) * 112}, 14),
             Paint(Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.3f), 0.9f)));
    }
    c.Draw(Shape::Circle(sun, 66), {.fill = Paint::Radial({sun.x - 18, sun.y - 18}, 90, Palette::Lighter(Palette::Yellow, 0.6f),
                                                          Palette::Gold),
                                    .outline = Palette::Lighter(Palette::Orange, 0.1f),
                                    .outlineWidth = 6,
                                    .shadow = {}});
    Cloud(c, {300, 120}, 1.0f);
    Cloud(c, {760, 80}, 0.7f);
    Cloud(c, {1000, 200}, 0.55f);
    // Far hills, then near hills.
    c.Draw(Shape::Ellipse({260, 500}, {520, 200}).Union(Shape::Ellipse({1000, 520}, {640, 220}))
               .Union(Shape::Ellipse({1560, 480}, {420, 190})),
           {.fill = Paint::Linear({0, 290}, {0, 560}, Palette::Lighter(Palette::Mint, -0.05f), Palette::Lighter(Palette::Green, 0.35f)),
            .outline = Palette::WithAlpha(Palette::Ink, 0.35f),
            .outlineWidth = 5,
            .shadow = {}});
    // A round tree on the far hill at the left and a little one at the right.
    for (auto [at, s] : {std::pair{Vector2{300, 330}, 1.0f}, std::pair{Vector2{1330, 345}, 0.7f}}) {
      // For a tree of scale 1 the trunk reaches from 10 to 130 pixels below `at`. The crown comes
      // down to about 58 and is drawn afterwards, so it hides the trunk's upper end.
      c.Draw(Shape::RoundedRect({at.x, at.y + 70 * s}, {34 * s, 120 * s}, 14 * s),
             {.fill = Paint::Linear({at.x - 17 * s, 0}, {at.x + 17 * s, 0}, Palette::Lighter(Palette::Brown, 0.2f), Palette::Brown),
              .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
      Shape crown = Shape::Circle({at.x, at.y - 20 * s}, 78 * s)
                        .SmoothUnion(Shape::Circle({at.x - 62 * s, at.y + 16 * s}, 52 * s), 20 * s)
                        .SmoothUnion(Shape::Circle({at.x + 62 * s, at.y + 14 * s}, 54 * s), 20 * s);
      // The highlight's centre is moved up and to the left, as on the sun, so the light seems to
      // come from one side.
      c.Draw(crown, {.fill = Paint::Radial({at.x - 30 * s, at.y - 60 * s}, 170 * s, Palette::Lighter(Palette::Lime, 0.2f),
                                           Palette::Green),
                     .outline = Palette::Ink, .outlineWidth = 6, .shadow = kSoft});
      for (Vector2 f : {Vector2{-30, -30}, Vector2{34, 0}, Vector2{-10, 30}})
        c.Fill(Shape::Circle({at.x + f.x * s, at.y + f.y * s}, 9 * s), Paint(Palette::Rose));
    }
    // The meadow in front.
    c.Draw(Shape::Ellipse({W / 2.0f, 880}, {1100, 460}).Union(Shape::RoundedRect({W / 2.0f, 690}, {W + 20.0f, 120})),
           {.fill = Paint::Linear({0, 420}, {0, 720}, Palette::Lighter(Palette::Lime, 0.15f), Palette::Lighter(Palette::Green, 0.05f)),
            .outline = Palette::WithAlpha(Palette::Ink, 0.45f),
            .outlineWidth = 6,
            .shadow = {}});
    // Tufts of grass and flowers scattered over the meadow.
    KitRandom r(20261224);
    // The seed is fixed, and the braces of `at` evaluate from left to right, so x is always drawn
    // before y. Adding or removing a Range call here shifts every later tuft and also the flowers,
    // which go on with the same generator.
    for (int i = 0; i < 46; ++i) {
      Vector2 at{r.Range(20.0f, W - 20.0f), r.Range(470.0f, 705.0f)};
      // Things lower in the picture are nearer and therefore larger: the scale is 0.6 at y = 470
      // and 1.4 at y = 705, the two ends of the range above.
      float s = 0.6f + (at.y - 470) / 235 * 0.8f;
      for (int k = -1; k <= 1; ++k)
        c.Fill(Shape::Curve({at.x + k * 7 * s, at.y}, {at.x + k * 10 * s, at.y - 14 * s}, {at.x + k * 16 * s, at.y - 22 * s}, 4 * s),
               Paint(Palette::Lighter(Palette::Green, -0.2f)));
    }
    constexpr Color petals[] = {Palette::Pink, Palette::White, Palette::Lilac, Palette::Orange, Palette::Rose, Palette::Sky};
    // These are 22 tries, not 22 flowers, since a place in the free area is skipped and not drawn
    // again. That area is x from 532 to 1052 below y = 560. The colour follows `i`, so a skipped
    // try uses up its colour too.
    for (int i = 0; i < 22; ++i) {
      Vector2 at{r.Range(40.0f, W - 40.0f), r.Range(480.0f, 690.0f)};
      // Keep the middle front free for the puddle.
      if (std::abs(at.x - W / 2.0f) < 260 && at.y > 560) continue;
      // The size grows with nearness from 7 at y = 480 to 14 at y = 690; halfway, at 585, it is
      // 10.5.
      Flower(c, at, 7 + (at.y - 480) / 210 * 7, petals[i % 6]);
    }
    // The density must match the canvas: 1584 / 72 = 22 units and 720 / 72 = 10 units.
    return Finish(c, "lobby-meadow", 72);
  });
}

PicturePtr MudPuddle() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(520, 200);
    // One wide ellipse carries the pool, and two smaller ones blended into its sides make the edge
    // irregular.
    Shape pool = Shape::Ellipse({260, 104}, {232, 72})
                     .SmoothUnion(Shape::Ellipse({120, 120}, {100, 52}), 30)
                     .SmoothUnion(Shape::Ellipse({400, 116}, {96, 50}), 30);
    c.Draw(pool, {.fill = Paint::Linear({0, 36}, {0, 176}, Palette::Lighter(Palette::Mud, 0.15f), Palette::Lighter(Palette::Mud, -0.25f)),
                  .outline = Palette::Ink,
                  .outlineWidth = 7,
                  .shadow = {}});
    // Gloss and bubbles.
    c.Fill(Shape::Ellipse({200, 82}, {80, 14}), Paint(Palette::WithAlpha(Palette::White, 0.3f)));
    c.Fill(Shape::Ellipse({340, 92}, {30, 8}), Paint(Palette::WithAlpha(Palette::White, 0.25f)));
    for (Vector2 b : {Vector2{150, 120}, Vector2{330, 130}, Vector2{410, 104}})
      c.Draw(Shape::Circle(b, 11), {.fill = Paint(Palette::Lighter(Palette::Mud, 0.2f)),
                                    .outline = Palette::WithAlpha(Palette::Ink, 0.7f), .outlineWidth = 4, .shadow = {}});
    return Finish(c, "mud-puddle");
  });
}

PicturePtr MudPuddleFront() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The same pool as MudPuddle, only its near rim: drawn over whatever sits in the mud.
    PictureCanvas c(520, 200);
    // Canvas size and ellipses must equal those of MudPuddle, because the two pictures line up
    // only if both are placed at the same point with the same outline.
    Shape pool = Shape::Ellipse({260, 104}, {232, 72})
                     .SmoothUnion(Shape::Ellipse({120, 120}, {100, 52}), 30)
                     .SmoothUnion(Shape::Ellipse({400, 116}, {96, 50}), 30);
    // Cutting out a smaller, higher ellipse leaves the rim. Under the middle the pool ends at
    // about y = 176 and the cut at 152, so the rim is about 24 pixels thick there. The rectangle
    // in the next step starts at y = 110 and removes the far side.
    Shape lip = pool.Subtract(Shape::Ellipse({260, 92}, {200, 60}));
    c.Draw(lip.Intersect(Shape::RoundedRect({260, 170}, {520, 120})),
           {.fill = Paint::Linear({0, 100}, {0, 176}, Palette::Lighter(Palette::Mud, 0.05f), Palette::Lighter(Palette::Mud, -0.25f)),
            .outline = Color::clear(),
            .outlineWidth = 0,
            .shadow = {}});
    // The ink is taken from the whole pool and clipped, not from the rim shape, whose own outline
    // would also run along the inner edge and the cut. Its width of 7 matches the outline in
    // MudPuddle.
    c.Fill(pool.Outline(7).Intersect(Shape::RoundedRect({260, 170}, {520, 120})), Paint(Palette::Ink));
    for (Vector2 b : {Vector2{210, 150}, Vector2{300, 158}})
      c.Draw(Shape::Circle(b, 9), {.fill = Paint(Palette::Lighter(Palette::Mud, 0.2f)),
                                   .outline = Palette::WithAlpha(Palette::Ink, 0.7f), .outlineWidth = 4, .shadow = {}});
    return Finish(c, "mud-puddle-front");
  });
}

PicturePtr BubbleBall() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(140, 140);
    const Vector2 m{70, 70};
    // The gradient's centre lies up and to the left of the ball's. Its alpha rises from 0.35 to
    // 0.8 towards the edge, so the middle stays the most transparent and the ball looks hollow.
    c.Fill(Shape::Circle(m, 60), Paint::Radial({58, 56}, 72, {{0, Palette::WithAlpha(Palette::White, 0.35f)},
                                                             {0.6f, Palette::WithAlpha(Palette::Lilac, 0.45f)},
                                                             {1, Palette::WithAlpha(Palette::Pink, 0.8f)}}));
    // A rainbow sheen on the rim.
    constexpr Color sheen[] = {Palette::Pink, Palette::Yellow, Palette::Mint, Palette::Sky, Palette::Lilac};
    // The bands start 30 degrees apart, beginning at 100, at radius 52. They lie just inside the
    // violet rim, which is drawn over them at 60.
    for (int i = 0; i < 5; ++i)
      c.Fill(Shape::Arc(m, 52, 100.0f + i * 30, 30, 7), Paint(Palette::WithAlpha(sheen[i], 0.75f)));
    c.Fill(Shape::Circle(m, 60).Outline(5), Paint(Palette::Violet));
    c.Fill(Shape::Ellipse({48, 44}, {18, 11}), Paint(Palette::WithAlpha(Palette::White, 0.95f)));
    c.Fill(Shape::Circle({88, 40}, 5), Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    return Finish(c, "bubble-ball");
  });
}

PicturePtr MudBlob() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The small circle's centre is about 17 pixels from the big one's, so it sticks out by about 4
    // and makes the blob lopsided.
    c.Draw(Shape::Circle({32, 34}, 22).SmoothUnion(Shape::Circle({44, 22}, 9), 8),
           {.fill = Paint::Radial({26, 26}, 30, Palette::Lighter(Palette::Mud, 0.25f), Palette::Lighter(Palette::Mud, -0.2f)),
            .outline = Palette::Ink,
            .outlineWidth = 4,
            .shadow = {}});
    c.Fill(Shape::Ellipse({25, 26}, {7, 4}), Paint(Palette::WithAlpha(Palette::White, 0.35f)));
    return Finish(c, "mud-blob");
  });
}

PicturePtr Droplet() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(48, 48);
    // A faint fill under a stronger ring keeps the droplet see-through with a clear edge.
    c.Fill(Shape::Circle({24, 24}, 18), Paint(Palette::WithAlpha(Palette::Lilac, 0.35f)));
    c.Fill(Shape::Circle({24, 24}, 18).Outline(4), Paint(Palette::WithAlpha(Palette::Violet, 0.9f)));
    c.Fill(Shape::Ellipse({18, 17}, {6, 4}), Paint(Palette::White));
    return Finish(c, "bubble-droplet");
  });
}

PicturePtr GroundShadow() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(260, 80);
    // The gradient's radius equals half the ellipse's width, so the alpha runs from 0.35 in the
    // middle to 0 at the left and right tips.
    c.Fill(Shape::Ellipse({130, 40}, {120, 28}), Paint::Radial({130, 40}, 120, Color(0.2f, 0.25f, 0.1f, 0.35f),
                                                               Color(0.2f, 0.25f, 0.1f, 0)));
    return Finish(c, "ground-shadow");
  });
}

}  // namespace LobbyArt
