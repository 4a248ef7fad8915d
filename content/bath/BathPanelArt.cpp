// The item list's panel, the tab joining it to a category's button, the buttons' pads and the way back to the laboratory.

#include "content/bath/BathArt.h"

#include <string>
#include <vector>

#include "content/bath/BathPaint.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace BathArt {
namespace {
using namespace BathPaint;
using Kit::Once;
}  // namespace

PicturePtr Panel() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(220, 700);
    // The 190 x 660 body leaves 15 pixels free at the sides and 20 above and below, which the
    // outline and the soft shadow need. At Finish's 100 pixels per unit the panel is 2.2 x 7
    // units.
    c.Draw(Shape::RoundedRect({110, 350}, {190, 660}, 60),
           {.fill = Paint::Linear({0, 20}, {0, 680}, Palette::WithAlpha(Palette::White, 0.92f), Palette::WithAlpha(Palette::Lighter(Palette::Lilac, 0.55f), 0.92f)),
            .outline = Palette::Ink,
            .outlineWidth = 7,
            .shadow = kSoft});
    // An inner rim 10 pixels inside the body's edge; its corner radius shrinks with it, from 60 to
    // 52, to keep the band even round the corners.
    c.Stroke(Shape::RoundedRect({110, 350}, {170, 640}, 52), 4, Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    return Finish(c, "list-panel");
  });
}

PicturePtr Connector() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(120, 110);
    // The fill ends in the same lilac as the panel's but is opaque, and there is no shadow to fall
    // across the join.
    c.Draw(Shape::RoundedRect({60, 55}, {110, 70}, 30),
           {.fill = Paint::Linear({0, 20}, {0, 90}, Palette::White, Palette::Lighter(Palette::Lilac, 0.55f)),
            .outline = Palette::Ink,
            .outlineWidth = 6,
            .shadow = {}});
    return Finish(c, "list-connector");
  });
}

// Painted afresh on every call, as the picture depends on the colour; a caller that needs it
// repeatedly should keep the result.
PicturePtr ButtonPad(Color colour) {
  PictureCanvas c(170, 170);
  // The disc sits 3 pixels above the canvas centre, leaving 18 pixels below it against 12 above,
  // because the shadow falls downwards.
  c.Draw(Shape::Circle({85, 82}, 70), {.fill = Paint::Radial({70, 62}, 90, Palette::Lighter(colour, 0.55f), colour),
                                       .outline = Palette::Ink,
                                       .outlineWidth = 7,
                                       .shadow = kSoft});
  c.Fill(Shape::Arc({85, 82}, 56, 200, 70, 9), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
  return Finish(c, "button-pad");
}

PicturePtr BackToLab() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 200);
    c.Draw(Shape::Circle({100, 96}, 84), {.fill = Paint::Radial({80, 70}, 110, Palette::Lighter(Palette::Violet, 0.5f), Palette::Violet),
                                          .outline = Palette::Ink,
                                          .outlineWidth = 7,
                                          .shadow = kSoft});
    // A round flask with bubbling green liquid.
    Shape flask = Shape::Circle({112, 118}, 40).SmoothUnion(Shape::RoundedRect({112, 68}, {28, 50}, 8), 8);
    c.Draw(flask, Outlined(Paint(Palette::WithAlpha(Palette::White, 0.9f)), 5, false));
    // The rectangle starts at y = 136 - 25 = 111 and cuts the inner circle flat there, which gives
    // the liquid its level surface. One bubble straddles that line and the other floats above it.
    c.Fill(Shape::Circle({112, 118}, 34).Intersect(Shape::RoundedRect({112, 136}, {90, 50})), Paint(Palette::Lime));
    c.Fill(Shape::Circle({104, 112}, 5), Paint(Palette::White));
    c.Fill(Shape::Circle({122, 100}, 4), Paint(Palette::White));
    // The arrow pointing back, on the left.
    std::vector<Vector2> arrow = {{24, 96}, {62, 62}, {62, 82}, {86, 82}, {86, 110}, {62, 110}, {62, 130}};
    // Drawn last because its shaft reaches x = 86 and overlaps the flask, whose left edge is at
    // 72.
    c.Draw(Shape::Polygon(arrow).Grown(3), Outlined(Paint(Palette::Yellow), 5, false));
    return Finish(c, "back-to-lab");
  });
}
}  // namespace BathArt
