/*
 * Paints the icon back to front on a single canvas: the blue square, the bubbles, the friend's
 * head with its horn, then the tub and foam, which cover the lower part of the face. Coordinates
 * are fixed in a 512-unit square, and one canvas scale fits them to the requested size. The
 * outline width is the one measure that also depends on that size.
 */
#include "content/art/AppIcon.h"

#include <algorithm>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace AppIcon {
Picture Draw(int size) {
  // A size of 0 or less becomes 16 and 2000 becomes 1024, so the canvas cannot come out empty or
  // huge.
  size = std::clamp(size, 16, 1024);
  // Drawn in 512 units; small sizes get thicker lines so the outline still reads at 16 pixels.
  constexpr float kUnits = 512;
  // Widths are in units: at 64 pixels 16 units give 2 pixels, while 12 would give 1.5.
  const float line = size <= 32 ? 22 : (size <= 64 ? 16 : 12);
  PictureCanvas c(size, size);
  c.Scale(size / kUnits);

  c.Fill(Shape::RoundedRect({256, 256}, {496, 496}, 110),
         Paint::Linear({256, 8}, {256, 504}, Palette::Lighter(Palette::Sky, 0.3f), Palette::Blue));
  // Foam bubbles floating up.
  const struct { Vector2 at; float r; } bubbles[] = {{{108, 120}, 34}, {{400, 96}, 26}, {{420, 200}, 18}};
  for (const auto& b : bubbles)
    c.Draw(Shape::Circle(b.at, b.r), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.55f)),
                                      .outline = Palette::WithAlpha(Palette::White, 0.9f),
                                      .outlineWidth = line * 0.5f,
                                      .shadow = {}});

  // The friend's head above the water: a round pink face with a golden horn.
  c.Draw(Shape::Polygon({{232, 150}, {256, 48}, {280, 150}}),
         {.fill = Paint::Linear({256, 48}, {256, 150}, Palette::Yellow, Palette::Gold),
          .outline = Palette::Ink,
          .outlineWidth = line,
          .shadow = {}});
  c.Draw(Shape::Circle({256, 250}, 112),
         {.fill = Paint::Radial({226, 210}, 150, Palette::Lighter(Palette::Pink, 0.35f), Palette::Pink),
          .outline = Palette::Ink,
          .outlineWidth = line,
          .shadow = Shadow{}});
  for (float side : {-1.0f, 1.0f}) {
    c.Fill(Shape::Ellipse({256 + side * 42, 236}, {16, 22}), Paint(Palette::Ink));
    // The highlight's shift of -5 is not mirrored by side, so both eyes catch light from the left.
    c.Fill(Shape::Circle({256 + side * 42 - 5, 228}, 6), Paint(Palette::White));
    c.Fill(Shape::Ellipse({256 + side * 76, 276}, {20, 12}), Paint(Palette::Cheek));
  }
  c.Fill(Shape::Arc({256, 262}, 34, 25, 130, line * 0.9f), Paint(Palette::Ink));

  // The tub and its foam rim.
  c.Draw(Shape::RoundedRect({256, 400}, {400, 150}, 70),
         {.fill = Paint::Linear({256, 330}, {256, 475}, Palette::White, Palette::Ice),
          .outline = Palette::Ink,
          .outlineWidth = line,
          .shadow = Shadow{}});
  std::vector<Shape> foam;
  // Centres 68 apart with radius 40 overlap by 12, so the union forms one unbroken rim.
  for (int i = 0; i < 6; ++i) foam.push_back(Shape::Circle({86.0f + 68.0f * i, 332}, 40));
  c.Draw(Shape::UnionOf(foam), {.fill = Paint(Palette::Cream), .outline = Palette::Ink, .outlineWidth = line, .shadow = {}});
  return c.ToPicture(100, {0.5f, 0.5f}, "icon");
}
}  // namespace AppIcon
