// The particles of the bath's colours and the snowball.

#include "content/bath/BathArt.h"

#include <cmath>
#include <map>
#include <string>

#include "content/bath/BathColours.h"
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

PicturePtr Bubble() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The gradient's centre lies up and to the left of the bubble's, on the side of the white
    // glint, so both suggest one light. The low alphas let the water show through.
    c.Fill(Shape::Circle({32, 32}, 26), Paint::Radial({24, 24}, 34, Palette::WithAlpha(Palette::White, 0.35f), Palette::WithAlpha(Palette::Lilac, 0.45f)));
    c.Stroke(Shape::Circle({32, 32}, 26), 4, Paint(Palette::WithAlpha(Palette::White, 0.95f)));
    c.Fill(Shape::Ellipse({23, 21}, {7, 4.5f}), Paint(Palette::White));
    return Finish(c, "bubble");
  });
}

// One picture per colour, tinted with the lower colour of its water. All of them carry the same
// picture name, so the name can't tell the colours apart.
PicturePtr TintedBubble(BathItemColor colour) {
  static std::map<BathItemColor, PicturePtr> pictures;
  // ColourSlot's lock covers only the lookup. The reference stays good after it, since a std::map
  // doesn't move its entries when others are inserted.
  return Once(ColourSlot(pictures, colour), [colour] {
    Color tint = BathColours::Of(colour).waterBottom;
    PictureCanvas c(64, 64);
    c.Fill(Shape::Circle({32, 32}, 26), Paint::Radial({24, 24}, 34, Palette::WithAlpha(Palette::Lighter(tint, 0.6f), 0.5f), Palette::WithAlpha(tint, 0.65f)));
    c.Stroke(Shape::Circle({32, 32}, 26), 4, Paint(Palette::WithAlpha(Palette::White, 0.95f)));
    c.Fill(Shape::Ellipse({23, 21}, {7, 4.5f}), Paint(Palette::White));
    return Finish(c, "bubble-tinted");
  });
}

PicturePtr Sparkle() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Fill(Shape::Star({32, 32}, 4, 30, 8), Paint::Radial({32, 32}, 30, Palette::White, Palette::Lighter(Palette::Gold, 0.2f)));
    return Finish(c, "sparkle");
  });
}

PicturePtr Snowflake() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // Three lines through the centre make six arms 60 degrees apart. For k = 1, d is about {12,
    // 20.8}, so the line runs from {20, 11.2} to {44, 52.8}.
    for (int k = 0; k < 3; ++k) {
      float a = k * 60 * kDeg2Rad;
      Vector2 d{std::cos(a) * 24, std::sin(a) * 24};
      c.Fill(Shape::Line({32 - d.x, 32 - d.y}, {32 + d.x, 32 + d.y}, 6), Paint(Palette::White));
    }
    c.Fill(Shape::Circle({32, 32}, 7), Paint(Palette::Lighter(Palette::Ice, 0.3f)));
    return Finish(c, "snowflake");
  });
}

PicturePtr Leaf() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Ellipse({32, 32}, {26, 13}).Transformed(TurnAbout(-30, {32, 32})),
           Outlined(Paint(Palette::Green), 4, false));
    // The vein climbs 20 pixels over 36, about 29 degrees, to follow the leaf's 30 degree tilt;
    // change the two together.
    c.Fill(Shape::Line({14, 42}, {50, 22}, 3), Paint(Palette::Lighter(Palette::Green, -0.3f)));
    return Finish(c, "leaf");
  });
}

PicturePtr Heart() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Heart({32, 33}, 48), Outlined(Paint::Linear({0, 10}, {0, 56}, Palette::Lighter(Palette::Red, 0.35f), Palette::Red), 4, false));
    return Finish(c, "heart");
  });
}

PicturePtr Petal() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The circle fills out the upper end: at y = 10 the ellipse is only about 5.6 pixels wide to
    // each side, the circle 8.
    c.Draw(Shape::Ellipse({32, 32}, {14, 24}).SmoothUnion(Shape::Circle({32, 16}, 10), 6),
           Outlined(Paint::Linear({0, 8}, {0, 56}, Palette::Lighter(Palette::Pink, 0.4f), Palette::Rose), 3, false));
    return Finish(c, "petal");
  });
}

PicturePtr Note() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // Head, stem and flag are united before the fill, so they form one silhouette. The stem's top
    // and the flag's start share the point {32, 12}; move one and the flag comes loose.
    c.Fill(Shape::Ellipse({22, 46}, {12, 9}).Union(Shape::Line({32, 46}, {32, 12}, 5)).Union(Shape::Curve({32, 12}, {44, 16}, {48, 28}, 5)),
           Paint(Palette::Violet));
    return Finish(c, "note");
  });
}

PicturePtr SlimeDrop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The two circles don't touch: the lower one's top is at y = 20, the upper one's bottom at 19.
    // The smooth union's blend of 14 bridges the gap and draws out the neck.
    c.Draw(Shape::Circle({32, 38}, 18).SmoothUnion(Shape::Circle({32, 14}, 5), 14),
           Outlined(Paint::Radial({26, 32}, 26, Palette::Lighter(Palette::Lime, 0.4f), Palette::Lighter(Palette::Lime, -0.2f)), 4, false));
    return Finish(c, "slime-drop");
  });
}

PicturePtr Sun() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The star goes first and the disc over it. The disc's radius of 17 stays inside the star's
    // inner radius of 20, so the rays keep their full length.
    c.Fill(Shape::Star({32, 32}, 10, 30, 20), Paint(Palette::Lighter(Palette::Yellow, 0.2f)));
    c.Fill(Shape::Circle({32, 32}, 17), Paint::Radial({28, 28}, 20, Palette::Lighter(Palette::Yellow, 0.5f), Palette::Gold));
    return Finish(c, "sun");
  });
}

PicturePtr OrangeSlice() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    c.Draw(Shape::Circle({32, 32}, 26), Outlined(Paint(Palette::Orange), 4, false));
    c.Fill(Shape::Circle({32, 32}, 19), Paint(Palette::Lighter(Palette::Orange, 0.45f)));
    // Each spoke runs from the centre outwards only, hence six steps here against the snowflake's
    // three. They stop at 19, the edge of the flesh, and leave the 7 pixel peel unbroken.
    for (int k = 0; k < 6; ++k) {
      float a = k * 60 * kDeg2Rad;
      c.Fill(Shape::Line({32, 32}, {32 + std::cos(a) * 19, 32 + std::sin(a) * 19}, 3), Paint(Palette::WithAlpha(Palette::White, 0.9f)));
    }
    return Finish(c, "orange-slice");
  });
}

PicturePtr Drop() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(64, 64);
    // The same construction as the slime drop with a smaller tip: the gap between the circles is 7
    // pixels here, so the blend is wider, 16.
    c.Fill(Shape::Circle({32, 38}, 16).SmoothUnion(Shape::Circle({32, 12}, 3), 16), Paint(Palette::White));
    c.Fill(Shape::Ellipse({26, 34}, {4, 6}), Paint(Palette::WithAlpha(Palette::Sky, 0.5f)));
    return Finish(c, "drop");
  });
}

PicturePtr SnowBall() {
  static PicturePtr picture;
  return Once(picture, [] {
    PictureCanvas c(96, 96);
    // Unlike the small particles, the ball keeps Outlined's default soft shadow.
    c.Draw(Shape::Circle({48, 48}, 38), Outlined(Paint::Radial({38, 36}, 50, Palette::White, Palette::Lighter(Palette::Ice, -0.05f)), 5));
    c.Fill(Shape::Circle({36, 34}, 8), Paint(Palette::White));
    // At 200 pixels per unit the 96 pixel canvas is 0.48 units across; at the default 100 it would
    // be twice that.
    return Finish(c, "snowball", 200);
  });
}
}  // namespace BathArt
