/*
 * Paints stage pictures from plain shapes and gradients. A picture function hands its static slot
 * to Once with a lambda, which lays shapes on a PictureCanvas and ends in Finish with a name,
 * pixels per world unit and, where it matters, a pivot. Canvas pixels count down from the top
 * while a pivot is a fraction counted up from the bottom, so a point must be converted between the
 * two. Later shapes cover earlier ones, which makes call order part of the drawing. Golden stands
 * apart: it recolours a picture it is given and keeps no slot.
 */
#include "content/effects/DanceShowArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/effects/ShowPaint.h"
#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace DanceShowArt {
namespace {
using Kit::Once;
using ShowPaint::Bright;
using ShowPaint::CloudShape;
using ShowPaint::FillCanvas;
using ShowPaint::Finish;
using ShowPaint::Glint;
// At the 64 pixels a unit that the rooms pass to Finish, this gives 20 x 11.25 units. Size and
// scale must change together: at 100 pixels a unit the same canvas would be 12.8 x 7.2.
constexpr int kRoomW = 1280, kRoomH = 720;
}  // namespace

PicturePtr GoldRoom() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(kRoomW, kRoomH);
    // The gradient's radius of 760 just about spans the way from its middle at (640, 300) to the
    // bottom corners, 765 pixels off, so the darker gold is reached only there.
    FillCanvas(c, Paint::Radial({kRoomW / 2.0f, 300}, 760, Palette::Lighter(Palette::Yellow, 0.55f), Palette::Lighter(Palette::Gold, -0.05f)));
    // Glitter: many little four-pointed sparkles and round dots, and a golden floor.
    KitRandom random(211);
    // One step in three makes a sparkle, so 90 steps give 30 stars and 60 dots. The seed is fixed,
    // and an added or removed draw shifts the places and sizes of what follows.
    for (int k = 0; k < 90; ++k) {
      // Centres stop at y 560, but a star of radius 16 can still hang down to 576. The floor
      // begins at 570 and is painted afterwards, so it hides such tips.
      const Vector2 at{random.Range(0.0f, static_cast<float>(kRoomW)), random.Range(0.0f, 560.0f)};
      if (k % 3 == 0) c.Fill(Shape::Star(at, 4, random.Range(8.0f, 16.0f), 3), Glint(random.Range(0.5f, 0.9f)));
      else c.Fill(Shape::Circle(at, random.Range(2.0f, 5.0f)), Paint(Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.7f), 0.8f)));
    }
    // The floor spans y 570 to 730 and sticks out 2 pixels at each side, which keeps its side and
    // bottom edges out of the picture.
    c.Fill(Shape::RoundedRect({kRoomW / 2.0f, 650}, {kRoomW + 4.0f, 160}),
           Paint::Linear({0, 570}, {0, 720}, Palette::Gold, Palette::Lighter(Palette::Orange, 0.1f)));
    // A thin shade from y 568 to 576 lies across the seam between wall and floor, so it has to
    // come after both.
    c.Fill(Shape::RoundedRect({kRoomW / 2.0f, 572}, {kRoomW + 4.0f, 8}), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
    return Finish(c, "gold-room", 64);
  });
}

// A null source gives null back. Otherwise a new picture is built on each call, with no static
// slot behind it, so a caller that needs the result again should hold on to it. The painter
// captures the source by value and so shares its ownership: the source stays alive for as long as
// the painter does, even if the caller lets go of it.
PicturePtr Golden(const PicturePtr& source, const char* name) {
  if (!source) return nullptr;
  // The picture's light and shade mapped onto gold (its outline stays dark), made when first drawn.
  auto golden = std::make_shared<Picture>(source->width(), source->height(), [source](std::vector<Rgba8>& pixels) {
    // The source's pixels are asked for inside the painter, not when Golden is called.
    const std::vector<Rgba8>& from = source->pixels();
    const Color dark = Palette::Lighter(Palette::Orange, -0.25f), light = Palette::Lighter(Palette::Yellow, 0.65f);
    // Both sizes bound the loop, so a source with fewer pixels than expected is not read past its
    // end; the remaining pixels then stay as they were handed in.
    for (size_t i = 0; i < pixels.size() && i < from.size(); ++i) {
      const Rgba8 p = from[i];
      // The weights add up to 1, so white comes out as 1 and black as 0.
      const float lum = (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) / 255.0f;
      // Stretches brightness 0.3..1 over 0..1 and clamps what lies below. A brightness of 0.65
      // gives k = 0.35 / 0.7 = 0.5.
      const float k = std::clamp((lum - 0.3f) / 0.7f, 0.0f, 1.0f);
      // Below 0.3 the pixel keeps its own colour, which is what saves the ink outlines. Above it,
      // squaring k holds the middle tones near the dark gold: k = 0.5 goes only a quarter of the
      // way to the light one, leaving the brightest spots to shine.
      const Color g = lum < 0.3f ? Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f) : Color::Lerp(dark, light, k * k);
      // Alpha is copied as it is, so the gold picture has the same silhouette as its source. The
      // casts drop the fraction and need channels within 0..1.
      pixels[i] = {static_cast<uint8_t>(g.r * 255), static_cast<uint8_t>(g.g * 255), static_cast<uint8_t>(g.b * 255), p.a};
    }
  });
  // With the same scale and pivot, the gold picture can take the source's place without a jump in
  // size or position.
  golden->pixelsPerUnit = source->pixelsPerUnit;
  golden->pivot = source->pivot;
  golden->name = name;
  return golden;
}

PicturePtr Rays() {
  static PicturePtr picture;
  return Once(picture, [] {
    // Soft golden rays from the middle, fading out towards their ends.
    PictureCanvas c(800, 800);
    const Vector2 at{400, 400};
    // Twelve rays 30 degrees apart close the circle. Each starts 7 degrees before its direction
    // and sweeps 14, so the ray for k = 1 covers 23 to 37 degrees and gaps of 16 remain between
    // rays.
    for (int k = 0; k < 12; ++k) {
      const float a = k * 30.0f;
      c.Fill(Shape::Pie(at, 390, a - 7, 14), Paint::Radial(at, 390, Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.6f), 0.9f),
                                                          Palette::WithAlpha(Palette::Yellow, 0)));
    }
    // The glow goes on last, to melt the points of the rays together in the middle; it has faded
    // out by radius 140.
    c.Fill(Shape::Circle(at, 140), Paint::Radial(at, 140, Palette::WithAlpha(Palette::White, 0.8f), Palette::WithAlpha(Palette::Yellow, 0)));
    return Finish(c, "gold-rays");
  });
}

PicturePtr Coin() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(100, 100);
    c.Draw(Shape::Circle({50, 50}, 42), {.fill = Paint::Radial({40, 38}, 50, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold),
                                         .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    // The ring at radius 30 leaves room for the star inside it, whose points reach 17.
    c.Stroke(Shape::Circle({50, 50}, 30), 4, Paint(Palette::Lighter(Palette::Orange, 0.1f)));
    c.Fill(Shape::Star({50, 51}, 5, 17, 8), Paint(Palette::Lighter(Palette::Yellow, 0.6f)));
    c.Fill(Shape::Ellipse({36, 30}, {12, 6}), Glint(0.8f));
    return Finish(c, "gold-coin");
  });
}

PicturePtr RainbowSky() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(kRoomW, kRoomH);
    // The middle stop at 0.6 puts the pink at y 432, with the yellow left for the horizon.
    FillCanvas(c, Paint::Linear({0, 0}, {0, kRoomH}, {{0, Palette::Lighter(Palette::Sky, 0.2f)}, {0.6f, Palette::Lighter(Palette::Pink, 0.6f)},
                                               {1, Palette::Lighter(Palette::Yellow, 0.6f)}}));
    KitRandom random(231);
    for (int k = 0; k < 6; ++k) {
      // Steps of 220 with a shift of at most 40 either way keep neighbouring cloud centres at
      // least 140 pixels apart, so the clouds stay spread over the width.
      const Vector2 at{100.0f + k * 220 + random.Range(-40.0f, 40.0f), random.Range(80.0f, 300.0f)};
      c.Fill(CloudShape(at, random.Range(60.0f, 100.0f)), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    }
    // Soft green hills at the bottom.
    c.Fill(Shape::Ellipse({260, 760}, {520, 200}), Paint(Palette::Lighter(Palette::Lime, 0.35f)));
    // Both hills have their centres below the canvas, so just their caps show, rising to y 560 and
    // 570. This one covers the first where they overlap.
    c.Fill(Shape::Ellipse({1040, 780}, {560, 210}), Paint(Palette::Lighter(Palette::Green, 0.45f)));
    return Finish(c, "rainbow-sky", 64);
  });
}

PicturePtr RainbowArc() {
  static PicturePtr picture;
  return Once(picture, [] {
    // Six bands, red outside to violet inside; its pivot at the middle of its feet.
    PictureCanvas c(1100, 580);
    const Vector2 at{550, 560};
    const Color bands[] = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green, Palette::Blue, Palette::Violet};
    // Covers y 0 to 560, down to the circles' centre line; intersecting with it turns full rings
    // into half rings standing on flat feet.
    const Shape upper = Shape::RoundedRect({550, 280}, {1100, 560});
    // The whole rainbow's ring, grown by 6, goes down first in ink. The bands then cover all but a
    // 6 pixel rim, which gives one outline around the six with no lines between them.
    c.Fill(Shape::Circle(at, 530).Subtract(Shape::Circle(at, 290)).Intersect(upper).Grown(6), Paint(Palette::Ink));
    for (int k = 0; k < 6; ++k) {
      // Bands are 40 wide and touch: the first runs from radius 530 to 490, the last from 330 to
      // 290, which is the inner radius of the ink ring. A change of width or count must keep that
      // sum.
      const float outer = 530 - k * 40.0f;
      c.Fill(Shape::Circle(at, outer).Subtract(Shape::Circle(at, outer - 40)).Intersect(upper), Paint(Palette::Lighter(bands[k], 0.15f)));
    }
    c.Fill(Shape::Arc(at, 500, 200, 60, 10), Glint(0.5f));
    // The feet stand at y 560 of 580, so the pivot lies 20 pixels up from the bottom.
    return Finish(c, "rainbow-arc", 100, {0.5f, 20.0f / 580});
  });
}

PicturePtr FluffyCloud() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(360, 220);
    c.Draw(CloudShape({180, 115}, 145), {.fill = Paint::Linear({0, 20}, {0, 210}, Palette::White, Palette::Lighter(Palette::Lilac, 0.6f)),
                                         .outline = Palette::Ink, .outlineWidth = 7, .shadow = Shadow{}});
    c.Fill(Shape::Ellipse({140, 70}, {46, 16}), Glint(0.8f));
    return Finish(c, "fluffy-cloud");
  });
}

PicturePtr Balloon(int colour) {
  static PicturePtr pictures[4];
  // Wraps any number into 0..3. In C++ the remainder of a negative number is not positive, so -1 %
  // 4 is -1; adding 4 and wrapping again gives 3, a valid slot.
  const int i = ((colour % 4) + 4) % 4;
  return Once(pictures[i], [i] {
    const Color colours[] = {Palette::Red, Palette::Yellow, Palette::Blue, Palette::Green};
    PictureCanvas c(160, 360);
    // The string first, curling down from the knot; its pivot at the knot.
    c.Fill(Shape::Curve({80, 196}, {60, 270}, {86, 350}, 4), Paint(Palette::WithAlpha(Palette::Ink, 0.7f)));
    // The smooth union draws the oval out into a neck towards the knot, so one outline runs around
    // both.
    const Shape balloon = Shape::Ellipse({80, 100}, {66, 84}).SmoothUnion(Shape::Circle({80, 186}, 10), 14);
    c.Draw(balloon, {.fill = Paint::Radial({60, 70}, 120, Palette::Lighter(colours[i], 0.5f), colours[i]), .outline = Palette::Ink,
                     .outlineWidth = 6, .shadow = {}});
    c.Fill(Shape::Ellipse({56, 62}, {14, 26}), Glint(0.75f));
    c.Draw(Shape::Polygon({{70, 196}, {90, 196}, {80, 184}}).Grown(3), {.fill = Paint(colours[i]), .outline = Palette::Ink,
                                                                        .outlineWidth = 4, .shadow = {}});
    // The knot sits at y 196, which is 360 - 196 = 164 pixels up from the bottom.
    return Finish(c, "balloon-" + std::to_string(i), 100, {0.5f, 164.0f / 360});
  });
}

PicturePtr TwinkleStar() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Fill(Shape::Star({32, 32}, 4, 30, 8), Paint::Radial({32, 32}, 30, Palette::White, Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.5f), 0.7f)));
    return Finish(c, "twinkle-star");
  });
}

PicturePtr DiscoRoom() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(kRoomW, kRoomH);
    // A deep violet club (never black) with a starry curtain of dots at the back.
    FillCanvas(c, Paint::Linear({0, 0}, {0, kRoomH}, Color::FromBytes(70, 38, 120), Color::FromBytes(140, 70, 170)));
    // Twenty strips, 50 wide in steps of 64, leave gaps of 14. They start 20 pixels above the
    // canvas, so the round ends show at the foot, at y 540.
    for (int x = 0; x < kRoomW; x += 64)
      c.Fill(Shape::RoundedRect({x + 32.0f, 260}, {50, 560}, 25), Paint(Palette::WithAlpha(Palette::Violet, 0.25f)));
    KitRandom random(241);
    for (int k = 0; k < 80; ++k) {
      const Vector2 at{random.Range(0.0f, static_cast<float>(kRoomW)), random.Range(0.0f, 520.0f)};
      const Color colours[] = {Palette::Pink, Palette::Sky, Palette::Yellow, Palette::Mint};
      // The colour goes by the counter and not by chance, so the four colours get 20 dots each.
      c.Fill(Shape::Circle(at, random.Range(2.0f, 5.0f)), Paint(Palette::WithAlpha(colours[k % 4], 0.8f)));
    }
    return Finish(c, "disco-room", 64);
  });
}

PicturePtr FloorTile() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A white rounded tile; the floor's animation gives each one its colour.
    PictureCanvas c(120, 70);
    c.Draw(Shape::RoundedRect({60, 35}, {110, 60}, 14), {.fill = Paint::Linear({0, 5}, {0, 65}, Palette::White, Palette::Lighter(Palette::Lilac, 0.5f)),
                                                         .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    c.Fill(Shape::RoundedRect({44, 20}, {50, 10}, 5), Glint(0.8f));
    return Finish(c, "disco-tile");
  });
}

PicturePtr Beam() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A soft cone of white light hanging down from its lamp (the pivot at the top).
    PictureCanvas c(300, 700);
    // The cone widens from 40 pixels to the full 300, and its light reaches zero at the bottom
    // edge, so it ends without a visible cut.
    c.Fill(Shape::Polygon({{130, 0}, {170, 0}, {300, 700}, {0, 700}}),
           Paint::Linear({0, 0}, {0, 700}, Palette::WithAlpha(Palette::White, 0.55f), Palette::WithAlpha(Palette::White, 0)));
    return Finish(c, "disco-beam", 100, {0.5f, 1});
  });
}

PicturePtr MirrorBall(int turn) {
  static PicturePtr pictures[3];
  // The same wrap as for the balloons, here into 0..2, so a turn counter may run on or go below
  // zero.
  const int i = ((turn % 3) + 3) % 3;
  return Once(pictures[i], [i] {
    // The mirror ball on its short chain (the pivot at the top of the chain).
    PictureCanvas c(220, 300);
    c.Fill(Shape::RoundedRect({110, 40}, {8, 80}, 4), Paint(Palette::Grey));
    const Vector2 at{110, 190};
    const Shape ball = Shape::Circle(at, 100);
    c.Draw(ball, {.fill = Paint::Radial({80, 160}, 140, Palette::White, Palette::Grey), .outline = Palette::Ink, .outlineWidth = 7, .shadow = {}});
    // Each turn has its own seed, so the facets change colour as well as place.
    KitRandom random(251 + static_cast<uint64_t>(i));
    // Facets of 18 in steps of 22 leave 4 pixel joints. A turn shifts the columns by 7.3, about a
    // third of a step, so going from turn 2 back to 0 carries the pattern on evenly. The columns
    // begin one step further left to keep the left side filled after a shift.
    for (float y = 100; y < 290; y += 22)
      for (float x = 10.0f - 22 + 7.3f * i; x < 210; x += 22) {
        // Clipping to the ball shrunk by 8 rounds off the outer facets and keeps them clear of the
        // outline.
        const Shape facet = Shape::RoundedRect({x, y}, {18, 18}, 3).Intersect(ball.Grown(-8));
        if (facet.empty()) continue;
        const Color colours[] = {Palette::Lighter(Palette::Sky, 0.4f), Palette::Lighter(Palette::Pink, 0.4f), Palette::White,
                                 Palette::Lighter(Palette::Lilac, 0.3f)};
        // The index must stay within 0..3, so this counts on the whole-number Range leaving out
        // its upper end.
        c.Fill(facet, Paint(Palette::WithAlpha(colours[random.Range(0, 4)], 0.9f)));
      }
    // The sparkle has the same place in all three turns: the light stays put while the facets move
    // beneath it.
    c.Fill(Shape::Star({78, 150}, 4, 22, 5), Glint(0.95f));
    return Finish(c, "mirror-ball-" + std::to_string(i), 100, {0.5f, 1});
  });
}

PicturePtr LightBar() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A truss across the top with round coloured lamps.
    PictureCanvas c(1800, 140);
    c.Draw(Shape::RoundedRect({900, 40}, {1780, 36}, 18), Bright(Palette::Grey, 22, 58, 6));
    const Color colours[] = {Palette::Pink, Palette::Sky, Palette::Yellow, Palette::Mint, Palette::Lilac};
    // Lamps stand at x 100 to 1700, with 100 pixels left at either end. Five colours over nine
    // lamps repeat from the sixth on.
    for (int k = 0; k < 9; ++k) {
      const Vector2 at{100.0f + k * 200, 88};
      c.Draw(Shape::RoundedRect(at, {70, 70}, 26), Bright(Palette::Violet, 54, 122, 6));
      c.Fill(Shape::Circle({at.x, at.y + 14}, 24), Paint::Radial({at.x - 6, at.y + 8}, 26, Palette::White, colours[k % 5]));
    }
    return Finish(c, "disco-lights");
  });
}

PicturePtr SpeakerBox() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(220, 300);
    c.Draw(Shape::RoundedRect({110, 150}, {200, 280}, 30), Bright(Palette::Violet, 10, 290, 7, true));
    c.Fill(Shape::RoundedRect({110, 150}, {170, 250}, 22), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
    // Just the small upper cone belongs to the box; the big one is the separate Woofer picture,
    // which can then move by itself.
    c.Draw(Shape::Circle({110, 66}, 26), {.fill = Paint::Radial({104, 60}, 30, Palette::Lighter(Palette::Lilac, 0.5f), Palette::Ink),
                                          .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    return Finish(c, "speaker-box");
  });
}

PicturePtr Woofer() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(180, 180);
    // The three circles share the picture's middle, so they stay concentric when the woofer swells
    // about that point.
    c.Draw(Shape::Circle({90, 90}, 78), {.fill = Paint::Radial({80, 80}, 90, Palette::Lighter(Palette::Lilac, 0.4f), Palette::Violet),
                                         .outline = Palette::Ink, .outlineWidth = 6, .shadow = {}});
    c.Stroke(Shape::Circle({90, 90}, 56), 5, Paint(Palette::WithAlpha(Palette::Ink, 0.5f)));
    c.Draw(Shape::Circle({90, 90}, 24), Bright(Palette::Pink, 66, 114, 5));
    return Finish(c, "speaker-woofer");
  });
}

PicturePtr EqualizerBar() {
  static PicturePtr picture;
  return Once(picture, [] {
    // One column of five round blocks, green at the foot to pink at the top (the pivot at its foot).
    PictureCanvas c(90, 400);
    const Color colours[] = {Palette::Green, Palette::Lime, Palette::Yellow, Palette::Orange, Palette::Pink};
    for (int k = 0; k < 5; ++k) {
      // Counts up from the foot: centres at 360, 284, 208, 132 and 56. Blocks 62 high in steps of
      // 76 leave gaps of 14.
      const float y = 360 - k * 76.0f;
      c.Draw(Shape::RoundedRect({45, y}, {76, 62}, 18), Bright(colours[k], y - 31, y + 31, 5));
    }
    // With the pivot at the bottom edge, stretching the bar's height makes it grow upwards from
    // the floor.
    return Finish(c, "equalizer-bar", 100, {0.5f, 0});
  });
}

PicturePtr Microphone() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A round microphone head on a tall stand with a round foot (the pivot at the foot).
    PictureCanvas c(200, 620);
    // The stand comes first, since the foot, the collar and the head each cover one of its joints.
    c.Draw(Shape::RoundedRect({100, 330}, {18, 500}, 9), Bright(Palette::Grey, 80, 600, 5));
    c.Draw(Shape::Ellipse({100, 596}, {90, 20}), Bright(Palette::Grey, 576, 616, 5));
    c.Draw(Shape::RoundedRect({100, 120}, {40, 70}, 16), Bright(Palette::Lighter(Palette::Ink, 0.3f), 85, 155, 5));
    const Shape head = Shape::Circle({100, 64}, 52);
    c.Draw(head, {.fill = Paint::Radial({84, 50}, 60, Palette::White, Palette::Grey), .outline = Palette::Ink, .outlineWidth = 6, .shadow = {}});
    // Five grille wires, at y 30 to 94, are cut to the head shrunk by 8, so their ends follow its
    // curve inside the outline.
    for (float y = 30; y < 110; y += 16) c.Fill(Shape::RoundedRect({100, y}, {100, 4}, 2).Intersect(head.Grown(-8)), Paint(Palette::WithAlpha(Palette::Ink, 0.3f)));
    c.Fill(Shape::Ellipse({82, 40}, {14, 9}), Glint(0.8f));
    // The foot's lower edge is at 596 + 20 = 616, 4 pixels above the bottom of the canvas.
    return Finish(c, "microphone", 100, {0.5f, 4.0f / 620});
  });
}
}  // namespace DanceShowArt
