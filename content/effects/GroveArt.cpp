/*
 * Paints the pictures of a lemon grove and a flower garden: backdrops, trees, bushes, a bee, a
 * worm and small flying bits. Shapes are laid on a pixel canvas whose y runs downward, later ones
 * covering earlier ones, and Finish turns the canvas into a named picture. Each public function
 * keeps its result in a static that Once fills on the first call, so later calls share that
 * picture. Trees, crowns and flowers come from common helpers, which scale or recolour one design
 * for several scenes.
 */
#include "content/effects/GroveArt.h"

#include <cmath>

#include "content/effects/ShowPaint.h"
#include "content/kit/MadeOnce.h"

namespace GroveArt {
namespace {
using namespace ShowPaint;
using Kit::Once;
constexpr Color kCrown = Color::FromBytes(96, 190, 96);
constexpr Color kTrunk = Color::FromBytes(150, 104, 70);
constexpr Color kWorm = Color::FromBytes(255, 150, 170);
constexpr Color kGrass = Color::FromBytes(140, 214, 110);

// A middle circle with smaller ones blended in round it. The lumps sit 0.55 r out with a radius of
// 0.45 r, so the crown reaches about r sideways and a little less up and down. With no lumps it is
// a plain circle.
Shape Crown(Vector2 at, float r, int lumps) {
  Shape crown = Shape::Circle(at, r * 0.8f);
  for (int k = 0; k < lumps; ++k) {
    const float a = 6.2831853f * k / lumps;
    crown = crown.SmoothUnion(Shape::Circle(at + Vector2{std::cos(a), std::sin(a) * 0.85f} * (r * 0.55f), r * 0.45f), r * 0.15f);
  }
  return crown;
}

// `base` is the foot of the trunk and everything else is a share of `height`, outlines included,
// so a tree of 70 px looks like one of 600. For height 600 and a base at y 610, r is 198 and the
// crown's middle is at y 208. The trunk is drawn first and runs up into the crown, which hides its
// top.
void Tree(PictureCanvas& c, Vector2 base, float height, Color crown, Color fruit, int fruits) {
  const float r = height * 0.33f;
  const Vector2 top{base.x, base.y - height + r};
  c.Draw(Shape::RoundedRect({base.x, base.y - height * 0.3f}, {height * 0.12f, height * 0.62f}, height * 0.05f),
         Soft(kTrunk, base.y - height * 0.6f, base.y, height * 0.025f, 0.3f));
  c.Draw(Crown(top, r, 7), Soft(crown, top.y - r, top.y + r, height * 0.025f, 0.35f));
  for (int k = 0; k < fruits; ++k) {
    // Steps of 2.4 radians, about 137 degrees, scatter the fruit round the crown without a visible
    // pattern. No random numbers are used, so a tree comes out the same each time.
    const float a = 2.4f * k;
    const Vector2 at = top + Vector2{std::cos(a) * r * 0.6f, std::sin(a) * r * 0.5f};
    c.Draw(Shape::Circle(at, r * 0.09f), Flat(fruit, height * 0.012f));
  }
}
// A little flower: five round petals round a golden heart of radius `heart`.
void Flower(PictureCanvas& c, Vector2 at, Color petal, float heart) {
  // The petals are a fifth of a turn apart and have a fixed size, about 13 px from the middle to
  // the tip; `heart` changes just the centre, which goes on last to cover where they meet.
  for (int p = 0; p < 5; ++p) {
    const float a = 1.2566f * p;
    c.Fill(Shape::Circle(at + Vector2{std::cos(a), std::sin(a)} * 7, 6), Paint(petal));
  }
  c.Fill(Shape::Circle(at, heart), Paint(Palette::Gold));
}
}  // namespace

PicturePtr Backdrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    constexpr int W = 888, H = 500;
    PictureCanvas c(W, H);
    FillCanvas(c, Paint::Linear({0, 0}, {0, H}, Palette::Lighter(Palette::Sky, 0.45f), Palette::Lighter(Palette::Yellow, 0.7f)));
    c.Fill(Shape::Circle({720, 90}, 52), Paint::Radial({710, 80}, 60, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold));
    // Far hills, then near ones, each with a row of little lemon trees.
    const struct {
      // The far row comes first and is paler, with smaller trees, so the near hill covers the feet
      // of what stands behind it.
      float y, amp;
      Color colour;
      float treeH;
    } hills[] = {{300, 30, Palette::Lighter(kGrass, 0.35f), 70}, {380, 40, Palette::Lighter(kGrass, 0.1f), 100}};
    for (int h = 0; h < 2; ++h) {
      const Shape hill = Ground(c, 24, [&](float x) { return hills[h].y + hills[h].amp * std::sin(x * 0.008f + h * 2.0f); });
      c.Draw(hill, Soft(hills[h].colour, hills[h].y - 40, H, 5, 0.25f));
      for (int k = 0; k < 7; ++k) {
        // The near row is shifted by 60 so that its trees do not stand straight in front of the
        // far ones.
        const float x = 50.0f + k * 130 + h * 60;
        // This repeats the formula of the hill's ridge above and must change with it, or the trees
        // float or sink. The extra 8 plants them a little below the edge: the first far tree, at x
        // 50, stands at about y 320.
        const float y = hills[h].y + hills[h].amp * std::sin(x * 0.008f + h * 2.0f) + 8;
        Tree(c, {x, y}, hills[h].treeH, Palette::Lighter(kCrown, h ? 0.1f : 0.3f), Palette::Yellow, 5);
      }
    }
    return Finish(c, "grove-backdrop", 48);
  });
}

PicturePtr Cloud() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(240, 120);
    // The puffs are joined into one shape before drawing, so the outline runs round the whole
    // cloud and not through it.
    Shape cloud = Shape::UnionOf({Shape::Ellipse({120, 80}, {100, 30}), Shape::Circle({90, 62}, 36), Shape::Circle({144, 54}, 44)});
    c.Draw(cloud, {.fill = Paint::Linear({0, 10}, {0, 110}, Palette::White, Palette::Lighter(Palette::Sky, 0.7f)),
                   .outline = Palette::WithAlpha(Palette::Ink, 0.35f), .outlineWidth = 4, .shadow = {}});
    return Finish(c, "grove-cloud");
  });
}

PicturePtr LemonTree() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(420, 620);
    // The tree bears no fruit here. The blossoms below are scattered by remainders, so they fall
    // in the same places each time: for k = 4, x is 120 + 12 and y is 130 + 148.
    Tree(c, {210, 610}, 600, kCrown, Palette::Yellow, 0);
    // Blossoms in the crown.
    for (int k = 0; k < 9; ++k)
      c.Fill(Shape::Circle({120.0f + (k * 53) % 200, 130.0f + (k * 37) % 170}, 9), Paint(Palette::White));
    // The anchor is 0.02 of the height above the bottom edge, close to the foot of the trunk, so
    // the tree is placed by where it stands.
    return Finish(c, "lemon-tree", 100, {0.5f, 0.02f});
  });
}

PicturePtr LittleLemon() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(110, 110);
    // Two small circles melted into the ellipse make the lemon's pointed ends.
    Shape lemon = Shape::Ellipse({55, 62}, {36, 30}).SmoothUnion(Shape::Circle({55, 30}, 8), 8).SmoothUnion(Shape::Circle({55, 94}, 7), 8);
    c.Draw(lemon, {.fill = Paint::Radial({44, 50}, 60, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold),
                   .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    c.Fill(Shape::Ellipse({44, 50}, {12, 6}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    c.Draw(Shape::Ellipse({72, 18}, {16, 7}), Flat(Palette::Green, 4));
    c.Fill(Shape::Line({55, 24}, {55, 4}, 5), Paint(kTrunk));
    return Finish(c, "little-lemon", 100, {0.5f, 0.55f});
  });
}

PicturePtr JuiceDrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(48, 48);
    // Blending a tiny circle into a larger one below it draws the top out into a drop's tip.
    c.Fill(Shape::Circle({24, 26}, 16).SmoothUnion(Shape::Circle({24, 10}, 4), 10),
           Paint::Radial({20, 20}, 24, Palette::Lighter(Palette::Yellow, 0.6f), Palette::WithAlpha(Palette::Gold, 0.9f)));
    c.Fill(Shape::Circle({19, 21}, 4), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    return Finish(c, "juice-drop");
  });
}

PicturePtr BeeBody() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 160);
    const Shape body = Shape::Ellipse({100, 86}, {84, 62});
    c.Draw(body, Soft(Palette::Yellow, 24, 150, 7, 0.45f));
    c.Save();
    // The bars are 130 px tall, a little more than the body, and are cut to its outline so that
    // the stripes follow its curve.
    for (float x : {70.0f, 112.0f})
      c.Fill(Shape::RoundedRect({x, 86}, {20, 130}, 10).Intersect(body), Paint(Palette::Lighter(Palette::Ink, 0.15f)));
    c.Restore();
    c.Fill(Shape::Curve({176, 86}, {192, 92}, {198, 100}, 8), Paint(Palette::Ink));
    Eye(c, {40, 72}, 17, {-0.4f, 0.1f});
    Eye(c, {150, 74}, 15, {-0.4f, 0.1f});
    Cheek(c, {40, 104}, 11);
    Smile(c, {58, 96}, 14, 5);
    c.Fill(Shape::Curve({60, 28}, {50, 4}, {34, 8}, 5), Paint(Palette::Ink));
    c.Fill(Shape::Circle({34, 8}, 7), Paint(Palette::Ink));
    return Finish(c, "bee-body");
  });
}

PicturePtr BeeWing() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(110, 110);
    c.Draw(Shape::Ellipse({55, 50}, {40, 46}), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.75f)),
                                             .outline = Palette::WithAlpha(Palette::Ink, 0.7f), .outlineWidth = 5, .shadow = {}});
    c.Fill(Shape::Ellipse({45, 36}, {14, 9}), Paint(Palette::WithAlpha(Palette::Sky, 0.5f)));
    // Anchored near its lower end, so turning the picture swings the wing from its root.
    return Finish(c, "bee-wing", 100, {0.5f, 0.05f});
  });
}

PicturePtr GardenBackdrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    constexpr int W = 888, H = 500;
    PictureCanvas c(W, H);
    FillCanvas(c, Paint::Linear({0, 0}, {0, H}, Palette::Lighter(Palette::Sky, 0.5f), Palette::Lighter(Palette::Pink, 0.75f)));
    for (int k = 0; k < 4; ++k)
      c.Fill(Shape::UnionOf({Shape::Ellipse({100.0f + k * 230, 70.0f + 20 * (k % 2)}, {70, 20}),
                             Shape::Circle({120.0f + k * 230, 58.0f + 20 * (k % 2)}, 26)}),
             Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    // A picket fence with round tops.
    for (int x = 10; x < W; x += 44) {
      // Pickets 30 px wide every 44 px leave gaps of 14. The rounding of 15 is half the width,
      // which makes the tops round; the bottoms are round as well, but they end at y 375 and the
      // lawn drawn later hides them.
      c.Draw(Shape::RoundedRect({static_cast<float>(x), 300}, {30, 150}, 15), Soft(Palette::Cream, 225, 375, 4, 0.2f));
    }
    // The rail is 40 px wider than the canvas, so its rounded ends fall outside the picture.
    c.Draw(Shape::RoundedRect({W / 2.0f, 300}, {W + 40.0f, 18}, 9), Soft(Palette::Cream, 290, 310, 4, 0.2f));
    // The lawn with flowers.
    c.Draw(Ground(c, 24, [](float x) { return 350 + 14 * std::sin(x * 0.012f); }), Soft(kGrass, 340, H, 5, 0.3f));
    for (int k = 0; k < 24; ++k) {
      // The remainder gives three rows, at y 390, 430 and 470. It runs in step with the colour
      // choice below, so each row has one colour: rose, yellow, then white.
      const Vector2 at{20.0f + k * 37, 390.0f + 40 * ((k * 7) % 3)};
      Flower(c, at, k % 3 == 0 ? Palette::Rose : k % 3 == 1 ? Palette::Yellow : Palette::White, 5);
    }
    return Finish(c, "garden-backdrop", 48);
  });
}

PicturePtr BlossomTree() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(420, 620);
    // The same canvas, size and anchor as the lemon tree, so the two can stand in the same spot;
    // the white fruits serve as blossoms.
    Tree(c, {210, 610}, 600, Palette::Lighter(Palette::Pink, 0.2f), Palette::White, 9);
    return Finish(c, "blossom-tree", 100, {0.5f, 0.02f});
  });
}

PicturePtr Bush(int shape) {
  static PicturePtr pictures[2];
  // The lowest bit picks the variant, so any number is accepted: 0 and 2 give the first bush, 1
  // and 3 the second. Each has its own static.
  const int i = shape & 1;
  return Once(pictures[i], [i] {
    PictureCanvas c(260, 170);
    Shape bush = Shape::RoundedRect({130, 140}, {230, 50}, 25);
    // Four lumps or five, spread evenly from x 30 to 230: the step is about 67 px for the first
    // bush and 50 for the second.
    const int lumps = 4 + i;
    for (int k = 0; k < lumps; ++k)
      bush = bush.SmoothUnion(Shape::Circle({30.0f + k * (200.0f / (lumps - 1)), 100.0f - 25 * ((k + i) % 2)}, 48), 18);
    c.Draw(bush, Soft(Palette::Green, 20, 165, 6, 0.35f));
    for (int k = 0; k < 6; ++k) {
      const Vector2 at{40.0f + k * 36, 70.0f + 30 * ((k + i) % 2)};
      Flower(c, at, k % 2 ? Palette::Rose : Palette::Pink, 4);
    }
    // The number in the name keeps the two bushes apart.
    return Finish(c, "garden-bush-" + std::to_string(i), 100, {0.5f, 0.05f});
  });
}

PicturePtr Petal() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(40, 40);
    c.Fill(Shape::Ellipse({20, 20}, {16, 10}), Paint::Radial({16, 16}, 20, Palette::Lighter(Palette::Pink, 0.5f), Palette::Rose));
    return Finish(c, "petal");
  });
}

PicturePtr WormBody() {
  static PicturePtr picture;
  return Once(picture, [] {
    // A plump worm standing up, its round head on top; drawn from the ground (bottom) up.
    PictureCanvas c(140, 200);
    // The body runs to y 205 on a canvas of 200, so its rounded bottom is cut flat and the worm
    // seems to come out of the ground. The anchor at the very bottom matches that.
    Shape body = Shape::RoundedRect({70, 130}, {86, 150}, 43).SmoothUnion(Shape::Circle({70, 62}, 56), 20);
    c.Draw(body, Soft(kWorm, 8, 200, 7, 0.35f));
    // The creases are the upper parts of circles whose middles go down by 30, so they lie near y
    // 140, 170 and 200, below the head.
    for (int k = 0; k < 3; ++k)
      c.Fill(Shape::Arc({70, 90.0f + 30 * k + 90}, 40, 200, 140, 5), Paint(Palette::WithAlpha(Palette::Rose, 0.7f)));
    c.Fill(Shape::Ellipse({50, 36}, {16, 9}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    return Finish(c, "worm-body", 100, {0.5f, 0.0f});
  });
}

// The face is kept apart from the body, so that the dizzy one can take its place.
PicturePtr WormFace() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 80);
    Eye(c, {38, 30}, 20, {0.1f, 0.2f});
    Eye(c, {82, 30}, 20, {-0.1f, 0.2f});
    Cheek(c, {22, 62}, 10);
    Cheek(c, {98, 62}, 10);
    Smile(c, {60, 52}, 14, 5);
    return Finish(c, "worm-face");
  });
}

PicturePtr WormDizzy() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 80);
    // Swirly eyes and a wobbly "o" mouth: silly, not hurt.
    for (float x : {38.0f, 82.0f}) {
      // The eyes have the same places and size as in the ordinary face, on a canvas of the same
      // size, so changing faces does not make them jump. The inner arc starts on the side opposite
      // the outer one, which gives the swirl.
      c.Draw(Shape::Circle({x, 30}, 20), Flat(Palette::White, 4));
      c.Fill(Shape::Arc({x, 30}, 12, 0, 300, 4), Paint(Palette::Ink));
      c.Fill(Shape::Arc({x, 30}, 5, 180, 270, 4), Paint(Palette::Ink));
    }
    c.Draw(Shape::Ellipse({60, 62}, {9, 11}), Flat(Palette::Rose, 4));
    return Finish(c, "worm-dizzy");
  });
}

PicturePtr Star() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // Growing the star by 2 px softens its sharp points before the outline is drawn.
    c.Draw(Shape::Star({32, 33}, 5, 28, 13).Grown(2), Flat(Palette::Yellow, 4));
    return Finish(c, "hit-star");
  });
}
}  // namespace GroveArt
