/*
 * Draws the pictures of the shampoo shows as layers of simple shapes on a pixel canvas and hands
 * them out as shared pictures. Every public function gives Once a static slot and a drawing
 * recipe, so the first call does the work and later calls get the kept picture. Canvas coordinates
 * have y growing downwards, while the pivot given to Finish counts its y from the bottom edge.
 * Later layers cover earlier ones, so the order of the Draw and Fill calls is part of each
 * picture.
 */
#include "content/effects/ShampooShowArt.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace ShampooShowArt {
namespace {
using Kit::Once;

// Pixels divided by pixelsPerUnit give the size in the world: a 130 x 170 canvas at the default
// 100 becomes 1.3 x 1.7 units. The pivot is a fraction of the canvas, not a pixel position.
PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100,
                  Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}
// One light gradient per shape (lighter on top), plum outline.
Style Soft(Color colour, float top, float bottom, float outline, bool shadow = false) {
  // The gradient runs between two canvas heights, not between the shape's own edges, so top and
  // bottom must match where the shape lies: the fish's body ellipse, centred at 88 with a radius
  // of 62, gets 26 and 150.
  Style s{.fill = Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(colour, 0.45f), colour),
          .outline = Palette::Ink,
          .outlineWidth = outline,
          .shadow = {}};
  if (shadow) s.shadow = Shadow{{0, 5}, 8, Color(0.15f, 0.05f, 0.25f, 0.22f)};
  return s;
}
// A big cartoon eye: white, a plum pupil looking a little up, one highlight.
void Eye(PictureCanvas& c, Vector2 at, float r, Vector2 look = {0, -0.2f}) {
  // Every part scales with r: at 13 the outline is 2.86 wide and the pupil's radius 7.15. A look
  // of {0.2, -0.5} moves the pupil 1.3 right and 3.25 up; a look longer than 0.9 would push it
  // over the edge of the white.
  c.Draw(Shape::Circle(at, r), {.fill = Paint(Palette::White), .outline = Palette::Ink, .outlineWidth = r * 0.22f, .shadow = {}});
  const Vector2 pupil = at + look * r * 0.5f;
  c.Fill(Shape::Circle(pupil, r * 0.55f), Paint(Palette::Ink));
  c.Fill(Shape::Circle(pupil + Vector2{-r * 0.2f, -r * 0.22f}, r * 0.2f), Paint(Palette::White));
}
void Cheek(PictureCanvas& c, Vector2 at, Vector2 radii) { c.Fill(Shape::Ellipse(at, radii), Paint(Palette::Cheek)); }

// The wrap to 0..3 in FishBody, FishTail and the fish's rig counts on exactly four entries here; a
// fifth colour needs the 4s and the slot arrays changed with it.
constexpr Color kFishColours[] = {Palette::Sky, Palette::Orange, Palette::Pink, Palette::Lime};
constexpr Color kRocketColours[] = {Palette::Red, Palette::Blue, Palette::Violet};
}  // namespace

PicturePtr FishBody(int colour) {
  static PicturePtr pictures[4];
  // C++ keeps the sign of the left operand in %, so -1 % 4 is -1; adding 4 and wrapping again
  // gives 3, while 5 gives 1. Any ordinary number thus picks a valid slot.
  const int i = ((colour % 4) + 4) % 4;
  return Once(pictures[i], [i] {
    PictureCanvas c(130, 170);
    const Color base = kFishColours[i];
    // A plump drop, round nose at the top; a side fin and a back fin melted on.
    Shape body = Shape::Ellipse({65, 88}, {44, 62}).SmoothUnion(Shape::Circle({65, 48}, 30), 18);
    Shape fins = Shape::Ellipse({22, 104}, {16, 10}).Union(Shape::Ellipse({108, 92}, {14, 9}));
    // Fins go first so the body hides their inner ends: the side fin reaches x 38, well inside the
    // body's left edge near 22.
    c.Draw(fins, Soft(Palette::Lighter(base, -0.15f), 80, 115, 5));
    c.Draw(body, Soft(base, 26, 150, 6));
    // Soft scales: a few lighter arcs on the belly.
    for (int k = 0; k < 3; ++k)
      c.Fill(Shape::Arc({65, 112.0f + k * 14}, 20, 20, 140, 4), Paint(Palette::WithAlpha(Palette::White, 0.45f)));
    c.Fill(Shape::Ellipse({50, 50}, {12, 20}), Paint(Palette::WithAlpha(Palette::White, 0.5f)));
    Eye(c, {48, 62}, 13, {0.2f, -0.5f});
    Eye(c, {82, 62}, 13, {-0.2f, -0.5f});
    Cheek(c, {40, 84}, {9, 6});
    Cheek(c, {90, 84}, {9, 6});
    c.Fill(Shape::Ellipse({65, 88}, {9, 8}), Paint(Palette::Ink));  // a little "o" of delight
    c.Fill(Shape::Ellipse({65, 91}, {5, 4}), Paint(Palette::Rose));
    return Finish(c, "fish-" + std::to_string(i));
  });
}

PicturePtr FishTail(int colour) {
  static PicturePtr pictures[4];
  const int i = ((colour % 4) + 4) % 4;
  return Once(pictures[i], [i] {
    PictureCanvas c(110, 80);
    Shape tail = Shape::Ellipse({34, 46}, {26, 18}).SmoothUnion(Shape::Ellipse({76, 46}, {26, 18}), 12)
                     .SmoothUnion(Shape::Circle({55, 20}, 12), 14);
    c.Draw(tail, Soft(Palette::Lighter(kFishColours[i], -0.1f), 10, 70, 5));
    // The pivot lies 12 pixels below the top (0.15 of 80), inside the small stem circle, so the
    // tail wags from where it joins the fish.
    return Finish(c, "fish-tail-" + std::to_string(i), 100, {0.5f, 0.85f});
  });
}

PicturePtr Worm() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(150, 190);
    // A plump worm standing on its tail: a thick wavy stroke with a round head.
    const std::vector<Vector2> spine = {{50, 170}, {92, 160}, {100, 130}, {78, 104}, {70, 80}, {76, 58}};
    Shape body = Shape::Polyline(spine, 42).SmoothUnion(Shape::Circle({76, 52}, 34), 14);
    c.Draw(body, Soft(Palette::Pink, 20, 180, 6, true));
    // Rings along the body.
    for (Vector2 p : {Vector2{66, 160}, Vector2{96, 140}, Vector2{86, 112}})
      c.Fill(Shape::Arc(p, 16, 200, 140, 4), Paint(Palette::WithAlpha(Palette::Rose, 0.7f)));
    c.Fill(Shape::Ellipse({64, 34}, {14, 8}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    Eye(c, {62, 50}, 13);
    Eye(c, {92, 50}, 13);
    Cheek(c, {52, 70}, {8, 5});
    Cheek(c, {102, 70}, {8, 5});
    c.Fill(Shape::Arc({77, 66}, 9, 20, 140, 4), Paint(Palette::Ink));
    // 0.1 of 190 is 19 pixels from the bottom, level with the tail end of the spine, so the rig's
    // squash presses the worm down onto its spot instead of towards its middle.
    return Finish(c, "worm", 100, {0.5f, 0.1f});
  });
}

PicturePtr ToyHammer() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 170);
    // The handle starts at y 55 and the head ends at 68; drawn first, its top 13 pixels disappear
    // under the head.
    c.Draw(Shape::RoundedRect({60, 110}, {18, 110}, 9), Soft(Palette::Gold, 60, 165, 5));
    // The squeaky head: a fat red barrel with yellow caps.
    Shape head = Shape::RoundedRect({60, 40}, {104, 56}, 26);
    c.Draw(head, Soft(Palette::Red, 14, 68, 6, true));
    c.Draw(Shape::RoundedRect({14, 40}, {14, 50}, 7), Soft(Palette::Yellow, 16, 64, 4));
    c.Draw(Shape::RoundedRect({106, 40}, {14, 50}, 7), Soft(Palette::Yellow, 16, 64, 4));
    c.Fill(Shape::Ellipse({50, 26}, {26, 7}), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
    return Finish(c, "toy-hammer", 100, {0.5f, 0.05f});
  });
}

PicturePtr Ball() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(100, 100);
    const Vector2 at{50, 50};
    const Color stripes[] = {Palette::Red, Palette::White, Palette::Yellow, Palette::White, Palette::Sky, Palette::White};
    for (int k = 0; k < 6; ++k)
      c.Fill(Shape::Pie(at, 43, -90.0f + 60 * k, 60), Paint::Radial({40, 36}, 60, Palette::Lighter(stripes[k], 0.3f), stripes[k]));
    c.Draw(Shape::Circle(at, 11), {.fill = Paint(Palette::Orange), .outline = Palette::Ink, .outlineWidth = 3, .shadow = {}});
    c.Stroke(Shape::Circle(at, 43), 6, Paint(Palette::Ink));
    c.Fill(Shape::Ellipse({34, 28}, {12, 7}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    return Finish(c, "beach-ball");
  });
}

PicturePtr NightSky() {
  static PicturePtr picture;
  return Once(picture, [] {
    constexpr float kPpu = 60;
    // The two 60s repeat kPpu, and the coordinates below are pixels of this 1080 x 600 canvas.
    // Changing kPpu alone would change the sky's size in the world.
    PictureCanvas c(18 * 60, 10 * 60);
    c.Fill(Shape::RoundedRect({540, 300}, {1080, 600}, 0),
           Paint::Linear({0, 0}, {0, 600}, Color::FromBytes(40, 36, 110), Color::FromBytes(110, 70, 160)));
    // Soft round hills of cloud at the bottom.
    for (int k = 0; k < 7; ++k)
      c.Fill(Shape::Circle({80.0f + k * 160, 600 + 20.0f * (k % 2)}, 110), Paint(Palette::WithAlpha(Palette::Lilac, 0.35f)));
    // Stars: little round four-point twinkles, a few bigger.
    const Vector2 stars[] = {{90, 80},  {230, 170}, {340, 60},  {470, 140}, {620, 50},  {700, 190}, {820, 90},
                             {950, 60}, {1010, 200}, {160, 290}, {400, 260}, {880, 300}, {560, 240}, {40, 200}};
    for (size_t k = 0; k < std::size(stars); ++k) {
      const float r = k % 3 == 0 ? 14 : 8;
      c.Fill(Shape::Star(stars[k], 4, r, r * 0.4f), Paint(Palette::Lighter(Palette::Yellow, 0.4f)));
    }
    // A smiling crescent moon, up on the left.
    Shape moon = Shape::Circle({180, 130}, 62).Subtract(Shape::Circle({215, 110}, 54));
    c.Draw(moon, {.fill = Paint::Linear({0, 70}, {0, 190}, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold),
                  .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    c.Fill(Shape::Circle({142, 118}, 5), Paint(Palette::Ink));
    c.Fill(Shape::Arc({150, 140}, 12, 30, 120, 4), Paint(Palette::Ink));
    c.Fill(Shape::Ellipse({134, 144}, {8, 5}), Paint(Palette::Cheek));
    return Finish(c, "night-sky", kPpu);
  });
}

PicturePtr Rocket(int colour) {
  static PicturePtr pictures[3];
  const int i = ((colour % 3) + 3) % 3;
  return Once(pictures[i], [i] {
    PictureCanvas c(150, 80);
    const Color base = kRocketColours[i];
    Shape fins = Shape::Polygon({{30, 40}, {6, 8}, {26, 10}, {50, 40}}).Grown(5).Union(
        Shape::Polygon({{30, 40}, {6, 72}, {26, 70}, {50, 40}}).Grown(5));
    c.Draw(fins, Soft(Palette::Yellow, 6, 74, 5));
    Shape body = Shape::RoundedRect({72, 40}, {96, 40}, 20).SmoothUnion(Shape::Circle({116, 40}, 20), 10);
    c.Draw(body, Soft(base, 20, 60, 6, true));
    c.Draw(Shape::Circle({82, 40}, 10), {.fill = Paint(Palette::Lighter(Palette::Sky, 0.4f)), .outline = Palette::Ink,
                                         .outlineWidth = 4, .shadow = {}});
    c.Fill(Shape::RoundedRect({52, 40}, {8, 36}, 4), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    c.Fill(Shape::Ellipse({90, 27}, {22, 4}), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
    // At x 45 of 150, on the axis, the pivot sits towards the tail, so the rocket turns about its
    // rear.
    return Finish(c, "rocket-" + std::to_string(i), 100, {0.3f, 0.5f});
  });
}

PicturePtr Smoke() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // Joined before filling because the grey is partly see-through: three separate fills would
    // show patches where the circles overlap.
    Shape puff = Shape::UnionOf({Shape::Circle({32, 36}, 18), Shape::Circle({22, 28}, 12), Shape::Circle({42, 26}, 13)});
    c.Fill(puff, Paint::Radial({28, 26}, 30, Palette::White, Palette::WithAlpha(Palette::Grey, 0.8f)));
    return Finish(c, "rocket-smoke");
  });
}

PicturePtr Spark() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(48, 48);
    // The fade reaches zero alpha at 22, the circle's own radius, so the glow has no visible edge.
    c.Fill(Shape::Circle({24, 24}, 22), Paint::Radial({24, 24}, 22, Palette::White, Palette::WithAlpha(Palette::White, 0)));
    c.Fill(Shape::Star({24, 24}, 4, 20, 5), Paint(Palette::White));
    return Finish(c, "spark");
  });
}

PicturePtr HeartBalloon() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The knot is at y 312 from the top, while the pivot counts from the bottom: 1 - 312 / 470 is
    // about 0.336. A new canvas height must be put into the pivot as well.
    PictureCanvas c(340, 470);
    // The string first, curling down from the knot.
    c.Fill(Shape::Polyline({{170, 322}, {150, 360}, {186, 392}, {156, 430}, {176, 462}}, 5), Paint(Palette::Ink));
    c.Draw(Shape::Polygon({{170, 300}, {152, 326}, {188, 326}}).Grown(3), Soft(Palette::Rose, 300, 326, 4));
    Shape heart = Shape::Heart({170, 160}, 300);
    c.Draw(heart, {.fill = Paint::Radial({120, 90}, 260, Palette::Lighter(Palette::Pink, 0.45f), Palette::Rose),
                   .outline = Palette::Ink, .outlineWidth = 8, .shadow = Shadow{{0, 8}, 14, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
    c.Fill(Shape::Ellipse({102, 84}, {34, 20}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    c.Fill(Shape::Circle({138, 66}, 8), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    // A happy face: closed smiling eyes, blush, a wide smile.
    c.Fill(Shape::Arc({126, 156}, 16, 200, 140, 7), Paint(Palette::Ink));
    // With y downwards, a sweep of 140 from 200 degrees is an arch bowed up, as in these closed
    // eyes; from 20 degrees it bows down, as in the smile.
    c.Fill(Shape::Arc({214, 156}, 16, 200, 140, 7), Paint(Palette::Ink));
    Cheek(c, {104, 190}, {18, 11});
    Cheek(c, {236, 190}, {18, 11});
    c.Fill(Shape::Arc({170, 180}, 32, 20, 140, 8), Paint(Palette::Ink));
    // Pivot at the knot: it grows out of it.
    return Finish(c, "heart-balloon", 100, {0.5f, 1 - 312.0f / 470});
  });
}

PicturePtr BatBody() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(130, 130);
    Shape ears = Shape::Circle({40, 28}, 16).Union(Shape::Circle({90, 28}, 16));
    c.Draw(ears, Soft(Palette::Violet, 12, 44, 5));
    c.Draw(Shape::Circle({65, 70}, 46), Soft(Palette::Violet, 24, 116, 6, true));
    c.Fill(Shape::Ellipse({65, 90}, {26, 18}), Paint(Palette::WithAlpha(Palette::Lilac, 0.8f)));  // the belly
    c.Fill(Shape::Ellipse({48, 40}, {14, 8}), Paint(Palette::WithAlpha(Palette::White, 0.5f)));
    // A zero look replaces the default upward one: the pupils sit in the middle and the bat stares
    // straight ahead.
    Eye(c, {50, 62}, 14, {0, 0});
    Eye(c, {80, 62}, 14, {0, 0});
    Cheek(c, {36, 82}, {8, 5});
    Cheek(c, {94, 82}, {8, 5});
    c.Fill(Shape::Arc({65, 80}, 10, 20, 140, 4), Paint(Palette::Ink));
    return Finish(c, "bat-body");
  });
}

PicturePtr BatWing() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 90);
    // A scalloped wing: an ellipse with three round bites off its lower edge; its root on the right.
    Shape wing = Shape::Ellipse({64, 40}, {54, 30});
    // Each bite is a circle of radius 17 around y 78, so it reaches up to 61; near the middle of
    // the wing, where the edge is at 70, that cuts about 9 pixels deep.
    for (float x : {30.0f, 62.0f, 94.0f}) wing = wing.Subtract(Shape::Circle({x, 78}, 17));
    c.Draw(wing, Soft(Palette::Lighter(Palette::Violet, -0.1f), 10, 70, 5));
    c.Fill(Shape::Curve({110, 36}, {70, 28}, {30, 52}, 3), Paint(Palette::WithAlpha(Palette::Ink, 0.5f)));
    return Finish(c, "bat-wing", 100, {0.92f, 0.55f});
  });
}
}  // namespace ShampooShowArt
