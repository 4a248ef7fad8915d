/*
 * Draws the logos, panel, loading ring and tint square in code. Apart from WhitePixel, a function
 * paints shapes back to front on a PictureCanvas, later shapes covering earlier ones, and passes
 * the canvas to Finish, which turns it into a named Picture. Coordinates are canvas pixels with y
 * growing downwards. Nothing is kept between calls, so a second call draws a new picture, and a
 * caller that wants to share one must hold on to it.
 */
#include "content/art/BrandArt.h"

#include <cmath>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace BrandArt {
namespace {
// The pivot is the middle of the canvas, margins included, so an off-centre drawing stays
// off-centre around it. At 100 pixels per unit the 320-pixel star canvas is 3.2 units wide.
PicturePtr Finish(const PictureCanvas& canvas, const char* name, float pixelsPerUnit = 100) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, {0.5f, 0.5f}, name));
}
}  // namespace

PicturePtr MakerStar() {
  PictureCanvas c(320, 320);
  const Vector2 centre{160, 166};
  c.Draw(Shape::Star(centre, 5, 140, 70),
         {.fill = Paint::Radial({150, 130}, 170, Palette::Lighter(Palette::Yellow, 0.4f), Palette::Gold),
          .outline = Palette::Ink,
          .outlineWidth = 8,
          .shadow = Shadow{}});
  // Eyes, cheeks and a smile.
  for (float side : {-1.0f, 1.0f}) {
    c.Fill(Shape::Ellipse({centre.x + side * 26, centre.y - 14}, {9, 13}), Paint(Palette::Ink));
    // The -3 is not multiplied by side, so both glints shift left as if lit from one place: x is
    // 133 in the eye at 134 and 181 in the eye at 186.
    c.Fill(Shape::Circle({centre.x + side * 24 - 3, centre.y - 19}, 3.5f), Paint(Palette::White));
    c.Fill(Shape::Ellipse({centre.x + side * 46, centre.y + 14}, {13, 8}), Paint(Palette::Cheek));
  }
  c.Fill(Shape::Arc({centre.x, centre.y + 6}, 24, 20, 140, 7), Paint(Palette::Ink));
  return Finish(c, "maker-star");
}

PicturePtr Panel(Color top, Color bottom) {
  // Room around the panel for its soft shadow.
  PictureCanvas c(640, 480);
  // The panel spans 20 to 580 by 20 to 400 before this shift and 40 to 600 by 40 to 420 after it,
  // leaving 40 pixels free at the top and sides and 60 below, where the shadow falls.
  c.Translate({20, 20});
  c.Draw(Shape::RoundedRect({300, 210}, {560, 380}, 60),
         {.fill = Paint::Linear({300, 20}, {300, 400}, top, bottom),
          .outline = Palette::WithAlpha(Palette::White, 0.8f),
          .outlineWidth = 10,
          .shadow = Shadow{{0, 10}, 24, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
  // A few soft bubbles for a friendly texture.
  const Vector2 spots[] = {{110, 90}, {480, 120}, {520, 320}, {90, 330}, {300, 60}};
  for (Vector2 p : spots) c.Fill(Shape::Circle(p, 18), Paint(Palette::WithAlpha(Palette::White, 0.25f)));
  return Finish(c, "panel");
}

PicturePtr PartnerBadge() {
  PictureCanvas c(320, 360);
  std::vector<Vector2> shield = {{40, 70}, {280, 70}, {270, 210}, {160, 330}, {50, 210}};
  c.Draw(Shape::Polygon(shield).SmoothUnion(Shape::Circle({160, 170}, 100), 30),
         {.fill = Paint::Linear({160, 60}, {160, 330}, Palette::Sky, Palette::Blue),
          .outline = Palette::Ink,
          .outlineWidth = 8,
          .shadow = Shadow{}});
  // Empty braces leave the optional shadow unset, while Shadow{} on the shield asks for a default
  // one. The dots sit at x 100, 160 and 220, centred over the shield.
  for (int i = 0; i < 3; ++i)
    c.Draw(Shape::Circle({100.0f + 60.0f * i, 40}, 20),
           {.fill = Paint(Palette::Yellow), .outline = Palette::Ink, .outlineWidth = 6, .shadow = {}});
  c.Fill(Shape::Star({160, 185}, 5, 60, 28), Paint(Palette::White));
  return Finish(c, "partner-badge");
}

PicturePtr BubbleLogo() {
  PictureCanvas c(360, 300);
  // Offsets and radii scale with r, so the glint keeps its place in big and small bubbles; the
  // outline stays 6 pixels wide at any size.
  auto bubble = [&](Vector2 p, float r) {
    c.Draw(Shape::Circle(p, r), {.fill = Paint::Radial({p.x - r * 0.3f, p.y - r * 0.3f}, r * 1.4f,
                                                       Palette::White, Palette::Lilac),
                                 .outline = Palette::Violet,
                                 .outlineWidth = 6,
                                 .shadow = Shadow{}});
    c.Fill(Shape::Ellipse({p.x - r * 0.35f, p.y - r * 0.4f}, {r * 0.25f, r * 0.15f}),
           Paint(Palette::WithAlpha(Palette::White, 0.9f)));
  };
  bubble({170, 160}, 110);
  bubble({300, 80}, 34);
  bubble({310, 220}, 22);
  bubble({50, 60}, 26);
  return Finish(c, "bubble-logo");
}

PicturePtr LoadingRing() {
  PictureCanvas c(128, 128);
  for (int i = 0; i < 12; ++i) {
    // Sine for x and minus cosine for y put dot 0 at the top (64, 18) and run clockwise: dot 3 is
    // at (110, 64).
    float a = i * 30.0f * kDeg2Rad;
    Vector2 p{64 + 46 * std::sin(a), 64 - 46 * std::cos(a)};
    // Fades along the ring from 1.0 at dot 0 to 0.3125 at dot 11.
    float alpha = 0.25f + 0.75f * static_cast<float>(12 - i) / 12.0f;
    c.Fill(Shape::Circle(p, i == 0 ? 10.0f : 7.5f), Paint(Palette::WithAlpha(Palette::White, alpha)));
  }
  return Finish(c, "loading-ring");
}

PicturePtr WhitePixel() {
  auto p = std::make_shared<Picture>(4, 4, Rgba8{255, 255, 255, 255});
  p->name = "white";
  return p;
}

}  // namespace BrandArt
