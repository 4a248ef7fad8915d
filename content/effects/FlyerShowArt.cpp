/*
 * Paints the parts of a plane, two birds, a rocket and a space scene as separate pictures, which
 * other code can place, turn and swap. A function passes a static slot and a painting lambda to
 * Once; the lambda fills a PictureCanvas from back to front and Finish names the result. Pictures
 * with variants keep one slot for each and choose it by a flag or a wrapped number. Moving parts
 * carry a pivot at the point they turn about, given as a fraction of the canvas with y counted
 * from the bottom, so resizing a canvas means working its pivot out again.
 */
#include "content/effects/FlyerShowArt.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/effects/ShowPaint.h"
#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace FlyerShowArt {
namespace {
using Kit::Once;
using ShowPaint::Bright;
using ShowPaint::CloudShape;
using ShowPaint::FillCanvas;
using ShowPaint::Finish;
using ShowPaint::Glint;
}  // namespace

PicturePtr Sky() {
  static PicturePtr picture;
  return Once(picture, [] {
    // 64 pixels a unit: 20 x 11.25 units, enough for the widest screens.
    constexpr int W = 1280, H = 720;
    PictureCanvas c(W, H);
    // The middle stop falls at 0.7 x 720 = 504, so most of the height is blue and the mint stays
    // near the horizon.
    FillCanvas(c, Paint::Linear({0, 0}, {0, H}, {{0, Palette::Sky}, {0.7f, Palette::Lighter(Palette::Sky, 0.55f)}, {1, Palette::Lighter(Palette::Mint, 0.5f)}}));
    // A big soft sun glow in a corner and a few far clouds.
    c.Fill(Shape::Circle({1080, 110}, 200), Paint::Radial({1080, 110}, 200, Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.6f), 0.7f),
                                                           Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.6f), 0)));
    KitRandom random(41);
    for (int k = 0; k < 7; ++k) {
      // Centres advance by 180 with a shift of up to 40 either way, so neighbours stay at least
      // 100 apart sideways. Heights are free over most of the sky.
      const Vector2 at{80.0f + k * 180 + random.Range(-40.0f, 40.0f), random.Range(90.0f, 620.0f)};
      const float size = random.Range(70.0f, 120.0f);
      // The clouds are a little over half opaque and come after the sun's glow, so one drifting
      // over it veils the glow without hiding it.
      c.Fill(CloudShape(at, size), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
    }
    return Finish(c, "plane-sky", 64);
  });
}

PicturePtr Cloud() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 180);
    const Shape cloud = CloudShape({150, 95}, 120);
    // The outline is ink at 35 percent, much fainter than the solid ink around the plane's parts,
    // which lets the cloud sit behind them as something soft.
    c.Draw(cloud, {.fill = Paint::Linear({0, 20}, {0, 170}, Palette::White, Palette::Lighter(Palette::Sky, 0.7f)),
                   .outline = Palette::WithAlpha(Palette::Ink, 0.35f), .outlineWidth = 5, .shadow = {}});
    c.Fill(Shape::Ellipse({120, 60}, {40, 14}), Glint(0.8f));
    return Finish(c, "plane-cloud");
  });
}

PicturePtr Wing() {
  static PicturePtr picture;
  return Once(picture, [] {
    // One long wing behind the tub, its rounded tips out on both sides, with red and white roundels.
    PictureCanvas c(1300, 220);
    // The corner radius of 60 is half the height of 120, which makes the tips full half circles,
    // at x 20 and 1280.
    const Shape wing = Shape::RoundedRect({650, 110}, {1260, 120}, 60);
    c.Draw(wing, Bright(Palette::Blue, 50, 170, 8, true));
    c.Fill(Shape::RoundedRect({650, 78}, {1180, 18}, 9), Glint(0.45f));
    // Both roundels lie 510 pixels from the middle at x 650. Their discs go from large to small,
    // radius 38, 24 and 10, because each must leave a ring of the one below it showing.
    for (float x : {140.0f, 1160.0f}) {
      c.Draw(Shape::Circle({x, 112}, 38), {.fill = Paint(Palette::White), .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
      c.Fill(Shape::Circle({x, 112}, 24), Paint(Palette::Red));
      c.Fill(Shape::Circle({x, 112}, 10), Paint(Palette::White));
    }
    // Little rivets along the edge.
    for (int k = 0; k < 16; ++k) c.Fill(Shape::Circle({260.0f + k * 52, 148}, 4), Paint(Palette::WithAlpha(Palette::Ink, 0.35f)));
    return Finish(c, "plane-wing");
  });
}

PicturePtr Tail() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A round fin with a stripe, and the little tailplane at its foot.
    PictureCanvas c(300, 320);
    Shape fin = Shape::Polygon({{70, 290}, {250, 290}, {200, 40}, {120, 60}}).Grown(0).SmoothUnion(Shape::Circle({160, 70}, 52), 30);
    // Trims the blended fin to a rounded box, so the bulge added by the smooth union cannot leave
    // the canvas.
    fin = fin.Intersect(Shape::RoundedRect({160, 160}, {280, 300}, 40));
    c.Draw(fin, Bright(Palette::Blue, 20, 300, 8, true));
    // The stripe is wider than the fin needs and is cut to the fin shrunk by 6, so its ends follow
    // the slanted sides and leave the outline whole.
    c.Fill(Shape::RoundedRect({165, 170}, {200, 34}, 17).Intersect(fin.Grown(-6)), Paint(Palette::Red));
    c.Fill(Shape::Ellipse({140, 90}, {22, 40}), Glint(0.45f));
    // Painted last, so that the tailplane covers the flat foot of the fin.
    c.Draw(Shape::RoundedRect({150, 282}, {270, 44}, 22), Bright(Palette::Lighter(Palette::Blue, 0.2f), 260, 304, 7));
    return Finish(c, "plane-tail", 100, {0.5f, 0.9f});
  });
}

PicturePtr Nose() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The engine's round cowling pointing right, with its red hub where the propeller turns.
    PictureCanvas c(300, 260);
    // The oval alone would reach x 250. The box ends at x 230 and cuts the front off flat, which
    // is where the hub sits.
    const Shape cowl = Shape::Ellipse({130, 130}, {120, 100}).Intersect(Shape::RoundedRect({110, 130}, {240, 240}, 30));
    c.Draw(cowl, Bright(Palette::Red, 30, 230, 8, true));
    // Three dark slots at x 70, 104 and 138, painted before the hub so that it stays on top.
    for (int k = 0; k < 3; ++k) c.Fill(Shape::RoundedRect({70.0f + k * 34, 150}, {12, 90}, 6), Paint(Palette::WithAlpha(Palette::Ink, 0.3f)));
    c.Fill(Shape::Ellipse({110, 80}, {60, 18}), Glint(0.5f));
    c.Draw(Shape::Circle({240, 130}, 34), Bright(Palette::Gold, 96, 164, 7));
    c.Fill(Shape::Circle({232, 120}, 10), Glint(0.8f));
    // The pivot is the hub's centre: 0.8 x 300 = 240 and 0.5 x 260 = 130. Move one and the other
    // has to follow, or the propeller will no longer meet the hub.
    return Finish(c, "plane-nose", 100, {0.8f, 0.5f});
  });
}

PicturePtr Blade() {
  static PicturePtr picture;
  return Once(picture, [] {
    // One blade, standing up from the hub at the bottom of the picture.
    PictureCanvas c(80, 240);
    // The blade fills y 10 to 230, the same two numbers given to Bright for its shading.
    c.Draw(Shape::Ellipse({40, 120}, {26, 110}), Bright(Palette::Brown, 10, 230, 6));
    c.Fill(Shape::Ellipse({40, 26}, {20, 16}), Paint(Palette::Red));
    c.Fill(Shape::Ellipse({32, 110}, {6, 60}), Glint(0.4f));
    return Finish(c, "plane-blade", 100, {0.5f, 1.0f});
  });
}

PicturePtr PropellerBlur() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The spinning propeller seen edge-on: a soft pale oval.
    PictureCanvas c(120, 480);
    // The gradient is round while the oval is narrow: at the tips it has nearly run out, but at
    // the sides, 44 of 230 pixels from the middle, it has gone less than a fifth of the way. The
    // disc therefore fades along its length and hardly across it.
    c.Fill(Shape::Ellipse({60, 240}, {44, 228}), Paint::Radial({60, 240}, 230, Palette::WithAlpha(Palette::White, 0.65f),
                                                               Palette::WithAlpha(Palette::Lighter(Palette::Sky, 0.4f), 0.15f)));
    // A thin, faint rim keeps the pale oval readable against a pale sky.
    c.Stroke(Shape::Ellipse({60, 240}, {44, 228}), 4, Paint(Palette::WithAlpha(Palette::Ink, 0.25f)));
    return Finish(c, "plane-blur");
  });
}

PicturePtr Spark() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The points reach 30 from a middle at 32, so they end 2 pixels short of the canvas edge.
    c.Fill(Shape::Star({32, 32}, 4, 30, 9), Paint::Radial({32, 32}, 30, Palette::Lighter(Palette::Yellow, 0.6f), Palette::Orange));
    return Finish(c, "plane-spark");
  });
}

PicturePtr Smoke() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(96, 96);
    // The three circles are joined into one shape before filling. The fill is partly see-through
    // towards its edge, and circles filled one by one would show darker patches where they
    // overlap.
    const Shape puff = Shape::UnionOf({Shape::Circle({48, 54}, 28), Shape::Circle({30, 44}, 20), Shape::Circle({66, 42}, 22)});
    c.Fill(puff, Paint::Radial({40, 38}, 50, Palette::Lighter(Palette::Grey, 0.3f), Palette::WithAlpha(Palette::Grey, 0.85f)));
    c.Fill(Shape::Circle({38, 36}, 8), Glint(0.5f));
    return Finish(c, "plane-smoke");
  });
}

PicturePtr BirdBody(bool green) {
  static PicturePtr pictures[2];
  // Slot 0 holds the green bird and slot 1 the pink one. The flag is captured by value, so the
  // lambda does not depend on the caller's variable.
  return Once(pictures[green ? 0 : 1], [green] {
    const Color body = green ? Palette::Green : Palette::Pink;
    PictureCanvas c(240, 200);
    // A round bird looking right: body, a tuft, a tail, a big eye and an orange beak.
    Shape shape = Shape::Circle({110, 110}, 70)
                      .SmoothUnion(Shape::Ellipse({38, 120}, {34, 20}), 16)
                      .SmoothUnion(Shape::Ellipse({120, 36}, {10, 22}), 10);
    // Body, tail and tuft are already blended into one shape, so a single Draw puts one outline
    // around them with no lines at the joints. The wing is not included: BirdWing paints it apart
    // so that it can flap.
    c.Draw(shape, Bright(body, 30, 180, 7, true));
    c.Fill(Shape::Ellipse({120, 140}, {44, 30}), Paint(Palette::Lighter(body, 0.6f)));
    // The beak starts at x 168, inside the body that ends at x 180, so no gap opens between them.
    c.Draw(Shape::Polygon({{168, 96}, {222, 112}, {168, 130}}).Grown(4), {.fill = Paint(Palette::Orange), .outline = Palette::Ink,
                                                                         .outlineWidth = 5, .shadow = {}});
    c.Draw(Shape::Circle({146, 90}, 22), {.fill = Paint(Palette::White), .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    // The pupil sits 6 pixels right of the eye's centre, which turns the bird's gaze the way it
    // flies.
    c.Fill(Shape::Circle({152, 92}, 12), Paint(Palette::Ink));
    c.Fill(Shape::Circle({156, 87}, 4.5f), Paint(Palette::White));
    c.Fill(Shape::Ellipse({140, 124}, {12, 7}), Paint(Palette::Cheek));
    c.Fill(Shape::Ellipse({92, 64}, {22, 10}), Glint(0.55f));
    return Finish(c, green ? "bird-green" : "bird-pink");
  });
}

PicturePtr BirdWing(bool green) {
  static PicturePtr pictures[2];
  return Once(pictures[green ? 0 : 1], [green] {
    // The wing takes another shade than the body, or it would be lost in front of it.
    const Color body = green ? Palette::Lighter(Palette::Green, -0.1f) : Palette::Rose;
    // A rounded wing whose root is at the picture's right edge (it flaps about there).
    PictureCanvas c(160, 110);
    const Shape wing = Shape::Ellipse({88, 55}, {66, 36}).SmoothUnion(Shape::Ellipse({40, 40}, {30, 16}), 12);
    c.Draw(wing, Bright(body, 16, 96, 6));
    // Three feather marks, each the upper part of a circle, from 200 degrees on for 120. Angles
    // run clockwise from the right, with 270 at the top.
    for (int k = 0; k < 3; ++k) c.Fill(Shape::Arc({40.0f + k * 26, 70}, 18, 200, 120, 5), Paint(Palette::WithAlpha(Palette::Ink, 0.35f)));
    // The pivot is at x 0.85 x 160 = 136, while the wing reaches x 154. Those 18 pixels past the
    // pivot stay over the body as the wing swings, so its root does not come loose.
    return Finish(c, green ? "bird-wing-green" : "bird-wing-pink", 100, {0.85f, 0.5f});
  });
}

PicturePtr Feather(bool green) {
  static PicturePtr pictures[2];
  return Once(pictures[green ? 0 : 1], [green] {
    PictureCanvas c(60, 100);
    c.Draw(Shape::Ellipse({30, 46}, {18, 40}), Bright(green ? Palette::Green : Palette::Pink, 6, 90, 4));
    // The quill runs to y 96, 10 pixels past the end of the vane at 86, and so forms the bare
    // stem.
    c.Fill(Shape::Line({30, 20}, {30, 96}, 3), Paint(Palette::WithAlpha(Palette::Ink, 0.5f)));
    return Finish(c, green ? "feather-green" : "feather-pink");
  });
}

PicturePtr Booster() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A round-ended white booster with a red cone on top, a porthole and a band; standing up.
    PictureCanvas c(180, 460);
    const Shape body = Shape::RoundedRect({90, 270}, {120, 320}, 50);
    // The gradient runs sideways across the body's width, x 30 to 150, which makes the flat shape
    // look like a round tube.
    c.Draw(body, {.fill = Paint::Linear({30, 0}, {150, 0}, Palette::White, Palette::Lighter(Palette::Lilac, 0.35f)),
                  .outline = Palette::Ink, .outlineWidth = 7, .shadow = Shadow{}});
    const Shape cone = Shape::Polygon({{30, 140}, {150, 140}, {90, 20}}).SmoothUnion(Shape::Circle({90, 54}, 26), 20);
    // The collar, y 125 to 155, is united with the cone before drawing, so the two share one
    // outline and hide the top of the body.
    c.Draw(cone.Union(Shape::RoundedRect({90, 140}, {120, 30}, 14)), Bright(Palette::Red, 20, 160, 7));
    // A square-cornered band as wide as the body, clipped 4 pixels inside it to spare the outline.
    c.Fill(Shape::RoundedRect({90, 330}, {120, 26}, 0).Intersect(body.Grown(-4)), Paint(Palette::Red));
    c.Draw(Shape::Circle({90, 230}, 28), {.fill = Paint::Radial({82, 222}, 30, Palette::Lighter(Palette::Sky, 0.5f), Palette::Blue),
                                           .outline = Palette::Ink, .outlineWidth = 6, .shadow = {}});
    c.Fill(Shape::Circle({82, 222}, 8), Glint(0.8f));
    // The long highlight comes after the red band, so the shine runs over it without a break.
    c.Fill(Shape::RoundedRect({52, 280}, {14, 200}, 7), Glint(0.7f));
    // The nozzle at the foot.
    c.Draw(Shape::Polygon({{60, 420}, {120, 420}, {134, 452}, {46, 452}}).Grown(3), Bright(Palette::Grey, 418, 452, 6));
    // The pivot is the middle of the canvas, (90, 230), which is also the porthole's centre, so a
    // tilting booster turns about its porthole.
    return Finish(c, "rocket-booster", 100, {0.5f, 0.5f});
  });
}

PicturePtr Fin() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 200);
    // The straight side at x 30 is the one that meets the rocket. Growing by 6 rounds the corners
    // and moves that side out to x 24.
    const Shape fin = Shape::Polygon({{30, 20}, {170, 150}, {170, 185}, {30, 185}}).Grown(6);
    c.Draw(fin, Bright(Palette::Red, 20, 190, 7, true));
    c.Fill(Shape::Line({50, 60}, {130, 140}, 10), Glint(0.4f));
    // 0.15 x 200 = 30, so the pivot lies 6 pixels inside the fin's straight side and the fin
    // overlaps whatever it is placed against.
    return Finish(c, "rocket-fin", 100, {0.15f, 0.5f});
  });
}

PicturePtr Flame(bool big) {
  // Both sizes share one canvas and one pivot, so swapping them makes the fire flicker without
  // moving its root.
  static PicturePtr pictures[2];
  return Once(pictures[big ? 0 : 1], [big] {
    // A teardrop of fire hanging down: yellow heart, orange body, a red rim.
    PictureCanvas c(260, 420);
    // Length of the tail below y 40. The big flame ends at 40 + 380 = 420, exactly the canvas
    // height, so a longer one would be cut off; the small one ends at 290.
    const float length = big ? 380 : 250;
    const Shape outer = Shape::Circle({130, 90}, 100).SmoothUnion(Shape::Ellipse({130, 40 + length * 0.5f}, {60, length * 0.5f}), 60);
    // The gradient ends at the tip whatever the length, so both flames run through the same
    // colours.
    c.Fill(outer, Paint::Linear({0, 0}, {0, 40 + length}, Palette::WithAlpha(Palette::Orange, 0.95f), Palette::WithAlpha(Palette::Red, 0.7f)));
    // The same build as the outer flame with a tail 0.7 as long: it ends at y 306 in the big flame
    // and 215 in the small one, leaving the tip to the orange and red.
    const Shape inner = Shape::Circle({130, 90}, 62).SmoothUnion(Shape::Ellipse({130, 40 + length * 0.35f}, {34, length * 0.35f}), 40);
    c.Fill(inner, Paint::Linear({0, 20}, {0, 40 + length * 0.7f}, Palette::Lighter(Palette::Yellow, 0.6f), Palette::Yellow));
    c.Fill(Shape::Ellipse({130, 80}, {30, 24}), Glint(0.8f));
    // The pivot lies 0.08 x 420, about 34 pixels, below the top edge, inside the round head, so
    // the flame's root can tuck under a nozzle.
    return Finish(c, big ? "rocket-flame-big" : "rocket-flame", 100, {0.5f, 0.92f});
  });
}

PicturePtr Space() {
  static PicturePtr picture;
  return Once(picture, [] {
    // 64 pixels a unit: 20 x 11.25 units. A deep violet sky (never black), soft stars and a moon.
    constexpr int W = 1280, H = 720;
    PictureCanvas c(W, H);
    FillCanvas(c, Paint::Linear({0, 0}, {0, H}, Color::FromBytes(52, 40, 110), Color::FromBytes(110, 70, 160)));
    KitRandom random(61);
    // Small dots are scattered over the full canvas, so some may be cut by its edge, which does
    // not show at a radius of 4 or less.
    for (int k = 0; k < 120; ++k) {
      const Vector2 at{random.Range(0.0f, static_cast<float>(W)), random.Range(0.0f, static_cast<float>(H))};
      const float r = random.Range(1.5f, 4.0f);
      c.Fill(Shape::Circle(at, r), Paint(Palette::WithAlpha(Palette::White, random.Range(0.4f, 0.9f))));
    }
    // The ten larger stars keep their centres 40 pixels from the edges; with points of at most 16,
    // none of them is cut.
    for (int k = 0; k < 10; ++k) {
      const Vector2 at{random.Range(40.0f, W - 40.0f), random.Range(40.0f, H - 40.0f)};
      c.Fill(Shape::Star(at, 4, random.Range(10.0f, 16.0f), 4), Paint(Palette::Lighter(Palette::Yellow, 0.5f)));
    }
    return Finish(c, "space", 64);
  });
}

PicturePtr Nebula() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The same size and scale as Space, so the two line up when one is laid over the other. There
    // is no FillCanvas here, since a filled background would hide the sky behind.
    constexpr int W = 1280, H = 720;
    PictureCanvas c(W, H);
    // Soft pink and blue clouds of far-away stars, drawn over the deep sky.
    const struct {
      Vector2 at;
      float r;
      Color colour;
    } clouds[] = {{{260, 200}, 260, Palette::Pink}, {{980, 520}, 300, Palette::Sky}, {{700, 120}, 180, Palette::Lilac},
                  {{120, 600}, 200, Palette::Violet}};
    // Each cloud's gradient has the radius of its circle and ends at zero opacity, so no rim
    // shows. Where clouds overlap, their colours mix.
    for (const auto& cloud : clouds)
      c.Fill(Shape::Circle(cloud.at, cloud.r), Paint::Radial(cloud.at, cloud.r, Palette::WithAlpha(cloud.colour, 0.35f),
                                                            Palette::WithAlpha(cloud.colour, 0)));
    return Finish(c, "nebula", 64);
  });
}

PicturePtr Planet(int kind) {
  static PicturePtr pictures[4];
  // Brings any number into 0..3, negative ones too: -3 % 4 is -3, plus 4 is 1. The result picks
  // the slot, the colour, the markings and the name.
  const int i = ((kind % 4) + 4) % 4;
  return Once(pictures[i], [i] {
    PictureCanvas c(260, 260);
    const Vector2 at{130, 130};
    const Color colours[] = {Palette::Orange, Palette::Mint, Palette::Rose, Palette::Lilac};
    const Color colour = colours[i];
    // The whole ring goes down before the planet, whose disc then covers the far side of it.
    if (i == 0) {  // a ringed planet
      c.Stroke(Shape::Ellipse(at, {120, 30}), 14, Paint(Palette::Lighter(Palette::Gold, 0.3f)));
    }
    // The fourth planet has a radius of 60 and the others 80. The gradient's middle is moved up
    // and to the left, so the light falls from there on all four.
    c.Draw(Shape::Circle(at, i == 3 ? 60 : 80), {.fill = Paint::Radial(at - Vector2{26, 26}, 110, Palette::Lighter(colour, 0.55f), colour),
                                                   .outline = Palette::Ink, .outlineWidth = 7, .shadow = {}});
    if (i == 0) {  // the ring's near half over the planet
      c.Stroke(Shape::Ellipse(at, {120, 30}).Intersect(Shape::RoundedRect({130, 190}, {260, 120})), 14, Paint(Palette::Lighter(Palette::Gold, 0.3f)));
    }
    if (i == 1) {  // craters
      for (Vector2 p : {Vector2{100, 110}, Vector2{160, 150}, Vector2{120, 170}})
        c.Fill(Shape::Circle(p, 14), Paint(Palette::WithAlpha(Palette::Lighter(Palette::Green, -0.1f), 0.5f)));
    }
    if (i == 2) {  // stripes
      // The stripes are 170 wide, more than the planet at any of these heights, so the clip circle
      // of radius 74 shapes their ends and keeps them 6 pixels inside the edge.
      for (float y : {100.0f, 140.0f, 175.0f})
        c.Fill(Shape::RoundedRect({130, y}, {170, 12}, 6).Intersect(Shape::Circle(at, 74)), Paint(Palette::WithAlpha(Palette::Red, 0.45f)));
    }
    // A sleepy friendly face, as everything in the bath has one.
    c.Fill(Shape::Arc({112, 128}, 10, 200, 140, 5), Paint(Palette::Ink));
    // From 200 degrees on for 140 is the top of a circle, which reads as a closed eyelid; the
    // mouth below uses 20 to 160, the bottom, and so smiles.
    c.Fill(Shape::Arc({148, 128}, 10, 200, 140, 5), Paint(Palette::Ink));
    c.Fill(Shape::Arc({130, 146}, 14, 20, 140, 5), Paint(Palette::Ink));
    c.Fill(Shape::Ellipse({104, 90}, {22, 12}), Glint(0.5f));
    return Finish(c, "planet-" + std::to_string(i));
  });
}

PicturePtr PinballTub() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The little tub that flies between the planets: a white bowl, a splash of pink on top.
    PictureCanvas c(140, 110);
    // The bowl is an oval cut off above y 40, and the flat oval united with it closes the cut with
    // a curved rim. Being one shape, they get one outline.
    c.Draw(Shape::Ellipse({70, 50}, {56, 40}).Intersect(Shape::RoundedRect({70, 75}, {140, 70})).Union(Shape::Ellipse({70, 42}, {58, 12})),
           {.fill = Paint::Linear({0, 30}, {0, 95}, Palette::White, Palette::Lighter(Palette::Lilac, 0.35f)), .outline = Palette::Ink,
            .outlineWidth = 6, .shadow = {}});
    // The pink head comes after the bowl and hangs over the rim, down to y 46.
    c.Draw(Shape::Circle({70, 26}, 20), Bright(Palette::Pink, 6, 46, 5));
    c.Fill(Shape::Circle({64, 24}, 3.5f), Paint(Palette::Ink));
    c.Fill(Shape::Circle({78, 24}, 3.5f), Paint(Palette::Ink));
    return Finish(c, "pinball-tub");
  });
}

PicturePtr Star() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(80, 80);
    // Growing the star by 3 rounds its points and fattens it a little, which gives the outline
    // softer corners to follow.
    c.Draw(Shape::Star({40, 42}, 5, 34, 15).Grown(3), {.fill = Paint::Radial({36, 34}, 40, Palette::Lighter(Palette::Yellow, 0.6f), Palette::Gold),
                                                      .outline = Palette::Ink, .outlineWidth = 4, .shadow = {}});
    return Finish(c, "space-star");
  });
}
}  // namespace FlyerShowArt
