// The tub in its two halves, the shadow on the water, the water in every bath colour and the foam.

#include "content/bath/BathArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/bath/BathColours.h"
#include "content/bath/BathPaint.h"
#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace BathArt {
namespace {
using namespace BathPaint;
using Kit::Once;

// The tub's rim ellipse in the tub pictures' pixels (both pictures share one frame: 760 x 420).
constexpr float kW = 760, kRimY = 120, kRimRx = 350, kRimRy = 58;
}  // namespace

PicturePtr TubBack() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The canvas is twice kRimY high, so the rim's centre is also the picture's centre and the
    // pivot {0.5, 0.5} lands on it. TubFront puts its pivot on the same point, which lines the two
    // halves up when they share a position.
    PictureCanvas c(static_cast<int>(kW), 240);
    const Vector2 rim{kW / 2, kRimY};
    // The rim seen from the front: a thick white ring; its inner wall falls towards the water.
    c.Draw(Shape::Ellipse(rim, {kRimRx + 22, kRimRy + 18}),
           {.fill = Paint::Linear({0, rim.y - 80}, {0, rim.y + 80}, Palette::White, Palette::Lighter(Palette::Lilac, 0.5f)),
            .outline = Palette::Ink,
            .outlineWidth = 7,
            .shadow = kSoft});
    // The inner ellipse is 344 x 52 and sits 4 pixels lower than the outer 372 x 76 one. That
    // leaves the ring 28 pixels thick at the far side and 20 at the near side.
    c.Fill(Shape::Ellipse({rim.x, rim.y + 4}, {kRimRx - 6, kRimRy - 6}),
           Paint::Linear({0, rim.y - kRimRy}, {0, rim.y + kRimRy}, Palette::Lighter(Palette::Lilac, 0.2f), Palette::Lighter(Palette::Lilac, 0.6f)));
    c.Stroke(Shape::Ellipse({rim.x, rim.y + 4}, {kRimRx - 6, kRimRy - 6}), 5, Paint(Palette::WithAlpha(Palette::Ink, 0.6f)));
    return Finish(c, "tub-back", 100, {0.5f, 0.5f});
  });
}

PicturePtr TubFront() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(static_cast<int>(kW), 420);
    const Vector2 rim{kW / 2, kRimY};
    // Golden claw feet.
    for (float side : {-1.0f, 1.0f}) {
      Vector2 f{rim.x + side * 250, 360};
      // Each foot is an ellipse melted into a toe that points outwards, mirrored by side. The feet
      // are drawn before the body so that the bowl covers their tops.
      c.Draw(Shape::Ellipse(f, {38, 30}).SmoothUnion(Shape::Circle({f.x + side * 26, f.y + 18}, 16), 10),
             Outlined(Paint::Radial({f.x - 10, f.y - 10}, 50, Palette::Lighter(Palette::Yellow, 0.4f), Palette::Gold), 6));
    }
    // The body: a round-bottomed bowl below the rim line and the near half of the rim's ring, with
    // the opening cut out so the water shows through it.
    Shape belowRim = Shape::RoundedRect({rim.x, rim.y + 200}, {kW, 400}, 0);
    Shape bowl = Shape::Ellipse({rim.x, rim.y + 110}, {kRimRx + 22, 200});
    Shape lip = Shape::Ellipse(rim, {kRimRx + 22, kRimRy + 18});
    // This must stay the same ellipse as the inner wall in TubBack, and MakeWater sizes its
    // surface from the same radii. Changing one alone leaves a gap or an overlap around the water.
    Shape opening = Shape::Ellipse({rim.x, rim.y + 4}, {kRimRx - 6, kRimRy - 6});
    // The opening is subtracted last: cut from the bowl before the union, it would be filled again
    // by the lip. The intersection drops what lies above the rim's centre line at y = 120, so the
    // far half of the ring comes from TubBack alone.
    Shape tub = bowl.Union(lip).Intersect(belowRim).Subtract(opening);
    c.Draw(tub, {.fill = Paint::Linear({0, rim.y}, {0, 400}, Palette::White, Palette::Lighter(Palette::Lilac, 0.35f)),
                 .outline = Palette::Ink,
                 .outlineWidth = 7,
                 .shadow = ::Shadow{{0, 10}, 18, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
    // A pink band and a shine.
    c.Fill(Shape::Ellipse({rim.x, rim.y + 150}, {kRimRx + 4, 150}).Outline(16).Intersect(Shape::RoundedRect({rim.x, rim.y + 250}, {kW, 220})).Intersect(tub.Grown(-6)),
           Paint(Palette::Lighter(Palette::Pink, 0.15f)));
    c.Fill(Shape::Arc({rim.x - 160, rim.y + 130}, 100, 160, 60, 16), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
    // The pivot is a fraction counted from the bottom, while the rim is 120 pixels from the top: 1
    // - 120 / 420 is about 0.714, the rim's centre.
    return Finish(c, "tub-front", 100, {0.5f, 1 - kRimY / 420.0f});
  });
}

PicturePtr Shadow() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 80);
    // Both colour stops share the same red, green and blue, so the shadow fades in opacity alone,
    // reaching zero at the ellipse's left and right ends.
    c.Fill(Shape::Ellipse({150, 40}, {120, 24}),
           Paint::Radial({150, 40}, 120, Color(0.15f, 0.05f, 0.3f, 0.35f), Color(0.15f, 0.05f, 0.3f, 0)));
    return Finish(c, "bath-shadow");
  });
}

namespace {
// Soap bubbles floating on plain water.
constexpr int kWaterBubbles = 12;

// Paints one half of the water: the body colour first, then the colour's pattern cut to that half,
// then the shine and a pale edge on top. The surface is 688 x 104, the size of the tub's opening,
// on a 708 x 164 canvas with 10 pixels spare at the sides and 30 above and below.
PicturePtr MakeWater(BathItemColor colour, bool front) {
  const BathColours::Row& look = BathColours::Of(colour);
  const float w = 2 * (kRimRx - 6), h = 2 * (kRimRy - 6);
  PictureCanvas c(static_cast<int>(w + 20), static_cast<int>(h + 60));
  const Vector2 centre{(w + 20) / 2, 30 + h / 2};
  Shape surface = Shape::Ellipse(centre, {w / 2, h / 2});
  // The near half rises in a soft wave over the body at the middle.
  Shape half = front ? surface.Intersect(Shape::RoundedRect({centre.x, centre.y + h / 2 + 6}, {w + 20, h}))
                           .Union(Shape::Ellipse({centre.x, centre.y + 4}, {w * 0.3f, 16}).Intersect(surface.Grown(4)))
                     : surface.Intersect(Shape::RoundedRect({centre.x, centre.y - h / 2 + 6}, {w + 20, h + 12}));
  c.Fill(half, Paint::Linear({0, centre.y - h / 2}, {0, centre.y + h / 2}, look.waterTop, look.waterBottom));
  // The seed depends on the colour and the half alone, so a picture comes out the same each time
  // it is painted, while the two halves of one colour get different layouts.
  KitRandom rng(static_cast<uint64_t>(static_cast<int>(colour)) * 31 + (front ? 7 : 3));
  switch (look.pattern) {
    case BathColours::Pattern::Plain:
      for (int i = 0; i < kWaterBubbles; ++i) {
        // Spots are picked over the whole surface and then cut to this half, so fewer than
        // kWaterBubbles may show. Values inside braces are evaluated left to right, so x is drawn
        // before y; reordering the draws changes the layout.
        Vector2 p{rng.Range(centre.x - w * 0.42f, centre.x + w * 0.42f), rng.Range(centre.y - h * 0.35f, centre.y + h * 0.35f)};
        float r = rng.Range(4.0f, 10.0f);
        c.Fill(Shape::Circle(p, r).Intersect(half), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
      }
      break;
    case BathColours::Pattern::Glitter:
      for (int i = 0; i < 22; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.44f, centre.x + w * 0.44f), rng.Range(centre.y - h * 0.38f, centre.y + h * 0.38f)};
        float r = rng.Range(6.0f, 13.0f);
        // Every third star, starting with the first, is gold: 8 of the 22.
        c.Fill(Shape::Star(p, 4, r, r * 0.3f).Intersect(half), Paint(i % 3 ? Palette::White : Palette::Lighter(Palette::Gold, 0.5f)));
      }
      break;
    case BathColours::Pattern::Crystals:
      for (int i = 0; i < 10; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.4f, centre.x + w * 0.4f), rng.Range(centre.y - h * 0.3f, centre.y + h * 0.3f)};
        float r = rng.Range(10.0f, 18.0f);
        std::vector<Vector2> hex;
        // The corners are 60 degrees apart, with the height squeezed to 0.6 so the crystal seems
        // to lie on the water. With r = 10 it is 20 wide and about 10.4 high.
        for (int k = 0; k < 6; ++k) hex.push_back({p.x + r * std::cos(k * 60 * kDeg2Rad), p.y + r * 0.6f * std::sin(k * 60 * kDeg2Rad)});
        c.Draw(Shape::Polygon(hex).Intersect(half), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.75f)),
                                                    .outline = Palette::WithAlpha(Palette::Sky, 0.9f),
                                                    .outlineWidth = 3,
                                                    .shadow = {}});
      }
      break;
    case BathColours::Pattern::Stripes: {
      const Color bands[] = {Palette::Red, Palette::Orange, Palette::Yellow, Palette::Green, Palette::Blue, Palette::Violet};
      for (int i = 0; i < 6; ++i) {
        float x = centre.x - w * 0.5f + (i + 0.5f) * w / 6;
        // Each band is a sixth of the width, about 114.7 pixels, plus 1 so that neighbours overlap
        // and leave no seam. The braces around this case keep its array out of the scope of the
        // cases below.
        c.Fill(Shape::RoundedRect({x, centre.y}, {w / 6 + 1, h * 2}, 0).Intersect(half),
               Paint(Palette::WithAlpha(Palette::Lighter(bands[i], 0.25f), 0.85f)));
      }
      break;
    }
    case BathColours::Pattern::Drips:
      for (int i = 0; i < 9; ++i) {
        Vector2 p{rng.Range(centre.x - w * 0.42f, centre.x + w * 0.42f), rng.Range(centre.y - h * 0.3f, centre.y + h * 0.3f)};
        float r = rng.Range(7.0f, 14.0f);
        c.Fill(Shape::Circle(p, r).SmoothUnion(Shape::Circle({p.x + r, p.y + r * 0.3f}, r * 0.6f), r * 0.5f).Intersect(half),
               Paint(Palette::WithAlpha(Palette::Lighter(Palette::Lime, -0.35f), 0.7f)));
      }
      if (front)  // slime oozes over the near rim
        for (int i = 0; i < 6; ++i) {
          float x = centre.x - w * 0.4f + i * w * 0.16f;
          float len = rng.Range(14.0f, 26.0f);
          // Unlike the blobs, these are not cut to the half, so they can hang below the edge. The
          // longest ends near 82 + 43.7 + 26 + 8 = 159.7, just inside the 164 pixel canvas; longer
          // drips need a taller one.
          c.Fill(Shape::Line({x, centre.y + h * 0.42f}, {x, centre.y + h * 0.42f + len}, 12).Union(Shape::Circle({x, centre.y + h * 0.42f + len}, 8)),
                 Paint(look.waterBottom));
        }
      break;
  }
  // Shine lines on the surface.
  c.Fill(Shape::Curve({centre.x - w * 0.3f, centre.y + (front ? h * 0.22f : -h * 0.15f)},
                      {centre.x - w * 0.15f, centre.y + (front ? h * 0.3f : -h * 0.25f)},
                      {centre.x, centre.y + (front ? h * 0.24f : -h * 0.18f)}, 5)
             .Intersect(half),
         Paint(Palette::WithAlpha(Palette::White, 0.8f)));
  c.Stroke(half, 4, Paint(Palette::WithAlpha(Palette::White, 0.6f)));
  return Finish(c, std::string("water-") + (front ? "front-" : "back-") + look.key);
}
}  // namespace

PicturePtr WaterBack(BathItemColor colour) {
  // WaterFront keeps a map of its own, because one colour has two different pictures. Elements of
  // a std::map stay in place when others are inserted, so a slot stays valid as more colours are
  // added.
  static std::map<BathItemColor, PicturePtr> pictures;
  return Once(ColourSlot(pictures, colour), [colour] { return MakeWater(colour, false); });
}

PicturePtr WaterFront(BathItemColor colour) {
  static std::map<BathItemColor, PicturePtr> pictures;
  return Once(ColourSlot(pictures, colour), [colour] { return MakeWater(colour, true); });
}

namespace {
PicturePtr MakeFoam(bool front) {
  PictureCanvas c(700, 150);
  KitRandom rng(front ? 5 : 9);
  std::vector<Shape> heaps;
  // Heaps of foam at the two ends of the tub, leaving the water open in the middle where the
  // character sits (wider open in front, so the bath's colour shows).
  const float gap = front ? 150 : 90;
  for (int i = 0; i < 14; ++i) {
    float x = 30 + i * 49.0f + rng.Range(-8.0f, 8.0f);
    float off = std::abs(x - 350);
    // In front this drops heaps 4 to 9 and keeps 8; at the back it drops 5 to 8 and keeps 10. The
    // jitter of 8 pixels is too small to change either count.
    if (off < gap) continue;
    float edge = (off - gap) / (350 - gap);
    // Heaps grow quickly away from the gap and level off once edge reaches 0.625. In front, off =
    // 250 gives edge 0.5 and a radius of about 18 + 26.8, plus up to 8 at random.
    float r = (front ? 18 : 16) + 30 * std::sqrt(std::min(1.0f, edge * 1.6f)) + rng.Range(0.0f, 8.0f);
    // The last heaps taper inside the picture, so the band ends round rather than cut off.
    r = std::min({r, x - 8, 692 - x});
    // The centre rises with the radius, so the heaps' bottoms stay nearly level while the tops
    // vary. The largest possible radius, 56, spans y from about 29 to 141, inside the 150 pixel
    // canvas.
    heaps.push_back(Shape::Circle({x, 116 - r * 0.55f}, r));
  }
  // This needs at least one heap, which the spacing and both gaps provide; a gap wide enough to
  // drop them all would make this read out of range.
  Shape foam = heaps[0];
  for (size_t i = 1; i < heaps.size(); ++i) foam = foam.SmoothUnion(heaps[i], 14);
  c.Draw(foam, {.fill = Paint::Linear({0, 30}, {0, 140}, Palette::White, Color::FromBytes(226, 230, 246)),
                .outline = Palette::WithAlpha(Palette::Ink, 0.7f),
                .outlineWidth = 5,
                .shadow = {}});
  // The highlights follow the separate heaps rather than the merged foam, so each bump gets its
  // own glint, a little left of its middle and 12 pixels below its top.
  for (const Shape& h : heaps) {
    Shape::Bounds bb = h.bounds();
    Vector2 p{(bb.min.x + bb.max.x) / 2 - 6, bb.min.y + 12};
    c.Fill(Shape::Ellipse(p, {8, 5}), Paint(Palette::WithAlpha(Palette::White, 0.95f)));
  }
  // A few loose bubbles on the open water.
  for (int i = 0; i < 5; ++i) {
    Vector2 p{rng.Range(350 - gap + 20, 350 + gap - 20), rng.Range(112.0f, 124.0f)};
    float r = rng.Range(5.0f, 9.0f);
    c.Draw(Shape::Circle(p, r), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.7f)),
                                 .outline = Palette::WithAlpha(Palette::Ink, 0.5f),
                                 .outlineWidth = 2.5f,
                                 .shadow = {}});
  }
  return Finish(c, front ? "foam-front" : "foam-back");
}
}  // namespace

PicturePtr FoamFront() {
  static PicturePtr picture;
  return Once(picture, [] { return MakeFoam(true); });
}

PicturePtr FoamBack() {
  static PicturePtr picture;
  return Once(picture, [] { return MakeFoam(false); });
}

PicturePtr FoamSparkles() {
  static PicturePtr picture;
  return Once(picture, [] {
    // The canvas has the same size as the foam's, so the sparkles can be laid over either foam
    // picture without scaling.
    PictureCanvas c(700, 150);
    KitRandom rng(12);
    for (int i = 0; i < 18; ++i) {
      Vector2 p{rng.Range(30.0f, 670.0f), rng.Range(40.0f, 120.0f)};
      float r = rng.Range(7.0f, 13.0f);
      c.Fill(Shape::Star(p, 4, r, r * 0.32f), Paint(Palette::White));
    }
    return Finish(c, "foam-sparkles");
  });
}
}  // namespace BathArt
