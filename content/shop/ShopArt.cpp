/*
 * Draws the pictures of the shop and its gate, and the card and close button that AdvertsObject
 * uses too. Public functions paint a canvas inside Once and finish it with a centred pivot, so a
 * picture is painted on first use and then shared. Soft and KeyFace carry the common look: a
 * pale-to-full gradient, ink outline and slanted shadow. A change to either shows in several
 * pictures at once.
 */
#include "content/shop/ShopArt.h"

#include <memory>
#include <mutex>
#include <string>

#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace ShopArt {
namespace {
// The pivot is fixed at the centre and the scale at 100 pixels per unit.
PicturePtr Finish(const PictureCanvas& canvas, const std::string& name) {
  return std::make_shared<Picture>(canvas.ToPicture(100, {0.5f, 0.5f}, name));
}

using Kit::Once;

const Shadow kShadow{{6, 10}, 16, Color(0.15f, 0.05f, 0.25f, 0.3f)};

// The gradient is tied to the canvas, from y 0 to `height`, and not to the shape. A shape high on
// the canvas therefore comes out paler than a low one; pass the canvas height to get the usual
// shading.
Style Soft(Color colour, float height, float outline = 8) {
  return {.fill = Paint::Linear({0, 0}, {0, height}, Palette::Lighter(colour, 0.45f), colour),
          .outline = Palette::Ink,
          .outlineWidth = outline,
          .shadow = kShadow};
}

// A round key face of `colour` with a highlight, size w x h.
void KeyFace(PictureCanvas& c, float w, float h, Color colour) {
  // For a 180 px key the face is 156 x 152 and centred 3 px high, so it has 11 px free above and
  // 17 below, where the shadow falls.
  c.Draw(Shape::RoundedRect({w / 2, h / 2 - 3}, {w - 24, h - 28}, 34), Soft(colour, h, 7));
  c.Fill(Shape::Ellipse({w * 0.36f, h * 0.26f}, {w * 0.16f, h * 0.06f}), Paint(Palette::WithAlpha(Palette::White, 0.6f)));
}
}  // namespace

PicturePtr Panel() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(900, 620);
    c.Draw(Shape::RoundedRect({450, 320}, {840, 560}, 80), Soft(Palette::Cream, 620, 10));
    // Ribbon and panel share their top edge at y 40, their width and their corner radius, so their
    // top corners coincide. Intersect keeps the ribbon inside the panel if one of them is changed.
    Shape ribbon = Shape::RoundedRect({450, 120}, {840, 160}, 80).Intersect(Shape::RoundedRect({450, 320}, {840, 560}, 80));
    c.Draw(ribbon, {.fill = Paint::Linear({0, 40}, {0, 200}, Palette::Lighter(Palette::Lilac, 0.3f), Palette::Violet),
                    .outline = Palette::Ink, .outlineWidth = 8, .shadow = {}});
    // Even stars sit at y 118 and odd ones 26 px lower, giving a zigzag: (130, 118), (236, 144)
    // and so on to (766, 118).
    for (int i = 0; i < 7; ++i)  // sprinkles of stars on the ribbon
      c.Fill(Shape::Star({130.0f + i * 106, 118.0f + (i % 2) * 26}, 5, 14, 6),
             Paint(Palette::WithAlpha(Palette::White, 0.75f)));
    return Finish(c, "shop-panel");
  });
}

PicturePtr CloseButton() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(180, 180);
    c.Draw(Shape::Circle({90, 86}, 70), Soft(Palette::Red, 180));
    // The bars are joined before drawing and cross at (90, 86), the disc's centre; move all of
    // them together.
    Shape cross = Shape::Line({62, 58}, {118, 114}, 22).Union(Shape::Line({118, 58}, {62, 114}, 22));
    c.Draw(cross, {.fill = Paint(Palette::White), .outline = Color::clear(), .outlineWidth = 0, .shadow = {}});
    c.Fill(Shape::Ellipse({66, 44}, {22, 10}), Paint(Palette::WithAlpha(Palette::White, 0.5f)));
    return Finish(c, "shop-close");
  });
}

PicturePtr AdvertButton() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 260);
    // The aerials go first so that the set hides their lower ends: they meet at y 78, and the
    // set's top edge is at 150 - 85 = 65.
    c.Fill(Shape::Line({110, 40}, {150, 78}, 10), Paint(Palette::Ink));
    c.Fill(Shape::Line({190, 40}, {150, 78}, 10), Paint(Palette::Ink));
    c.Draw(Shape::RoundedRect({150, 150}, {250, 170}, 40), Soft(Palette::Sky, 260));
    c.Draw(Shape::RoundedRect({150, 150}, {196, 124}, 26),
           {.fill = Paint::Linear({0, 90}, {0, 210}, Palette::White, Palette::Lighter(Palette::Sky, 0.6f)),
            .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    c.Draw(Shape::Polygon({{128, 112}, {128, 188}, {190, 150}}).Grown(6),
           {.fill = Paint(Palette::Rose), .outline = Palette::Ink, .outlineWidth = 5, .shadow = {}});
    return Finish(c, "shop-advert");
  });
}

PicturePtr CoinPile() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(300, 220);
    // Listed from the bottom row up, three, two and one, because later coins cover earlier ones.
    // Since Soft shades by canvas height, the top coin at y 74 is also paler than those at 160.
    const Vector2 coins[] = {{90, 160}, {150, 168}, {210, 160}, {120, 118}, {180, 118}, {150, 74}};
    for (Vector2 at : coins) {
      c.Draw(Shape::Ellipse(at, {56, 40}), Soft(Palette::Gold, 220, 6));
      c.Fill(Shape::Star(at, 5, 18, 8), Paint(Palette::Lighter(Palette::Yellow, 0.5f)));
    }
    return Finish(c, "shop-coins");
  });
}

PicturePtr Key() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(180, 180);
    KeyFace(c, 180, 180, Palette::Lilac);
    return Finish(c, "gate-key");
  });
}

PicturePtr ConfirmKey() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(180, 180);
    KeyFace(c, 180, 180, Palette::Green);
    // The tick is painted after the key face, which would otherwise cover it.
    c.Fill(Shape::Polyline({{52, 92}, {80, 120}, {130, 62}}, 18), Paint(Palette::White));
    return Finish(c, "gate-confirm");
  });
}

PicturePtr ClearKey() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(180, 180);
    KeyFace(c, 180, 180, Palette::Orange);
    // The arc starts at 200 degrees on a radius of 36, at about (62, 84). The triangle below is
    // placed around that point with its tip to the left, so moving the arc means moving the
    // arrowhead too.
    c.Fill(Shape::Arc({96, 96}, 36, 200, 260, 16), Paint(Palette::White));
    c.Fill(Shape::Polygon({{40, 82}, {76, 58}, {78, 104}}), Paint(Palette::White));
    return Finish(c, "gate-clear");
  });
}

PicturePtr AnswerBox() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(320, 190);
    // Doesn't use Soft: the gradient runs from 15 to 175, exactly the box's own top and bottom (95
    // - 80 and 95 + 80), and there is no shadow.
    c.Draw(Shape::RoundedRect({160, 95}, {290, 160}, 40),
           {.fill = Paint::Linear({0, 15}, {0, 175}, Palette::White, Palette::Lighter(Palette::Sky, 0.7f)),
            .outline = Palette::Ink, .outlineWidth = 7, .shadow = {}});
    return Finish(c, "gate-answer");
  });
}

PicturePtr GateCard() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(1000, 860);
    // AdvertsObject shows this card behind its apps grid, so a change here appears there as well.
    c.Draw(Shape::RoundedRect({500, 430}, {940, 800}, 90), Soft(Palette::Cream, 860, 10));
    return Finish(c, "gate-card");
  });
}
}  // namespace ShopArt
