/*
 * Paints the slime, snow and orange pictures out of plain shapes. Each public function keeps a
 * static slot for its picture, or one slot per variant, and hands it to Once with a lambda that
 * paints a canvas and passes it to Finish. Within a lambda the order of calls is the stacking
 * order: body first, then shading, highlights and faces on top. Coordinates are canvas pixels with
 * y growing downwards, so sizes and positions have to be changed together with the canvas size.
 */
#include "content/effects/CoatingArt.h"

#include <cmath>

#include "content/effects/ShowPaint.h"
#include "content/kit/MadeOnce.h"

namespace CoatingArt {
namespace {
using namespace ShowPaint;
using Kit::Once;
constexpr Color kSlime = Color::FromBytes(150, 230, 70);
// The shaded end of the snow gradients; changing it tints the heap, floor, ball and puff together.
constexpr Color kSnowShade = Color::FromBytes(200, 226, 246);

// A six-armed star from three strokes through the centre, turned by 0, 60 and 120 degrees
// (1.0471976 is pi / 3). Each stroke reaches r to both sides, so three are enough. Thickness
// scales with r, which keeps the proportions the same from r = 6 to r = 18.
void Crystal(PictureCanvas& c, Vector2 at, float r, Color colour) {
  for (int k = 0; k < 3; ++k) {
    const float a = k * 1.0471976f;
    const Vector2 d{std::cos(a) * r, std::sin(a) * r};
    c.Fill(Shape::Line(at - d, at + d, r * 0.28f), Paint(colour));
  }
  c.Fill(Shape::Circle(at, r * 0.3f), Paint(colour));
}
}  // namespace

PicturePtr SlimeBlob(bool hanging) {
  static PicturePtr pictures[2];
  // The two variants need separate slots; with a shared one, the first asked for would stand in
  // for both.
  const int i = hanging ? 1 : 0;
  return Once(pictures[i], [hanging] {
    PictureCanvas c(320, 260);
    Shape blob;
    if (hanging) {
      // A wide goo along the top with fat drips hanging from it.
      blob = Shape::RoundedRect({160, 30}, {330, 90}, 40);
      // Each drip is x, length and tip radius. {120, 210, 32} gives a column about 45 wide from y
      // 20 to 230, and a disc at y 220 that reaches 252 on a canvas 260 high, so there is little
      // room for a longer one.
      const float drips[][3] = {{50, 150, 26}, {120, 210, 32}, {200, 170, 28}, {270, 130, 22}};
      for (const auto& d : drips)
        blob = blob.SmoothUnion(Shape::RoundedRect({d[0], d[1] / 2 + 20}, {d[2] * 1.4f, d[1]}, d[2] * 0.7f), 26)
                   .SmoothUnion(Shape::Circle({d[0], d[1] + 10}, d[2]), 14);
    } else {
      blob = Shape::Ellipse({160, 200}, {150, 56}).SmoothUnion(Shape::Ellipse({160, 140}, {96, 90}), 40);
    }
    c.Draw(blob, Soft(kSlime, 10, 250, 7, 0.45f));
    c.Fill(Shape::Ellipse({hanging ? 90.0f : 120.0f, hanging ? 40.0f : 96.0f}, {34, 12}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    // Eyes, mouth and tongue are all offsets from this point, so both variants share one face and
    // it moves as a whole.
    const Vector2 face = hanging ? Vector2{160, 58} : Vector2{160, 140};
    Eye(c, face + Vector2{-34, -10}, 22, {0.2f, 0.3f});
    Eye(c, face + Vector2{34, -14}, 26, {-0.2f, 0.3f});
    c.Fill(Shape::Arc(face + Vector2{0, 16}, 20, 10, 160, 7), Paint(Palette::Ink));
    // The tongue out: yuck, but cheerful.
    c.Draw(Shape::Ellipse(face + Vector2{6, 40}, {12, 14}), Flat(Palette::Rose, 4));
    return Finish(c, hanging ? "slime-hanging" : "slime-puddle", 100, {0.5f, hanging ? 0.9f : 0.05f});
  });
}

PicturePtr SlimeDrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(48, 64);
    c.Draw(Shape::Circle({24, 40}, 16).SmoothUnion(Shape::Circle({24, 10}, 4), 16), Soft(kSlime, 4, 60, 3, 0.4f));
    c.Fill(Shape::Circle({18, 36}, 4), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    return Finish(c, "slime-drop");
  });
}

PicturePtr SlimeBall() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The small circles overlap the ball's edge and make lumps: the one at (50, 50) lies about
    // 25.5 from the centre, so with radius 7 it sticks out some 8.5 pixels.
    c.Draw(Shape::Circle({32, 32}, 24).SmoothUnion(Shape::Circle({50, 50}, 7), 8).SmoothUnion(Shape::Circle({14, 52}, 5), 8),
           Soft(kSlime, 6, 60, 4, 0.5f));
    c.Fill(Shape::Ellipse({25, 22}, {8, 5}), Paint(Palette::WithAlpha(Palette::White, 0.75f)));
    return Finish(c, "slime-ball");
  });
}

PicturePtr SnowHeap(int shape) {
  static PicturePtr pictures[2];
  // Any number is accepted: even ones give heap 0, odd ones heap 1.
  const int i = shape & 1;
  return Once(pictures[i], [i] {
    PictureCanvas c(300, 170);
    Shape heap = Shape::Ellipse({150, 150}, {140, 30});
    // Heap 0 has three mounds 90 apart, heap 1 has four 60 apart; both span x 60 to 240. The
    // centres alternate between y 110 and 80, and adding i makes heap 1 start with a high one.
    for (int k = 0; k < 3 + i; ++k)
      heap = heap.SmoothUnion(Shape::Circle({60.0f + k * (180.0f / (2 + i)), 110.0f - 30 * ((k + i) % 2)}, 52), 30);
    c.Draw(heap, {.fill = Paint::Linear({0, 20}, {0, 165}, Palette::White, kSnowShade), .outline = Palette::Ink,
                  .outlineWidth = 6, .shadow = {}});
    for (int k = 0; k < 4; ++k) Crystal(c, {70.0f + k * 50, 80.0f + 22 * ((k + i) % 2)}, 9, Palette::Lighter(Palette::Sky, 0.3f));
    return Finish(c, "snow-heap-" + std::to_string(i), 100, {0.5f, 0.05f});
  });
}

PicturePtr SnowFloor() {
  static PicturePtr picture;
  return Once(picture, [] {
    constexpr int W = 888, H = 130;
    PictureCanvas c(W, H);
    std::vector<Vector2> edge;
    // The snow line, left to right: two sines of unlike length keep the waves from looking
    // regular. It stays between y 12 and 48.
    for (int x = 0; x <= W; x += 16) edge.push_back({static_cast<float>(x), 30 + 12 * std::sin(x * 0.03f) + 6 * std::sin(x * 0.11f)});
    // The two lower corners close the polygon in order, 10 pixels below the canvas, so the outline
    // along the bottom isn't seen.
    edge.push_back({static_cast<float>(W), static_cast<float>(H + 10)});
    edge.push_back({0, static_cast<float>(H + 10)});
    c.Draw(Shape::Polygon(edge), {.fill = Paint::Linear({0, 10}, {0, H}, Palette::White, kSnowShade),
                                  .outline = Palette::Ink, .outlineWidth = 4, .shadow = {}});
    for (int k = 0; k < 9; ++k)
      c.Fill(Shape::Ellipse({40.0f + k * 100, 80.0f + 18 * (k % 3)}, {30, 8}), Paint(Palette::WithAlpha(Palette::Grey, 0.35f)));
    // The upper crystals sit at y 60 with radius 6, just under the lowest the snow line can dip
    // (48).
    for (int k = 0; k < 14; ++k) Crystal(c, {20.0f + k * 64, 60.0f + 30 * (k % 2)}, 6, Palette::Lighter(Palette::Sky, 0.4f));
    return Finish(c, "snow-floor", 48, {0.5f, 0.0f});
  });
}

PicturePtr Snowflake() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(48, 48);
    Crystal(c, {24, 24}, 18, Palette::White);
    return Finish(c, "snowflake");
  });
}

PicturePtr Snowball() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Circle({32, 32}, 26), {.fill = Paint::Radial({24, 22}, 36, Palette::White, kSnowShade), .outline = Palette::Ink,
                                         .outlineWidth = 4, .shadow = {}});
    Crystal(c, {38, 38}, 6, Palette::Lighter(Palette::Sky, 0.4f));
    return Finish(c, "player-snowball");
  });
}

PicturePtr SnowPuff() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Fill(Shape::UnionOf({Shape::Circle({32, 36}, 20), Shape::Circle({20, 30}, 12), Shape::Circle({44, 28}, 13)}),
           Paint::Radial({28, 26}, 30, Palette::White, Palette::WithAlpha(kSnowShade, 0.8f)));
    return Finish(c, "snow-puff");
  });
}

PicturePtr OrangeSlice() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(220, 220);
    const Vector2 at{110, 110};
    c.Draw(Shape::Circle(at, 96), Flat(Palette::Orange, 7));
    c.Fill(Shape::Circle(at, 80), Paint(Palette::Lighter(Palette::Yellow, 0.6f)));
    // Eight segments, one every 45 degrees but only 37 wide, leave 8 degrees of the pale disc
    // showing between neighbours: the first covers 4 to 41, the next starts at 49.
    for (int k = 0; k < 8; ++k)
      c.Fill(Shape::Pie(at, 72, k * 45.0f + 4, 37), Paint::Radial(at, 72, Palette::Lighter(Palette::Orange, 0.4f), Palette::Orange));
    c.Fill(Shape::Circle(at, 10), Paint(Palette::Lighter(Palette::Yellow, 0.6f)));
    c.Fill(Shape::Arc(at, 88, 200, 60, 8), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    return Finish(c, "orange-slice");
  });
}

PicturePtr WholeOrange() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 200);
    c.Draw(Shape::Circle({100, 110}, 80), {.fill = Paint::Radial({80, 85}, 110, Palette::Lighter(Palette::Orange, 0.45f), Palette::Orange),
                                            .outline = Palette::Ink, .outlineWidth = 7, .shadow = {}});
    // The remainders scatter the pores without a random generator, so the picture is the same
    // every time. They stay within x 70 to 139 and y 100 to 159, inside the fruit.
    for (int k = 0; k < 10; ++k)
      c.Fill(Shape::Circle({70.0f + (k * 29) % 70, 100.0f + (k * 17) % 60}, 2.5f), Paint(Palette::WithAlpha(Palette::Gold, 0.8f)));
    c.Fill(Shape::Ellipse({76, 76}, {22, 12}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    c.Draw(Shape::Ellipse({126, 28}, {30, 13}), Flat(Palette::Green, 5));
    c.Fill(Shape::Line({100, 34}, {102, 16}, 7), Paint(Palette::Brown));
    return Finish(c, "whole-orange");
  });
}

PicturePtr OrangeGarland() {
  static PicturePtr picture;
  return Once(picture, [] {
    constexpr int W = 900, H = 160;
    PictureCanvas c(W, H);
    c.Fill(Shape::Curve({0, 20}, {W / 2.0f, 150}, {static_cast<float>(W), 20}, 6), Paint(Palette::Lighter(Palette::Green, -0.1f)));
    for (int k = 0; k < 9; ++k) {
      const float t = (k + 0.5f) / 9;
      const float x = t * W;
      // The cord's own height at t, plus the orange's radius of 26 so that its top touches the
      // cord. The 65 is half the control point's drop (150 - 20), so it must follow any change to
      // the curve above. The middle orange has t = 0.5: cord at 85, centre at 111.
      const float y = 20 + 4 * 65 * t * (1 - t) + 26;
      c.Draw(Shape::Circle({x, y}, 26), {.fill = Paint::Radial({x - 8, y - 8}, 34, Palette::Lighter(Palette::Orange, 0.45f), Palette::Orange),
                                         .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
      c.Draw(Shape::Ellipse({x + 12, y - 26}, {12, 6}), Flat(Palette::Green, 3));
    }
    return Finish(c, "orange-garland", 100, {0.5f, 0.9f});
  });
}
}  // namespace CoatingArt
