/*
 * Draws the shell's pictures with code, on pixel canvases whose y grows downward. A public
 * function hands Once a static slot and a lambda; the lambda paints a PictureCanvas and ends in
 * Finish, which turns the canvas into a shared Picture for later calls to reuse. Star and
 * CountBadge keep an array of slots, one per colour, and wrap their index before touching it.
 * Shapes are painted back to front, so the order of the Draw and Fill calls decides what covers
 * what.
 */
#include "content/shell/ShellArt.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace ShellArt {
namespace {
// The pivot is a fraction of the canvas with y counted from the bottom, although the canvas itself
// counts from the top. At 100 pixels per unit a 240 x 300 canvas becomes a picture of 2.4 x 3
// units.
PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, Vector2 pivot = {0.5f, 0.5f},
                  float pixelsPerUnit = 100) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}

using Kit::Once;

// Star picks from this list by index. Its wrap uses the literal 6, so that number has to change
// together with the length of the list.
constexpr Color kStarColours[] = {Palette::Yellow, Palette::Pink, Palette::Sky, Palette::Lime, Palette::Lilac,
                                  Palette::Orange};
}  // namespace

// Merges the hand into one silhouette, draws it, then lays the creases and the cuff on top. The
// pivot is pixel (104, 22): x is 104 / 240, about 0.43, and y is 1 - 22 / 300, about 0.93. If the
// finger moves or the canvas changes size, these numbers must follow, or the hand will point
// beside its target.
PicturePtr TutorialHand() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(240, 300);
    const Style glove{.fill = Paint::Linear({120, 20}, {120, 290}, Palette::White, Palette::Lighter(Palette::Lilac, 0.55f)),
                      .outline = Palette::Ink,
                      .outlineWidth = 9,
                      .shadow = Shadow{{6, 10}, 14, Color(0.15f, 0.05f, 0.25f, 0.3f)}};
    // Palm, three folded fingers, the thumb and the pointing finger melt into one soft glove.
    Shape palm = Shape::RoundedRect({126, 200}, {128, 120}, 50);
    // The three circles overlap and are joined first, so that a single SmoothUnion can blend the
    // whole group into the palm.
    Shape folded = Shape::UnionOf({Shape::Circle({150, 150}, 26), Shape::Circle({182, 166}, 24), Shape::Circle({196, 198}, 22)});
    Shape thumb = Shape::Line({78, 196}, {48, 152}, 40);
    Shape finger = Shape::Line({104, 150}, {104, 36}, 44);
    // The pieces are merged before Draw because the outline and the shadow follow the shape they
    // are given. Drawn one by one, they would show ink lines and shadows inside the hand.
    Shape hand = palm.SmoothUnion(folded, 12).SmoothUnion(thumb, 10).SmoothUnion(finger, 10);
    c.Draw(hand, glove);
    // Creases and a cuff.
    c.Fill(Shape::Curve({140, 150}, {158, 170}, {172, 150}, 5), Paint(Palette::WithAlpha(Palette::Ink, 0.5f)));
    c.Fill(Shape::Curve({170, 172}, {186, 190}, {198, 174}, 5), Paint(Palette::WithAlpha(Palette::Ink, 0.5f)));
    // Comes after the hand so that it hides the palm's lower edge: the palm ends at y 200 + 60 =
    // 260, and the cuff covers 262 - 17 = 245 to 279.
    c.Draw(Shape::RoundedRect({126, 262}, {136, 34}, 16),
           {.fill = Paint::Linear({126, 256}, {126, 290}, Palette::Sky, Palette::Blue), .outline = Palette::Ink,
            .outlineWidth = 8, .shadow = {}});
    // The fingertip is the hand's point: it touches what the child should touch.
    return Finish(c, "tutorial-hand", {104.0f / 240, 1 - 22.0f / 300});
  });
}

PicturePtr TapRing() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(160, 160);
    c.Fill(Shape::Circle({80, 80}, 62).Outline(14), Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    // An outline of an outline: the first makes the same band as the white one above, the second
    // traces that band's edges in thin violet, which keeps the ring visible on pale backgrounds.
    c.Fill(Shape::Circle({80, 80}, 62).Outline(14).Outline(4), Paint(Palette::WithAlpha(Palette::Violet, 0.7f)));
    return Finish(c, "tap-ring");
  });
}

// Any index is accepted and wrapped onto the six colours, so callers can pass a running counter.
// Calls whose indexes wrap to the same colour share one slot.
PicturePtr Star(int colourIndex) {
  static PicturePtr pictures[std::size(kStarColours)];
  // In C++ the remainder of a negative number is never positive, so 6 is added before the second
  // remainder. -1 gives -1, then 5 (orange); 7 gives 1, then 7, then 1 (pink). Without this a
  // negative index would reach outside the array.
  const int i = ((colourIndex % 6) + 6) % 6;
  return Once(pictures[i], [i] {
    PictureCanvas c(96, 96);
    const Color colour = kStarColours[i];
    c.Draw(Shape::Star({48, 50}, 5, 40, 19).Grown(3),
           {.fill = Paint::Radial({40, 38}, 50, Palette::Lighter(colour, 0.6f), colour), .outline = Palette::Ink,
            .outlineWidth = 5, .shadow = {}});
    c.Fill(Shape::Ellipse({38, 36}, {7, 4}), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    return Finish(c, "star-" + std::to_string(i));
  });
}

// Kept almost colourless because the particle's colour tints it; StarBurstTemplate uses it that
// way. The outline is a lightened ink for the same reason: a nearly black line would hardly take
// on a tint.
PicturePtr ParticleStar() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(80, 80);
    c.Draw(Shape::Star({40, 42}, 5, 34, 16).Grown(3), {.fill = Paint::Radial({34, 32}, 44, Palette::White,
                                                                              Palette::Lighter(Palette::Grey, 0.6f)),
                                                       .outline = Palette::Lighter(Palette::Ink, 0.35f),
                                                       .outlineWidth = 4, .shadow = {}});
    return Finish(c, "particle-star");
  });
}

PicturePtr Confetti() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(48, 48);
    // A chip wider than it is tall, 34 x 20 with 8 px corners. The gradient runs from y 14 to 34,
    // which is the chip's own top and bottom (24 - 10 and 24 + 10), so its full range shows.
    c.Fill(Shape::RoundedRect({24, 24}, {34, 20}, 8), Paint::Linear({24, 14}, {24, 34}, Palette::White,
                                                                        Palette::Lighter(Palette::Grey, 0.5f)));
    return Finish(c, "confetti");
  });
}

PicturePtr Sparkle() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The gradient reaches zero alpha at radius 28, the circle's own radius, so the glow fades out
    // with no visible rim.
    c.Fill(Shape::Circle({32, 32}, 28), Paint::Radial({32, 32}, 28, Palette::WithAlpha(Palette::White, 0.7f),
                                                      Palette::WithAlpha(Palette::White, 0)));
    // Four points with an inner radius of 6 against an outer one of 30 give thin rays. They reach
    // 2 px past the glow.
    c.Fill(Shape::Star({32, 32}, 4, 30, 6, -90), Paint(Palette::White));
    return Finish(c, "sparkle");
  });
}

PicturePtr Coin() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 120);
    // The gradient's centre lies up and to the left of the coin's, (48, 44) against (60, 62),
    // which makes the light seem to come from the top left.
    c.Draw(Shape::Circle({60, 62}, 48), {.fill = Paint::Radial({48, 44}, 70, Palette::Lighter(Palette::Yellow, 0.5f),
                                                               Palette::Gold),
                                         .outline = Palette::Ink,
                                         .outlineWidth = 6,
                                         .shadow = Shadow{{0, 4}, 6, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
    c.Fill(Shape::Circle({60, 62}, 36).Outline(4), Paint(Palette::WithAlpha(Palette::Orange, 0.6f)));
    c.Fill(Shape::Star({60, 63}, 5, 24, 11), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
    return Finish(c, "coin");
  });
}

// The pill goes first and the coin over its left end. The pill spans x 30 to 350 and the coin 12
// to 112, so the coin sticks out by 18 px and a number has to start right of about x 112.
// WalletObject places its label to suit this, so move both together.
PicturePtr CounterBox() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(360, 130);
    c.Draw(Shape::RoundedRect({190, 65}, {320, 96}, 48),
           {.fill = Paint::Linear({190, 17}, {190, 113}, Palette::White, Palette::Cream),
            .outline = Palette::Ink,
            .outlineWidth = 7,
            .shadow = Shadow{{0, 5}, 8, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
    c.Draw(Shape::Circle({62, 65}, 50), {.fill = Paint::Radial({50, 48}, 70, Palette::Lighter(Palette::Yellow, 0.5f),
                                                               Palette::Gold),
                                         .outline = Palette::Ink,
                                         .outlineWidth = 7, .shadow = {}});
    c.Fill(Shape::Star({62, 66}, 5, 26, 12), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
    return Finish(c, "counter-box");
  });
}

PicturePtr PlayButton() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 300);
    // The disc sits 4 px above the middle of the canvas, which leaves more room below for a shadow
    // shifted 10 px down.
    c.Draw(Shape::Circle({150, 146}, 124),
           {.fill = Paint::Radial({120, 100}, 190, Palette::Lighter(Palette::Lime, 0.4f), Palette::Green),
            .outline = Palette::Ink,
            .outlineWidth = 10,
            .shadow = Shadow{{0, 10}, 16, Color(0.15f, 0.05f, 0.25f, 0.3f)}});
    c.Fill(Shape::Ellipse({110, 82}, {44, 22}), Paint(Palette::WithAlpha(Palette::White, 0.45f)));
    // The corners' mean x is (118 + 118 + 210) / 3, about 149, so the triangle's weight rests on
    // the disc's centre at 150. Centring its bounding box instead would make it look pushed to the
    // left.
    c.Draw(Shape::Polygon({{118, 86}, {210, 146}, {118, 206}}).Grown(12),
           {.fill = Paint(Palette::White), .outline = Palette::Ink, .outlineWidth = 8, .shadow = {}});
    return Finish(c, "play-button");
  });
}

// Works like Star with four colours: 5 wraps to 1 (sky) and -1 to 3 (yellow). The 4 in the wrap,
// the number of slots and the colour list inside the lambda must stay equal.
PicturePtr CountBadge(int colourIndex) {
  static PicturePtr pictures[4];
  const int i = ((colourIndex % 4) + 4) % 4;
  return Once(pictures[i], [i] {
    constexpr Color colours[] = {Palette::Pink, Palette::Sky, Palette::Lime, Palette::Yellow};
    PictureCanvas c(340, 340);
    c.Draw(Shape::Circle({170, 166}, 140),
           {.fill = Paint::Radial({130, 120}, 220, Palette::Lighter(colours[i], 0.55f), colours[i]),
            .outline = Palette::Ink,
            .outlineWidth = 11,
            .shadow = Shadow{{0, 10}, 18, Color(0.15f, 0.05f, 0.25f, 0.3f)}});
    c.Fill(Shape::Ellipse({120, 90}, {48, 22}), Paint(Palette::WithAlpha(Palette::White, 0.5f)));
    return Finish(c, "count-badge-" + std::to_string(i));
  });
}

PicturePtr BigStar() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(420, 420);
    // The star and its face are placed from this point, so the face follows when it moves. The
    // gradient's centre is a fixed pixel and has to be moved by hand.
    const Vector2 centre{210, 218};
    c.Draw(Shape::Star(centre, 5, 190, 96).Grown(10),
           {.fill = Paint::Radial({190, 170}, 230, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold),
            .outline = Palette::Ink,
            .outlineWidth = 11,
            .shadow = Shadow{{0, 12}, 20, Color(0.15f, 0.05f, 0.25f, 0.3f)}});
    // The two signs mirror the face around the centre: the eyes land at x 210 - 38 = 172 and 210 +
    // 38 = 248. The eye arc starts at 200 degrees and sweeps 140, which is symmetric about
    // straight up, so the same angles serve both sides.
    for (float side : {-1.0f, 1.0f}) {
      // Happy closed eyes (arcs), cheeks.
      c.Fill(Shape::Arc({centre.x + side * 38, centre.y - 6}, 16, 200, 140, 9), Paint(Palette::Ink));
      c.Fill(Shape::Ellipse({centre.x + side * 66, centre.y + 26}, {18, 11}), Paint(Palette::Cheek));
    }
    // A wide open smile.
    c.Draw(Shape::Pie({centre.x, centre.y + 22}, 40, 0, 180),
           {.fill = Paint(Palette::Lighter(Palette::Rose, -0.2f)), .outline = Palette::Ink, .outlineWidth = 8, .shadow = {}});
    // The tongue must follow the mouth or be covered by it. It sits 50 - 22 = 28 px below the
    // mouth's straight edge, within the mouth's radius of 40.
    c.Fill(Shape::Ellipse({centre.x, centre.y + 50}, {20, 9}), Paint(Palette::Pink));
    return Finish(c, "big-star");
  });
}

PicturePtr LogoBadge() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(320, 170);
    c.Draw(Shape::RoundedRect({160, 82}, {290, 120}, 60),
           {.fill = Paint::Linear({160, 22}, {160, 142}, Palette::Lighter(Palette::Violet, 0.3f), Palette::Violet),
            .outline = Palette::Ink,
            .outlineWidth = 7,
            .shadow = Shadow{{0, 6}, 10, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
    c.Fill(Shape::Ellipse({92, 46}, {40, 12}), Paint(Palette::WithAlpha(Palette::White, 0.45f)));
    // Small bubbles on the pill's rim. The highlight's offset and radius scale with r, so all
    // three look lit from the same side: for r = 16 the gradient's centre moves 4.8 px left and up
    // and its radius is 22.4.
    for (auto [p, r] : {std::pair{Vector2{30, 36}, 16.0f}, std::pair{Vector2{292, 136}, 13.0f}, std::pair{Vector2{300, 34}, 10.0f}})
      c.Draw(Shape::Circle(p, r), {.fill = Paint::Radial({p.x - r * 0.3f, p.y - r * 0.3f}, r * 1.4f, Palette::White,
                                                         Palette::Lilac),
                                   .outline = Palette::Violet,
                                   .outlineWidth = 4,
                                   .shadow = {}});
    return Finish(c, "logo-badge");
  });
}

PicturePtr Glow() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(256, 256);
    // Alpha falls from 0.9 to 0 exactly at the circle's edge, and the radius of 127 leaves 1 px
    // free on a 256 px canvas, so no hard border shows when the picture is enlarged.
    c.Fill(Shape::Circle({128, 128}, 127), Paint::Radial({128, 128}, 127, Color(1, 1, 1, 0.9f),
                                                        Color(1, 1, 1, 0)));
    return Finish(c, "glow");
  });
}

}  // namespace ShellArt
