/*
 * Paints the lab's pictures with vector shapes on pixel canvases, where y grows downward, and
 * turns each canvas into a shared picture sized in world units. Drawing runs from back to front,
 * so the order of the calls decides what covers what. Pictures without parameters are kept in a
 * static pointer after the first call, coloured ones in static maps, while a maze board is drawn
 * afresh on each call. Two links cross function borders: the room and its surround must agree on
 * colours and heights, and the machine's pipe ends where PipeMouth says.
 */
#include "content/lab/LabArt.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace LabArt {
namespace {
// The size in the world is canvas pixels divided by `ppu`: 1280 x 768 at 64 gives 20 x 12 units.
// The pivot is a fraction of the picture with y counted from the bottom, unlike the canvas, and
// the default is the centre.
PicturePtr Finish(const PictureCanvas& c, const char* name, float ppu, Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(c.ToPicture(ppu, pivot, name));
}

// With `shadow` false the optional stays empty and no shadow is drawn, which suits parts that lie
// on a larger one, such as dials on the cabinet.
Style Outlined(Paint fill, float width = 8, bool shadow = true) {
  return {.fill = std::move(fill),
          .outline = Palette::Ink,
          .outlineWidth = width,
          .shadow = shadow ? std::optional<Shadow>(Shadow{}) : std::nullopt};
}

// `top` and `bottom` are canvas rows, not offsets within the shape, so they must follow the shape
// when it moves. The cabinet is 400 high around row 420 and therefore passes 220 and 620.
Paint TopLit(Color c, float top, float bottom) {
  return Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(c, 0.45f), c);
}

// A flask with a round belly and a neck, full of potion with bubbles.
void Flask(PictureCanvas& c, Vector2 base, float size, Color potion) {
  // `size` is the belly's diameter only; the neck rises beyond it, to 1.65 r above the belly's
  // centre.
  const float r = size * 0.5f;
  // The belly's centre lies one radius above `base`, so the flask stands on that point: base 240
  // with size 70 puts the centre at 205 and the lowest point at 240.
  Vector2 belly{base.x, base.y - r};
  // The neck spans 0.55 r to 1.65 r above the belly's centre. It starts inside the circle, so the
  // smooth union has an overlap to blend into a shoulder.
  Shape glass = Shape::Circle(belly, r).SmoothUnion(Shape::RoundedRect({base.x, belly.y - r * 1.1f}, {r * 0.7f, r * 1.1f}, r * 0.2f), r * 0.2f);
  // The smaller circle leaves a rim of bare glass, and the rectangle cuts the liquid level: its
  // top edge is 0.4 r - 0.65 r, a quarter radius above the belly's centre.
  Shape liquid = Shape::Circle(belly, r * 0.82f).Intersect(Shape::RoundedRect({belly.x, belly.y + r * 0.4f}, {r * 2, r * 1.3f}));
  c.Draw(glass, {.fill = Paint(Palette::WithAlpha(Palette::White, 0.55f)), .outline = Palette::Ink, .outlineWidth = 5, .shadow = Shadow{{0, 4}, 6}});
  c.Fill(liquid, Paint::Linear({0, belly.y - r * 0.2f}, {0, belly.y + r}, Palette::Lighter(potion, 0.3f), potion));
  // The bubbles climb to the right from 0.5 r to 1.2 r above the centre, starting over the
  // liquid's surface, and shrink from 0.12 r to 0.08 r.
  for (int i = 0; i < 3; ++i)
    c.Fill(Shape::Circle({belly.x - r * 0.3f + i * r * 0.3f, belly.y - r * (0.5f + 0.35f * i)}, r * (0.12f - 0.02f * i)),
           Paint(Palette::WithAlpha(Palette::White, 0.8f)));
  c.Fill(Shape::Ellipse({belly.x - r * 0.45f, belly.y - r * 0.35f}, {r * 0.15f, r * 0.28f}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
}
}  // namespace

PicturePtr Backdrop() {
  static PicturePtr made;
  // Later calls return the same shared picture, so the drawing below runs once per run of the
  // program and callers share one object.
  if (made) return made;
  // 64 pixels per unit: 20 x 12 units.
  const float u = 64;
  PictureCanvas c(1280, 768);
  // The gradient ends at row 560, before the floor begins at about 602. BackdropSurround repeats
  // these colours and end points in world units, so change both together.
  c.Fill(Shape::RoundedRect({640, 384}, {1280, 768}),
         Paint::Linear({640, 0}, {640, 560}, Palette::Lighter(Palette::Lilac, 0.55f), Palette::Lighter(Palette::Lilac, 0.15f)));
  // Big soft bubbles on the wall.
  const std::tuple<float, float, float> bubbles[] = {{150, 120, 70}, {1120, 90, 90}, {980, 300, 40}, {300, 330, 36}, {640, 70, 50}};
  for (auto [x, y, r] : bubbles) c.Fill(Shape::Circle({x, y}, r), Paint(Palette::WithAlpha(Palette::White, 0.28f)));
  // A round window with a sky and a cloud.
  Shape window = Shape::Circle({1040, 200}, 96);
  c.Draw(window, Outlined(Paint::Linear({1040, 110}, {1040, 300}, Palette::Lighter(Palette::Sky, 0.5f), Palette::Sky), 10));
  c.Fill(Shape::Circle({1010, 215}, 26).SmoothUnion(Shape::Circle({1045, 200}, 32), 12).SmoothUnion(Shape::Circle({1080, 218}, 24), 12),
         Paint(Palette::White));
  // The bars reach exactly across the window, 96 pixels either side of its centre (1040, 200).
  // They come after the cloud so that it seems to float behind them.
  c.Fill(Shape::Line({944, 200}, {1136, 200}, 8).Union(Shape::Line({1040, 104}, {1040, 296}, 8)), Paint(Palette::Ink));
  // Two shelves with flasks, left and right.
  for (auto [x, y, w] : {std::tuple{250.0f, 250.0f, 330.0f}, std::tuple{250.0f, 420.0f, 330.0f}}) {
    c.Draw(Shape::RoundedRect({x, y}, {w, 22}, 10), Outlined(Paint(Palette::Lighter(Palette::Brown, 0.3f)), 6));
  }
  // The bases at 240 and 410 are one pixel inside the shelves, whose tops are at 250 - 11 = 239
  // and 420 - 11 = 409, so no gap shows under the glass.
  Flask(c, {140, 240}, 70, Palette::Green);
  Flask(c, {230, 240}, 54, Palette::Rose);
  Flask(c, {330, 240}, 80, Palette::Blue);
  Flask(c, {170, 410}, 60, Palette::Yellow);
  Flask(c, {290, 410}, 74, Palette::Violet);
  // The floor: mint tiles with a soft edge where it meets the wall.
  const float floorTop = 768 - 2.6f * u;
  // The extra 20 pixels of height and the shift by 10 cancel at the top, which stays at
  // `floorTop`, and push the lower edge 20 pixels past the canvas.
  c.Fill(Shape::RoundedRect({640, (floorTop + 768) * 0.5f + 10}, {1300, 768 - floorTop + 20}),
         Paint::Linear({640, floorTop}, {640, 768}, Palette::Lighter(Palette::Mint, 0.2f), Palette::Lighter(Palette::Green, 0.35f)));
  // The lines lean 90 pixels to the left on their way down. Fourteen are enough: a next one would
  // run from x = 1370 to 1280, just off the canvas.
  for (int i = 0; i < 14; ++i)
    c.Fill(Shape::Line({i * 100.0f - 30, floorTop + 4}, {i * 100.0f - 120, 772}, 4), Paint(Palette::WithAlpha(Palette::White, 0.35f)));
  c.Fill(Shape::RoundedRect({640, floorTop}, {1300, 12}, 6), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
  made = Finish(c, "lab-backdrop", u);
  return made;
}

// Meant to continue Backdrop without a visible step, so its heights are that picture's rows turned
// into units about the middle row 384: the wall gradient's end at 560 becomes (384 - 560) / 64 =
// -2.75, and the floor's top at 601.6 becomes -3.4.
PicturePtr BackdropSurround() {
  static PicturePtr made;
  if (made) return made;
  // 12 pixels per unit: 32 x 60 units, from 24 above the room's middle to 36 below it, where the
  // maze lies under the machine.
  constexpr float k = 12, HalfW = 16, Top = 24, Bottom = -36;
  // This gives 384 x 720 pixels.
  constexpr int W = static_cast<int>(2 * HalfW * k), H = static_cast<int>((Top - Bottom) * k);
  // Turns world units around the room's middle, y up, into canvas pixels, y down: (0, 0) becomes
  // (192, 288). Radii and lengths do not pass through it and are multiplied by `k` by hand.
  auto px = [](float x, float y) { return Vector2{(x + HalfW) * k, (Top - y) * k}; };
  PictureCanvas c(W, H);
  // The room's wall, its gradient held beyond the room's picture.
  c.Fill(Shape::RoundedRect({W / 2.0f, H / 2.0f}, {W + 4.0f, H + 4.0f}, 0),
         Paint::Linear(px(0, 6), px(0, -2.75f), Palette::Lighter(Palette::Lilac, 0.55f), Palette::Lighter(Palette::Lilac, 0.15f)));
  // These bubbles lie outside the 20 x 12 units of the room's own picture, which has its own set.
  const std::tuple<float, float, float> bubbles[] = {{-12, 9, 1.6f}, {11, 12, 2.2f}, {-9, 15, 1.2f}, {13, 4, 0.9f}, {-14, 2, 1.1f}};
  for (auto [x, y, r] : bubbles) c.Fill(Shape::Circle(px(x, y), r * k), Paint(Palette::WithAlpha(Palette::White, 0.28f)));
  // The floor, down to the edge of its slab.
  const float floorTop = -3.4f, slab = -6.6f;
  // The gradient stops at -6, the lower edge of Backdrop, though the floor goes on to the slab at
  // -6.6; a gradient stretched to the slab would no longer match the room's colours.
  c.Fill(Shape::RoundedRect({W / 2.0f, (px(0, floorTop).y + px(0, slab).y) / 2}, {W + 4.0f, (floorTop - slab) * k}, 0),
         Paint::Linear(px(0, floorTop), px(0, -6), Palette::Lighter(Palette::Mint, 0.2f), Palette::Lighter(Palette::Green, 0.35f)));
  // The tile lines follow Backdrop at this scale: a step of 100 / 64, about 1.56 units, a lean of
  // 90 / 64, about 1.4, and a width of 4 / 64 x 12 = 0.75 pixels. Forty of them reach well past
  // both sides.
  for (int i = -20; i < 20; ++i)
    c.Fill(Shape::Line(px(i * 1.56f + 0.5f, floorTop - 0.06f), px(i * 1.56f - 0.9f, slab), 0.75f),
           Paint(Palette::WithAlpha(Palette::White, 0.35f)));
  c.Fill(Shape::RoundedRect(px(0, floorTop), {W + 4.0f, 2}, 1), Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
  // Under the floor, the maze's cellar: a softer lilac fading to sky, with big soft bubbles rising.
  const Vector2 cellarTop = px(0, slab);
  // The added 1 and 2 keep the top edge at the slab and move the bottom edge 2 pixels beyond the
  // canvas, so no soft border shows there.
  c.Fill(Shape::RoundedRect({W / 2.0f, (cellarTop.y + H) / 2 + 1}, {W + 4.0f, H - cellarTop.y + 2}, 0),
         Paint::Linear(px(0, slab), px(0, -20), Palette::Lighter(Palette::Violet, 0.55f), Palette::Lighter(Palette::Sky, 0.35f)));
  // The slab is centred on the seam between floor and cellar and hides it, so it has to be drawn
  // after both.
  c.Fill(Shape::RoundedRect(px(0, slab), {W + 4.0f, 0.35f * k}, 0), Paint(Palette::Lighter(Palette::Brown, 0.3f)));
  c.Fill(Shape::RoundedRect(px(0, slab - 0.2f), {W + 4.0f, 0.08f * k}, 0), Paint(Palette::WithAlpha(Palette::Ink, 0.35f)));
  const std::tuple<float, float, float> rising[] = {{-10.5f, -9, 1.1f}, {9.8f, -10.5f, 1.5f}, {-8.6f, -15.5f, 0.8f}, {10.6f, -15, 0.7f},
                                                    {-11, -20, 1.6f},   {8, -21, 1.0f},     {-3, -24, 1.3f},     {4, -28, 1.7f},
                                                    {-9, -27, 0.9f},    {12, -25, 1.2f},    {0, -18.5f, 0.6f},   {-13, -13, 0.7f}};
  for (auto [x, y, r] : rising) {
    c.Fill(Shape::Circle(px(x, y), r * k), Paint(Palette::WithAlpha(Palette::White, 0.3f)));
    c.Stroke(Shape::Circle(px(x, y), r * k), 1.2f, Paint(Palette::WithAlpha(Palette::White, 0.7f)));
  }
  // The pivot is the room's middle, not the picture's: 36 of the 60 units lie below it, which
  // gives 0.6 from the bottom. Placed at the same point as Backdrop, the two line up.
  made = Finish(c, "lab-surround", k, {0.5f, -Bottom / (Top - Bottom)});
  return made;
}

// Measured from the machine's centre with y up. Machine builds its pipe from this value, so moving
// the mouth here moves the drawn pipe as well.
Vector2 PipeMouth() { return {2.72f, 1.45f}; }

PicturePtr Machine() {
  static PicturePtr made;
  if (made) return made;
  // 100 pixels per unit: 6 x 6.4 units, centre at (300, 320).
  PictureCanvas c(600, 640);
  // The pipe first, so the cabinet covers its root: out of the dome, over and down to its mouth.
  const Vector2 mouth{300 + PipeMouth().x * 100, 320 - PipeMouth().y * 100};
  // The last two points share the mouth's x, so the pipe comes down straight into the gold lip
  // drawn over its end.
  std::vector<Vector2> pipe = {{260, 150}, {330, 110}, {440, 100}, {520, 120}, {mouth.x, mouth.y - 60}, {mouth.x, mouth.y - 18}};
  // One line is drawn in falling widths: the wide ink run is left showing as an outline around the
  // grey, and the thin white one is a shine. The shadow uses the widest, since that is the visible
  // edge.
  c.CastShadow(Shape::Polyline(pipe, 52), Shadow{{0, 6}, 10});
  c.Fill(Shape::Polyline(pipe, 52), Paint(Palette::Ink));
  c.Fill(Shape::Polyline(pipe, 38), Paint::Linear({0, 90}, {0, 260}, Palette::Lighter(Palette::Grey, 0.5f), Palette::Grey));
  c.Fill(Shape::Polyline(pipe, 10), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
  c.Draw(Shape::RoundedRect({mouth.x, mouth.y - 4}, {76, 34}, 12), Outlined(Paint(Palette::Gold), 7, false));

  // Cabinet.
  Shape body = Shape::RoundedRect({250, 420}, {380, 400}, 70);
  c.Draw(body, Outlined(TopLit(Palette::Sky, 220, 620), 10));
  c.Draw(Shape::RoundedRect({250, 450}, {290, 250}, 40), Outlined(Paint(Palette::Lighter(Palette::Blue, 0.15f)), 7, false));
  // Feet.
  for (float x : {130.0f, 370.0f}) c.Draw(Shape::RoundedRect({x, 624}, {80, 28}, 12), Outlined(Paint(Palette::Violet), 6, false));
  // Dials with needles.
  for (auto [x, a] : {std::pair{175.0f, -40.0f}, std::pair{325.0f, 30.0f}}) {
    c.Draw(Shape::Circle({x, 400}, 46), Outlined(Paint::Radial({x - 10, 390}, 60, Palette::White, Palette::Cream), 7, false));
    // `a` is the needle's angle from straight up, clockwise. Taking off 90 is needed because angle
    // 0 points right on the canvas: -40 becomes -130 degrees, and the tip lands about 22 pixels
    // left of and 26 above the dial's centre.
    float rad = (a - 90) * kDeg2Rad;
    c.Fill(Shape::Line({x, 400}, {x + std::cos(rad) * 34, 400 + std::sin(rad) * 34}, 8), Paint(Palette::Red));
    c.Fill(Shape::Circle({x, 400}, 8), Paint(Palette::Ink));
  }
  // A row of buttons.
  const Color buttons[] = {Palette::Red, Palette::Yellow, Palette::Green, Palette::Pink};
  // Centres run from 145 to 355 in steps of 70, which is symmetrical about the cabinet's middle at
  // 250.
  for (int i = 0; i < 4; ++i)
    c.Draw(Shape::Circle({145 + i * 70.0f, 520}, 20),
           Outlined(Paint::Radial({140 + i * 70.0f, 512}, 26, Palette::Lighter(buttons[i], 0.5f), buttons[i]), 6, false));
  // The glass dome with potion and bubbles, on a collar.
  c.Draw(Shape::RoundedRect({250, 232}, {260, 44}, 20), Outlined(Paint(Palette::Gold), 8));
  // The rectangle ends at row 220 and cuts the circle flat there, within the collar's rows 210 to
  // 254.
  Shape dome = Shape::Circle({250, 150}, 110).Intersect(Shape::RoundedRect({250, 120}, {240, 200}));
  c.Fill(dome, Paint(Palette::WithAlpha(Palette::White, 0.5f)));
  // A radius 6 pixels smaller than the dome's leaves glass showing at the sides, and the
  // rectangle's top at 180 - 50 = 130 makes the level surface.
  Shape potion = Shape::Circle({250, 150}, 104).Intersect(Shape::RoundedRect({250, 180}, {240, 100}));
  c.Fill(potion, Paint::Linear({0, 140}, {0, 215}, Palette::Lighter(Palette::Pink, 0.3f), Palette::Rose));
  for (auto [x, y, r] : {std::tuple{210.0f, 120.0f, 14.0f}, std::tuple{270.0f, 90.0f, 10.0f}, std::tuple{240.0f, 60.0f, 7.0f},
                         std::tuple{300.0f, 140.0f, 9.0f}})
    c.Draw(Shape::Circle({x, y}, r), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.7f)), .outline = Palette::WithAlpha(Palette::Ink, 0.5f), .outlineWidth = 3, .shadow = {}});
  c.Fill(Shape::Ellipse({190, 110}, {16, 36}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
  // The outline is stroked last, apart from the dome's fill, so the potion and the shine cannot
  // paint over it.
  c.Stroke(dome, 8, Paint(Palette::Ink));
  made = Finish(c, "lab-machine", 100);
  return made;
}

PicturePtr Lever() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(130, 200);
  // Base, stick and knob are drawn in that order, each covering the joint with the one before: the
  // stick ends at row 175 inside the base, and the knob hides its top.
  c.Draw(Shape::RoundedRect({65, 178}, {100, 34}, 14), Outlined(TopLit(Palette::Violet, 160, 196), 6));
  // The gradient runs sideways across the stick's 22 pixels, from x = 54 to 76, which makes it
  // look round.
  c.Draw(Shape::RoundedRect({65, 110}, {22, 130}, 10), Outlined(Paint::Linear({54, 0}, {76, 0}, Palette::White, Palette::Grey), 6, false));
  c.Draw(Shape::Circle({65, 44}, 34), Outlined(Paint::Radial({55, 32}, 44, Palette::Lighter(Palette::Red, 0.55f), Palette::Red), 7));
  c.Fill(Shape::Ellipse({54, 32}, {10, 7}), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
  // The pivot is 0.08 x 200 = 16 pixels above the lower edge, inside the base, so a turn of the
  // picture swings the knob about its foot.
  made = Finish(c, "lab-lever", 100, {0.5f, 0.08f});
  return made;
}

PicturePtr Glow(Color color) {
  static std::map<std::tuple<float, float, float>, PicturePtr> cache;
  // Only red, green and blue form the key, so colours that differ in alpha alone share one
  // picture. Entries are never removed.
  auto key = std::make_tuple(color.r, color.g, color.b);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  PictureCanvas c(192, 192);
  c.Fill(Shape::Circle({96, 96}, 96),
         Paint::Radial({96, 96}, 96, {{0, Palette::WithAlpha(Palette::White, 0.95f)}, {0.35f, Palette::WithAlpha(color, 0.7f)}, {1, Palette::WithAlpha(color, 0)}}));
  return cache[key] = Finish(c, "glow", 64);
}

PicturePtr Balloon(Color color, float widthUnits) {
  static std::map<std::tuple<float, float, float, float>, PicturePtr> cache;
  // The width belongs to the key because it is baked into the picture's pixels per unit. Floats
  // are compared exactly, so a width that changes a little from call to call would draw and keep a
  // new picture each time.
  auto key = std::make_tuple(color.r, color.g, color.b, widthUnits);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Drawn 200 x 300 and scaled by the pixels per unit to the asked width.
  PictureCanvas c(200, 300);
  Shape body = Shape::Ellipse({100, 100}, {82, 92}).SmoothUnion(Shape::Ellipse({100, 170}, {30, 18}), 30);
  // The two curves meet at (104, 270) to form one curled string. Its upper end at row 205 is
  // covered by the knot, which reaches down to 206, and the body is drawn after both.
  c.Fill(Shape::Curve({100, 205}, {70, 240}, {104, 270}, 5).Union(Shape::Curve({104, 270}, {130, 290}, {96, 298}, 5)), Paint(Palette::Ink));
  c.Draw(Shape::Polygon({{88, 206}, {112, 206}, {100, 190}}), Outlined(Paint(color), 5, false));
  c.Draw(body, Outlined(Paint::Radial({70, 62}, 170, Palette::Lighter(color, 0.6f), Palette::Lighter(color, -0.15f)), 8));
  c.Fill(Shape::Ellipse({66, 62}, {18, 30}), Paint(Palette::WithAlpha(Palette::White, 0.75f)));
  c.Fill(Shape::Circle({86, 30}, 7), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
  // `widthUnits` must be above zero, as it divides. A width of 2 gives 100 pixels per unit and a
  // picture 2 x 3 units in size; the string counts in the height.
  return cache[key] = Finish(c, "balloon", 200 / widthUnits);
}

PicturePtr LightDisc() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(256, 256);
  // The last stop is fully clear at radius 128, the canvas's edge, so the light has no visible
  // border.
  c.Fill(Shape::Circle({128, 128}, 128),
         Paint::Radial({128, 128}, 128, {{0, Palette::WithAlpha(Palette::White, 1)}, {0.4f, Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.5f), 0.8f)},
                                         {1, Palette::WithAlpha(Palette::Yellow, 0)}}));
  made = Finish(c, "light-disc", 256 / 11.0f);
  return made;
}

PicturePtr SunRays() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(512, 512);
  const Vector2 m{256, 256};
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays, 22.5 degrees apart and 10 wide, leave gaps of 12.5 degrees.
    float a0 = (i * 22.5f - 5) * kDeg2Rad, a1 = (i * 22.5f + 5) * kDeg2Rad;
    // The triangle reaches beyond the circle of 250 that trims it below. Even the middle of its
    // outer side is about 299 pixels out, so the ray's end is the circle's curve, not a straight
    // cut.
    Shape ray = Shape::Polygon({m, {m.x + std::cos(a0) * 300, m.y + std::sin(a0) * 300}, {m.x + std::cos(a1) * 300, m.y + std::sin(a1) * 300}});
    c.Fill(ray.Intersect(Shape::Circle(m, 250)),
           Paint::Radial(m, 250, {{0, Palette::WithAlpha(i % 2 ? Palette::Pink : Palette::Yellow, 0.7f)}, {1, Palette::WithAlpha(Palette::White, 0)}}));
  }
  made = Finish(c, "sun-rays", 512 / 14.0f);
  return made;
}

PicturePtr SparkleRing() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(512, 512);
  for (int i = 0; i < 12; ++i) {
    float a = i * 30 * kDeg2Rad;
    // Stars alternate between a near ring of larger ones and a far ring of smaller ones. The
    // farthest tips are at 200 + 26 = 226 pixels, inside the 256 available.
    float r = i % 2 ? 200.0f : 170.0f;
    Vector2 p{256 + std::cos(a) * r, 256 + std::sin(a) * r};
    float s = i % 2 ? 26.0f : 38.0f;
    // Each third star is yellow while size alternates by two, so yellow falls on both large and
    // small stars.
    c.Draw(Shape::Star(p, 4, s, s * 0.32f, -90), {.fill = Paint(i % 3 ? Palette::White : Palette::Lighter(Palette::Yellow, 0.4f)),
                                               .outline = Palette::WithAlpha(Palette::Gold, 0.8f), .outlineWidth = 3, .shadow = {}});
  }
  made = Finish(c, "sparkle-ring", 512 / 9.0f);
  return made;
}

PicturePtr Burst() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(400, 400);
  // A round, soft puff: a ring of bubbles around a bright core, no points.
  auto puff = [](float core, float ring, float bubble, int count) {
    // Starts from the core and melts the bubbles in one by one. The blend grows with the bubble's
    // size, which rounds the notches between neighbours; the first bubble is at the top because of
    // the -90.
    Shape shape = Shape::Circle({200, 200}, core);
    for (int i = 0; i < count; ++i) {
      const float a = (i * 360.0f / count - 90) * kDeg2Rad;
      shape = shape.SmoothUnion(Shape::Circle({200 + std::cos(a) * ring, 200 + std::sin(a) * ring}, bubble), bubble * 0.4f);
    }
    return shape;
  };
  // The outer puff reaches 120 + 60 = 180 pixels from the centre, which leaves room for its
  // outline within the 200 to the canvas's edge.
  c.Draw(puff(120, 120, 60, 10),
         {.fill = Paint::Radial({200, 200}, 185, {{0, Palette::White}, {0.55f, Palette::Lighter(Palette::Yellow, 0.35f)},
                                                 {1, Palette::Lighter(Palette::Orange, 0.25f)}}),
          .outline = Palette::WithAlpha(Palette::Ink, 0.7f),
          .outlineWidth = 8,
          .shadow = {}});
  c.Fill(puff(62, 66, 30, 7), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
  made = Finish(c, "burst", 80);
  return made;
}

PicturePtr BalloonScrap(Color color, int variant) {
  static std::map<int, PicturePtr> cache;
  if (auto it = cache.find(variant); it != cache.end()) return it->second;
  PictureCanvas c(96, 96);
  std::vector<Vector2> shapes[] = {{{20, 30}, {60, 18}, {80, 44}, {58, 52}, {70, 78}, {30, 66}},
                                   {{16, 50}, {40, 20}, {78, 26}, {66, 50}, {80, 74}, {40, 78}},
                                   {{26, 20}, {72, 30}, {60, 50}, {78, 80}, {34, 72}, {40, 48}}};
  // The outlines repeat, so variant 4 has the shape of variant 1. Growing by 4 pixels takes the
  // corners to between 12 and 84 at the widest, still leaving room for the outline on the 96-pixel
  // canvas.
  Shape scrap = Shape::Polygon(shapes[variant % 3]).Grown(4);
  c.Draw(scrap, Outlined(Paint::Radial({40, 36}, 70, Palette::Lighter(color, 0.5f), color), 6, false));
  return cache[variant] = Finish(c, "balloon-scrap", 140);
}

PicturePtr Confetti() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(32, 20);
  // The strip keeps a margin of 2 pixels at its ends and 3 above and below, so its soft edge is
  // not cut off.
  c.Fill(Shape::RoundedRect({16, 10}, {28, 14}, 5), Paint(Palette::White));
  made = Finish(c, "confetti", 100);
  return made;
}

PicturePtr Twinkle() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(48, 48);
  c.Fill(Shape::Star({24, 24}, 4, 22, 7, -90), Paint(Palette::White));
  made = Finish(c, "twinkle", 100);
  return made;
}

PicturePtr FingerGlow() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(128, 128);
  // Clear in the middle and brightest at 0.85 x 60 = 51 pixels, so what lies under its centre
  // stays visible.
  c.Fill(Shape::Circle({64, 64}, 60), Paint::Radial({64, 64}, 60, {{0, Palette::WithAlpha(Palette::White, 0)}, {0.6f, Palette::WithAlpha(Palette::White, 0.25f)},
                                                                    {0.85f, Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.5f), 0.7f)},
                                                                    {1, Palette::WithAlpha(Palette::Yellow, 0)}}));
  made = Finish(c, "finger-glow", 128);
  return made;
}

// In `grid`, even rows and columns are the lines where walls run and odd ones are the cells
// between them, so a 5 x 5 grid holds 2 x 2 cells. `cell` is a cell's side in world units. The
// result is not cached here, so callers should hold on to it.
PicturePtr MazeBoard(const std::vector<std::string>& grid, float cell, Color wall, Color floor) {
  const int rows = static_cast<int>(grid.size());
  // The first row sets the width. Other rows must be at least as long, because the loops below
  // index them without a check; an empty grid gives no columns and skips those loops.
  const int cols = rows ? static_cast<int>(grid[0].size()) : 0;
  const float ppu = 60;
  const float half = cell * 0.5f * ppu;  // pixels between grid lines
  // Room around the board for its soft shadow to fade out before the picture's edge.
  const float pad = 26;
  const float margin = 30 + pad;
  // With `cell` 1 and a 5 x 5 grid, `half` is 30 and the margin 56, so the picture is 4 x 30 + 112
  // = 232 pixels wide.
  const int w = static_cast<int>((cols - 1) * half + 2 * margin), h = static_cast<int>((rows - 1) * half + 2 * margin);
  PictureCanvas c(w, h);
  // Gives the pixel centre of a grid character. The outermost lines lie `margin` from the
  // picture's edge, while the board's edge is only 32 in, so the floor shows outside the outer
  // walls.
  auto at = [&](int r, int col) { return Vector2{margin + col * half, margin + r * half}; };
  // The floor: a soft board with dots in every cell.
  c.Draw(Shape::RoundedRect({w * 0.5f, h * 0.5f}, {w - 12.0f - 2 * pad, h - 12.0f - 2 * pad}, 30),
         {.fill = Paint::Linear({0, 0}, {0, static_cast<float>(h)}, Palette::Lighter(floor, 0.5f), floor), .outline = Palette::Ink, .outlineWidth = 8,
          .shadow = Shadow{{0, 8}, 14}});
  for (int r = 1; r < rows; r += 2)
    for (int col = 1; col < cols; col += 2) c.Fill(Shape::Circle(at(r, col), 5), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
  // Walls: every run of '#' along a grid line, as one rounded bar.
  std::vector<Shape> bars;
  const float thickness = 0.3f * ppu;
  for (int r = 0; r < rows; r += 2)
    for (int col = 0; col < cols;) {
      // Steps over an open place; otherwise `end` is moved to the last '#' of the run and the scan
      // resumes after it.
      if (grid[r][col] != '#') { ++col; continue; }
      int end = col;
      while (end + 1 < cols && grid[r][end + 1] == '#') ++end;
      // A single '#' makes no bar in this direction: "###.#" gives one bar from column 0 to 2 and
      // nothing for column 4. It may still be part of a run down its column, which the next loop
      // finds.
      if (end > col) bars.push_back(Shape::Line(at(r, col), at(r, end), thickness));
      col = end + 1;
    }
  // The same scan down the even columns. A corner '#' belongs to both its row's run and its
  // column's run, so the two bars overlap there and the corner is closed.
  for (int col = 0; col < cols; col += 2)
    for (int r = 0; r < rows;) {
      if (grid[r][col] != '#') { ++r; continue; }
      int end = r;
      while (end + 1 < rows && grid[end + 1][col] == '#') ++end;
      if (end > r) bars.push_back(Shape::Line(at(r, col), at(end, col), thickness));
      r = end + 1;
    }
  // Joined into one shape before painting, so that shadow, ink and colour go around the whole and
  // no bar's outline crosses another at a junction.
  Shape walls = Shape::UnionOf(bars);
  c.CastShadow(walls, Shadow{{0, 5}, 6});
  // Growing the ink by 4 and shrinking the colour by 2 leaves a 6-pixel outline around the walls.
  c.Fill(walls.Grown(4), Paint(Palette::Ink));
  c.Fill(walls.Grown(-2), Paint::Linear({0, 0}, {0, static_cast<float>(h)}, Palette::Lighter(wall, 0.35f), wall));
  return Finish(c, "maze-board", ppu);
}

PicturePtr ExitStar() {
  static PicturePtr made;
  if (made) return made;
  PictureCanvas c(160, 160);
  // The halo fades to clear at 78 pixels, just inside the canvas's 80, and lies behind the star.
  c.Fill(Shape::Circle({80, 80}, 78), Paint::Radial({80, 80}, 78, Palette::WithAlpha(Palette::Yellow, 0.6f), Palette::WithAlpha(Palette::Yellow, 0)));
  c.Draw(Shape::Star({80, 84}, 5, 60, 30), Outlined(Paint::Radial({70, 64}, 70, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold), 7));
  c.Fill(Shape::Ellipse({66, 70}, {6, 9}), Paint(Palette::Ink));
  c.Fill(Shape::Ellipse({94, 70}, {6, 9}), Paint(Palette::Ink));
  c.Fill(Shape::Arc({80, 86}, 12, 20, 140, 5), Paint(Palette::Ink));
  made = Finish(c, "exit-star", 100);
  return made;
}

}  // namespace LabArt
