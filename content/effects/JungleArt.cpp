/*
 * Paints the jungle's scenery and the separate body parts of a toucan and a snake from simple
 * geometric shapes. Each public function keeps a static picture and hands it to Once with a lambda
 * that does the drawing, so the work happens on the first call and later calls share the result.
 * The lambda paints on a canvas from back to front, with y running down, and Finish turns the
 * canvas into a named picture. Where a pair of fractions is passed to Finish, it marks the point
 * the part hangs or turns on, which the skeletons rely on.
 */
#include "content/effects/JungleArt.h"

#include <cmath>

#include "content/effects/ShowPaint.h"
#include "content/kit/MadeOnce.h"

namespace JungleArt {
namespace {
using namespace ShowPaint;
using Kit::Once;
constexpr Color kLeaf = Color::FromBytes(70, 178, 92);
constexpr Color kDeepLeaf = Color::FromBytes(46, 140, 88);
constexpr Color kTrunk = Color::FromBytes(140, 100, 70);
constexpr Color kFeather = Color::FromBytes(74, 62, 98);
constexpr Color kBeak = Color::FromBytes(255, 150, 50);
constexpr Color kSnake = Color::FromBytes(140, 214, 90);
constexpr Color kSnakeSpot = Color::FromBytes(255, 200, 70);

// A round leaf pointing along `angle` (degrees, 0 = right, y down) from `base`.
Shape Leaf(Vector2 base, float angle, float length, float width) {
  const float a = angle * 3.14159265f / 180;
  const Vector2 dir{std::cos(a), std::sin(a)};
  // The centre lies at 0.55 of the length and the half-axis is 0.5, so the blade spans 0.05 to
  // 1.05 of the length. With a length of 200 that is 10 to 210 pixels from the base.
  const Vector2 mid = base + dir * (length * 0.55f);
  Shape blade = Shape::Ellipse({0, 0}, {length * 0.5f, width * 0.5f})
                    .Transformed(PictureTransform::Translation(mid) * PictureTransform::Rotation(angle));
  // The small circle near the base is blended into the blade, so the leaf tapers to a stalk and
  // still has one outline.
  return blade.SmoothUnion(Shape::Circle(base + dir * (length * 0.1f), width * 0.15f), width * 0.2f);
}
// The shading range comes from the base and length alone, not from the angle, so leaves with the
// same base and length are shaded over the same heights whichever way they point.
void DrawLeaf(PictureCanvas& c, Vector2 base, float angle, float length, float width, Color colour) {
  c.Draw(Leaf(base, angle, length, width), Soft(colour, base.y - length, base.y + length * 0.3f, 5, 0.35f));
  const float a = angle * 3.14159265f / 180;
  const Vector2 dir{std::cos(a), std::sin(a)};
  // The rib runs from 0.15 to 0.85 of the length, which keeps both ends inside the blade.
  c.Fill(Shape::Line(base + dir * (length * 0.15f), base + dir * (length * 0.85f), 3.5f),
         Paint(Palette::WithAlpha(Palette::Lighter(colour, 0.5f), 0.8f)));
}
}  // namespace

PicturePtr Backdrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    // 48 pixels per unit: 18.5 x 10.4 units, the whole view.
    constexpr int W = 888, H = 500;
    PictureCanvas c(W, H);
    FillCanvas(c, Paint::Linear({0, 0}, {0, H}, Palette::Lighter(Palette::Lime, 0.55f), Palette::Lighter(Palette::Mint, 0.2f)));
    // Sun spots through the canopy.
    for (int k = 0; k < 7; ++k)
      c.Fill(Shape::Circle({60.0f + k * 130, 70.0f + 25 * (k % 3)}, 34.0f + 8 * (k % 2)),
             Paint(Palette::WithAlpha(Palette::Lighter(Palette::Yellow, 0.6f), 0.45f)));
    // Far trunks.
    for (int k = 0; k < 6; ++k) {
      const float x = 40.0f + k * 165;
      // The trunks are 520 high around y 250, so they overrun the 500 pixel canvas by 10 at both
      // ends. The canopy and the bushes are painted over them later.
      c.Draw(Shape::RoundedRect({x, 250}, {46, 520}, 20),
             Soft(Palette::Lighter(kTrunk, 0.35f), 0, H, 0, 0.2f));
    }
    // The canopy: a row of big round bushes along the top.
    Shape canopy = Shape::RoundedRect({W / 2.0f, 20}, {W + 80.0f, 70}, 30);
    // The circles are merged into one shape before drawing, so the outline follows the whole
    // canopy and not each circle. Their centres run from x 0 to 900, past the right edge at 888,
    // so no gap shows there.
    for (int k = 0; k < 10; ++k)
      canopy = canopy.SmoothUnion(Shape::Circle({k * 100.0f, 45.0f + 22 * (k % 2)}, 62.0f + 10 * (k % 3)), 20);
    c.Draw(canopy, Soft(kDeepLeaf, 0, 140, 6, 0.3f));
    // Vines hanging from it, curling at their ends.
    for (int k = 0; k < 5; ++k) {
      const float x = 120.0f + k * 170;
      const float end = 190.0f + 40 * (k % 3);
      c.Fill(Shape::Curve({x, 80}, {x + 30, end * 0.6f}, {x - 6, end}, 7), Paint(Palette::Lighter(kDeepLeaf, 0.15f)));
      // The curl has to begin where the vine ends. Its centre is at x + 8 and its radius is 14, so
      // its start at 180 degrees is x - 6, the end point of the curve above.
      c.Fill(Shape::Arc({x + 8, end}, 14, 180, 250, 7), Paint(Palette::Lighter(kDeepLeaf, 0.15f)));
      DrawLeaf(c, {x + 10, end * 0.55f}, -20, 36, 20, kLeaf);
    }
    // Round bushes along the ground.
    Shape bushes = Shape::RoundedRect({W / 2.0f, H - 30.0f}, {W + 80.0f, 90}, 30);
    // The same merging as for the canopy. The highest circle (k = 5) reaches up to 400 - 94 = 306,
    // which is about where the shading range of the bushes starts, at 310.
    for (int k = 0; k < 9; ++k)
      bushes = bushes.SmoothUnion(Shape::Circle({k * 110.0f + 20, H - 80.0f - 20 * (k % 2)}, 70.0f + 12 * (k % 3)), 24);
    c.Draw(bushes, Soft(kLeaf, H - 190.0f, H, 6, 0.35f));
    // Colours alternate and heights cycle through 390, 420 and 450, so the pattern repeats after
    // six flowers.
    for (int k = 0; k < 12; ++k)
      c.Fill(Shape::Circle({30.0f + k * 75, H - 110.0f + 30 * (k % 3)}, 7), Paint(k % 2 ? Palette::Pink : Palette::Yellow));
    // The 48 must match the scale that W and H were chosen for, or the backdrop no longer fits the
    // view.
    return Finish(c, "jungle-backdrop", 48);
  });
}

PicturePtr Leaves(int shape) {
  static PicturePtr pictures[2];
  // Keeping the lowest bit makes any number a valid index: 2 gives shape 0 and 3 gives shape 1.
  const int i = shape & 1;
  return Once(pictures[i], [i] {
    PictureCanvas c(320, 300);
    const Vector2 base{160, 290};
    // Each row holds the angle, length and width of a leaf. The angles are centred on -90,
    // straight up, where the longest leaf stands.
    const float fan[][3] = {{-160, 150, 70}, {-125, 190, 86}, {-90, 210, 96}, {-55, 190, 86}, {-20, 150, 70}};
    for (int k = 0; k < 5; ++k) {
      // Shape 1 starts one row later, which changes both the overlap and the colours. The upright
      // leaf is drawn third and light in shape 0, but second and dark in shape 1, and the fan is
      // also tilted by 6 degrees.
      const float* leaf = fan[(k + i) % 5];
      DrawLeaf(c, base, leaf[0] + (i ? 6.0f : 0.0f), leaf[1], leaf[2], k % 2 ? kDeepLeaf : kLeaf);
    }
    // The fractions count from the left and from the bottom: 0.5 of 320 is 160 and 0.03 of 300 is
    // 9 pixels up, so the point falls on the leaves' shared base at {160, 290}.
    return Finish(c, "jungle-leaves-" + std::to_string(i), 100, {0.5f, 0.03f});
  });
}

PicturePtr Branch() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(420, 120);
    c.Draw(Shape::Curve({10, 70}, {210, 40}, {410, 80}, 26), Soft(kTrunk, 40, 100, 6, 0.3f));
    DrawLeaf(c, {60, 60}, -120, 70, 36, kLeaf);
    DrawLeaf(c, {350, 66}, -50, 80, 40, kDeepLeaf);
    DrawLeaf(c, {380, 72}, 20, 60, 30, kLeaf);
    return Finish(c, "toucan-branch");
  });
}

PicturePtr ToucanBody() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(160, 190);
    const Shape body = Shape::Ellipse({80, 100}, {66, 82});
    c.Draw(body, Soft(kFeather, 20, 180, 7, 0.3f));
    // The chest sits right of the body's middle (92 against 80) because the bird faces right. The
    // head, beak and skeleton follow the same direction.
    c.Draw(Shape::Ellipse({92, 86}, {38, 52}), Soft(Palette::Cream, 40, 140, 0, 0.2f));
    c.Fill(Shape::Ellipse({94, 128}, {26, 14}), Paint(Palette::WithAlpha(Palette::Gold, 0.7f)));
    return Finish(c, "toucan-body");
  });
}

PicturePtr ToucanHead() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(150, 140);
    c.Draw(Shape::Circle({70, 72}, 58), Soft(kFeather, 14, 130, 7, 0.3f));
    c.Draw(Shape::Ellipse({96, 80}, {34, 40}), Soft(Palette::Cream, 40, 120, 0, 0.2f));
    // A big eye ringed in blue, looking ahead.
    c.Fill(Shape::Circle({96, 62}, 24), Paint(Palette::Sky));
    // The eye's radius of 18 on a disc of 24 leaves a blue ring 6 pixels wide.
    Eye(c, {96, 62}, 18, {0.5f, 0.1f});
    Cheek(c, {100, 96}, 11);
    return Finish(c, "toucan-head");
  });
}

PicturePtr ToucanBeakTop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(180, 90);
    // A big round banana of a beak, its root on the left.
    Shape beak = Shape::Ellipse({84, 50}, {78, 30}).SmoothUnion(Shape::Circle({160, 60}, 14), 12);
    // The rectangle covers y 70 to 90 and cuts the underside flat at y 70, so the two halves of
    // the beak can meet along a straight edge.
    beak = beak.Subtract(Shape::RoundedRect({90, 80}, {200, 20}, 0));
    c.Draw(beak, {.fill = Paint::Linear({0, 20}, {180, 20}, Palette::Yellow, kBeak), .outline = Palette::Ink,
                  .outlineWidth = 6, .shadow = {}});
    c.Fill(Shape::Circle({162, 58}, 10), Paint(Palette::Red));
    c.Fill(Shape::Ellipse({60, 36}, {30, 8}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    // The turning point is at the root, 9 pixels from the left and 27 from the bottom, a little
    // above the flat cut.
    return Finish(c, "toucan-beak-top", 100, {0.05f, 0.3f});
  });
}

PicturePtr ToucanBeakBottom() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(160, 60);
    // The rectangle reaches down to y 10 and flattens the top edge, the counterpart of the cut in
    // the upper half.
    Shape beak = Shape::Ellipse({74, 14}, {68, 26}).Subtract(Shape::RoundedRect({80, -10}, {200, 40}, 0));
    c.Draw(beak, {.fill = Paint::Linear({0, 0}, {160, 0}, Palette::Lighter(kBeak, 0.2f), Palette::Red), .outline = Palette::Ink,
                  .outlineWidth = 6, .shadow = {}});
    // This point is the hinge of the jaw: 8 pixels from the left and 12 from the top, just below
    // the flat edge. Moving it would make the jaw slide away from the upper half as it opens.
    return Finish(c, "toucan-beak-bottom", 100, {0.05f, 0.8f});
  });
}

PicturePtr ToucanWing() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 150);
    Shape wing = Shape::Ellipse({60, 70}, {44, 62}).SmoothUnion(Shape::Ellipse({50, 128}, {22, 18}), 16);
    c.Draw(wing, Soft(Palette::Lighter(kFeather, -0.05f), 10, 140, 6, 0.25f));
    for (int k = 0; k < 3; ++k)
      c.Fill(Shape::Arc({60, 60.0f + 24 * k}, 26, 30, 120, 4), Paint(Palette::WithAlpha(Palette::Lilac, 0.6f)));
    // The wing turns on its shoulder, 22.5 pixels below the top, so flapping swings the lower end.
    return Finish(c, "toucan-wing", 100, {0.5f, 0.85f});
  });
}

PicturePtr ToucanTail() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(90, 120);
    c.Draw(Shape::RoundedRect({45, 60}, {46, 100}, 22), Soft(kFeather, 10, 110, 6, 0.25f));
    c.Fill(Shape::RoundedRect({45, 100}, {30, 14}, 7), Paint(Palette::Red));
    // The tail hangs from near its top, which leaves the red tip at the free end.
    return Finish(c, "toucan-tail", 100, {0.5f, 0.9f});
  });
}

PicturePtr ToucanFeet() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(110, 40);
    for (float x : {34.0f, 76.0f})
      c.Draw(Shape::Ellipse({x, 20}, {18, 11}), Flat(Palette::Lighter(Palette::Sky, 0.2f), 5));
    return Finish(c, "toucan-feet");
  });
}

PicturePtr SnakeCoils() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 200);
    const Style skin = Soft(kSnake, 20, 190, 7, 0.4f);
    // The coils go from the lowest and widest to the highest and narrowest, so each one overlaps
    // the one beneath it.
    c.Draw(Shape::Ellipse({150, 150}, {130, 42}), skin);
    c.Draw(Shape::Ellipse({150, 104}, {100, 36}), skin);
    c.Draw(Shape::Ellipse({150, 64}, {68, 30}), skin);
    // Spots 3 to 6 are raised by 46 to land on the middle coil. Spot 3 is at 150 + 10 - 46 = 114,
    // near that coil's centre at 104, while the others stay on the bottom coil.
    for (int k = 0; k < 9; ++k)
      c.Fill(Shape::Circle({50.0f + k * 25, 150.0f + 10 * (k % 2) - (k > 2 && k < 7 ? 46 : 0)}, 8),
             Paint(Palette::WithAlpha(kSnakeSpot, 0.9f)));
    c.Fill(Shape::Ellipse({110, 140}, {50, 8}), Paint(Palette::WithAlpha(Palette::White, 0.4f)));
    // The point lies near the floor, so squashing the coils keeps them on the ground.
    return Finish(c, "snake-coils", 100, {0.5f, 0.1f});
  });
}

PicturePtr SnakeNeck() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(90, 150);
    c.Draw(Shape::RoundedRect({45, 75}, {60, 140}, 30), Soft(kSnake, 5, 145, 7, 0.4f));
    c.Fill(Shape::RoundedRect({52, 75}, {22, 120}, 11), Paint(Palette::Lighter(Palette::Yellow, 0.5f)));
    return Finish(c, "snake-neck", 100, {0.5f, 0.1f});
  });
}

PicturePtr SnakeHead() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 160);
    c.Draw(Shape::Ellipse({100, 90}, {88, 62}), Soft(kSnake, 28, 150, 7, 0.45f));
    // Eyes on top of the head, big and a bit cross-eyed: silly, not scary.
    Eye(c, {66, 50}, 28, {0.35f, 0.2f});
    // The two eyes get opposite sideways looks, 0.35 and -0.35, which turns them toward each
    // other.
    Eye(c, {132, 50}, 28, {-0.35f, 0.2f});
    Cheek(c, {48, 104}, 14);
    Cheek(c, {152, 104}, 14);
    // Starting at 25 degrees and sweeping 130, the mouth is centred on 90, straight down, which
    // makes it an even smile.
    c.Fill(Shape::Arc({100, 92}, 36, 25, 130, 8), Paint(Palette::Ink));
    c.Fill(Shape::Circle({86, 84}, 4), Paint(Palette::Ink));
    c.Fill(Shape::Circle({114, 84}, 4), Paint(Palette::Ink));
    return Finish(c, "snake-head", 100, {0.5f, 0.15f});
  });
}

PicturePtr SnakeTongue() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(60, 90);
    c.Fill(Shape::Line({30, 6}, {30, 60}, 10), Paint(Palette::Rose));
    // Both tips start 2 pixels above the end of the stem, so the fork joins without a gap.
    c.Fill(Shape::Line({30, 58}, {16, 82}, 9), Paint(Palette::Rose));
    c.Fill(Shape::Line({30, 58}, {44, 82}, 9), Paint(Palette::Rose));
    // The tongue hangs from its root at the top, so turning its bone wags the forked end.
    return Finish(c, "snake-tongue", 100, {0.5f, 0.95f});
  });
}
}  // namespace JungleArt
