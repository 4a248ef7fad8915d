/*
 * Draws the props of the sponge shows from shapes in pixel coordinates, with y growing downwards.
 * A picture function here has its own static slot and hands Once a lambda that paints a canvas
 * layer by layer and ends in Finish, which turns the canvas into a named shared picture. Moss
 * keeps three slots, one for each shape. Later fills cover earlier ones, so the order of the
 * drawing calls inside a lambda is part of the picture.
 */
#include "content/effects/SpongeShowArt.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace SpongeShowArt {
namespace {
// Pixels per unit sets the size in the world: at the default 100, the 400 pixel sun is 4 units
// wide. The pivot is a fraction of the picture's size, so the default is its middle.
PicturePtr Finish(const PictureCanvas& canvas, const std::string& name, float pixelsPerUnit = 100,
                  Vector2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Picture>(canvas.ToPicture(pixelsPerUnit, pivot, name));
}
using Kit::Once;
constexpr Color kMoss = Color::FromBytes(84, 140, 52);
// The gradient's two points share x = 0, so the colour changes only from top to bottom. Both
// heights are canvas pixels, not fractions, and must be chosen to fit the shape being filled.
Style Soft(Color colour, float top, float bottom, float outline) {
  return {.fill = Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(colour, 0.45f), colour),
          .outline = Palette::Ink,
          .outlineWidth = outline,
          .shadow = {}};
}
}  // namespace

PicturePtr Moss(int shape) {
  static PicturePtr pictures[3];
  // C++ keeps the sign of the left operand in %, so the second step brings negative numbers into 0
  // to 2 as well: -1 gives -1, then 2, and 3 gives 0. The index is therefore inside the array for
  // any small or negative shape.
  const int i = ((shape % 3) + 3) % 3;
  // The lambda takes i by value, and the same i picks the slot, so the picture stored there
  // matches its number.
  return Once(pictures[i], [i] {
    PictureCanvas c(200, 120);
    // A row of soft round lumps on a flat base, like moss on a rim, with a few strands hanging over
    // it. A deep olive, so it stands out from the bright green foam it grows beside.
    const int lumps = 3 + i;
    Shape moss = Shape::RoundedRect({100, 90}, {180, 30}, 14);
    for (int k = 0; k < lumps; ++k) {
      // Spreads the lumps evenly from x = 30 to 170. With three lumps the step is 70, giving 30,
      // 100 and 170. There are at least three lumps, so the divisor is never zero, and 140.0f
      // keeps the division from being cut to whole pixels.
      float x = 30 + k * (140.0f / (lumps - 1));
      // The sine varies the radius between 14 and 30 without random numbers, so a shape comes out
      // the same on each run.
      float r = 22 + 8 * std::sin(k * 1.7f + i);
      // A lump's lower edge lies at 78 + 0.2r, between about 81 and 84, which is below the base's
      // top at 75. Big and small lumps alike therefore merge with the base.
      moss = moss.SmoothUnion(Shape::Circle({x, 78 - r * 0.8f}, r), 10);
    }
    for (int k = 0; k < 3; ++k) {
      const float x = 48 + k * 52 + 6 * i;
      // Strands are 22 or 28 pixels long, and adding i swaps which ones are long: shape 0 gives
      // 22, 28, 22 and shape 1 gives 28, 22, 28. The longest ends at y = 118, just inside the 120
      // pixel canvas.
      moss = moss.SmoothUnion(Shape::RoundedRect({x, 104}, {14, 22.0f + 6.0f * static_cast<float>((k + i) % 2)}, 7), 8);
    }
    c.Draw(moss, Soft(kMoss, 20, 110, 6));
    for (int k = 0; k < lumps + 2; ++k)
      c.Fill(Shape::Circle({24.0f + k * 30, 70.0f + (k % 2) * 14}, 4), Paint(Palette::Lighter(Palette::Lime, 0.4f)));
    return Finish(c, "moss-" + std::to_string(i), 100, {0.5f, 0.15f});
  });
}

PicturePtr FartPuff() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(96, 96);
    // The circles are joined into one shape before filling. Filled one by one, the partly
    // transparent colour would show darker patches where they overlap.
    Shape puff = Shape::UnionOf({Shape::Circle({48, 54}, 26), Shape::Circle({30, 46}, 18), Shape::Circle({66, 44}, 20),
                                 Shape::Circle({48, 30}, 18)});
    c.Fill(puff, Paint::Radial({42, 40}, 44, Palette::Lighter(Palette::Lime, 0.3f), Palette::WithAlpha(Palette::Green, 0.85f)));
    c.Fill(Shape::Circle({38, 34}, 7), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
    return Finish(c, "fart-puff");
  });
}

PicturePtr BigSun() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(400, 400);
    // Rays, face disc, eyes, cheeks and smile are all placed from or around this point, though
    // most of the face uses plain numbers. Moving it alone would pull the rays, disc and mouth
    // away from the other features.
    const Vector2 at{200, 200};
    // Rays: rounded triangles all around, a warm orange behind the yellow face.
    Shape rays = Shape::Star(at, 14, 190, 120);
    // Growing the star by 4 takes its tips to 194 pixels from the middle, leaving 6 before the
    // canvas edge for the outline. The star is a full shape, so it has to be drawn before the face
    // disc that covers its centre.
    c.Draw(rays.Grown(4), {.fill = Paint::Radial(at, 190, Palette::Yellow, Palette::Orange), .outline = Palette::Ink,
                          .outlineWidth = 8, .shadow = {}});
    c.Draw(Shape::Circle(at, 118), {.fill = Paint::Radial({170, 160}, 140, Palette::Lighter(Palette::Yellow, 0.55f), Palette::Gold),
                                    .outline = Palette::Ink, .outlineWidth = 8, .shadow = {}});
    // Sunglasses-free happy face: closed smiling eyes, rosy cheeks, a wide smile.
    c.Fill(Shape::Arc({158, 186}, 20, 200, 140, 9), Paint(Palette::Ink));
    // The eyes mirror each other about x = 200, at 158 and 242, as do the cheeks at 136 and 264.
    c.Fill(Shape::Arc({242, 186}, 20, 200, 140, 9), Paint(Palette::Ink));
    c.Fill(Shape::Ellipse({136, 226}, {20, 12}), Paint(Palette::Cheek));
    c.Fill(Shape::Ellipse({264, 226}, {20, 12}), Paint(Palette::Cheek));
    // The arc starts at 20 degrees and sweeps 140, through 90, which points down here, so it
    // curves like a smile. The eyes start at 200 and pass through 270, so they arch upwards.
    c.Fill(Shape::Arc(at + Vector2{0, 20}, 46, 20, 140, 10), Paint(Palette::Ink));
    c.Fill(Shape::Ellipse({160, 140}, {34, 16}), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
    return Finish(c, "big-sun");
  });
}

PicturePtr Steam() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(80, 80);
    Shape puff = Shape::UnionOf({Shape::Circle({40, 46}, 22), Shape::Circle({26, 38}, 14), Shape::Circle({54, 36}, 15)});
    c.Fill(puff, Paint::Radial({36, 34}, 36, Palette::White, Palette::WithAlpha(Palette::Lighter(Palette::Grey, 0.5f), 0.8f)));
    return Finish(c, "steam");
  });
}

PicturePtr AngerPuff() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(80, 80);
    // The comic "cross of anger": four short curls meeting at the middle.
    for (int k = 0; k < 4; ++k) {
      // Steps of a quarter turn, begun at 0.78 radians or about 45 degrees, put the curls on the
      // diagonals.
      float a = k * 3.14159f / 2 + 0.78f;
      Vector2 from{40 + std::cos(a) * 8, 40 + std::sin(a) * 8};
      Vector2 to{40 + std::cos(a) * 30, 40 + std::sin(a) * 30};
      // The control point is turned 0.5 radians past the curl's own direction, which bends all
      // four the same way round. For k = 0 the curl runs from about (45.7, 45.6) to (61.3, 61.1),
      // pulled towards (46.9, 63.0).
      Vector2 bend{40 + std::cos(a + 0.5f) * 24, 40 + std::sin(a + 0.5f) * 24};
      c.Fill(Shape::Curve(from, bend, to, 10), Paint(Palette::Red));
    }
    return Finish(c, "anger");
  });
}

PicturePtr LemonFruit() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 150);
    // The ellipse ends at x = 28 and 172. The small circles at 26 and 174 stick out beyond it, and
    // the smooth union turns them into the lemon's two tips.
    Shape lemon = Shape::Ellipse({100, 75}, {72, 52})
                      .SmoothUnion(Shape::Circle({26, 75}, 12), 10)
                      .SmoothUnion(Shape::Circle({174, 75}, 12), 10);
    c.Draw(lemon, {.fill = Paint::Radial({80, 56}, 110, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Yellow),
                   .outline = Palette::Ink, .outlineWidth = 7, .shadow = {}});
    c.Fill(Shape::Ellipse({78, 50}, {26, 11}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    for (int k = 0; k < 7; ++k)
      c.Fill(Shape::Circle({70.0f + k * 12, 92.0f + (k % 2) * 8}, 2.5f), Paint(Palette::WithAlpha(Palette::Gold, 0.8f)));
    // A little leaf on top.
    c.Draw(Shape::Ellipse({112, 24}, {22, 10}), {.fill = Paint(Palette::Green), .outline = Palette::Ink, .outlineWidth = 5,
                                                .shadow = {}});
    return Finish(c, "lemon");
  });
}

PicturePtr LemonShadow() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(200, 60);
    // Both ends of the gradient have the same red, green and blue, so only the opacity fades. Its
    // radius equals the ellipse's half width of 80, so the shadow runs out to nothing at its left
    // and right ends.
    c.Fill(Shape::Ellipse({100, 30}, {80, 18}), Paint::Radial({100, 30}, 80, Color(0.2f, 0.1f, 0.3f, 0.35f),
                                                             Color(0.2f, 0.1f, 0.3f, 0)));
    return Finish(c, "lemon-shadow");
  });
}
}  // namespace SpongeShowArt
