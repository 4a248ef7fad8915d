/*
 * Builds the logo from vector shapes, either as one still picture or as a skeleton with an intro
 * and an idle animation. Letter outlines are made at height 1, centred and scaled up, then painted
 * with an outline, a shadow and a highlight. Flat paints cloud and letters onto one canvas, while
 * Build gives the cloud and each letter a picture and a bone of its own. Both work out the word
 * width, cloud size and letter positions with the same sums, so a change to spacing in one must be
 * made in the other to keep them matching.
 */
#include "content/characters/GameLogo.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace GameLogoArt {
namespace {
constexpr float kPixelsPerUnit = 100;
constexpr float kStroke = 0.24f;  // letter stroke width at letter height 1
constexpr float kLetterScale = 1.25f;

// Paints into a picture that covers centre plus or minus half, with 0.2 units more on each side so
// outlines and shadows have room. The callback works in logo units with y up: the negative y scale
// flips the canvas, and the last translation puts centre in the middle of the picture.
PicturePtr Draw(const char* name, Vector2 centre, Vector2 half, const std::function<void(PictureCanvas&)>& draw) {
  const int width = static_cast<int>(std::ceil((half.x + 0.2f) * 2 * kPixelsPerUnit));
  const int height = static_cast<int>(std::ceil((half.y + 0.2f) * 2 * kPixelsPerUnit));
  PictureCanvas canvas(width, height);
  canvas.Translate({width * 0.5f, height * 0.5f});
  canvas.Scale(Vector2{kPixelsPerUnit, -kPixelsPerUnit});
  canvas.Translate(-centre);
  draw(canvas);
  return std::make_shared<Picture>(canvas.ToPicture(kPixelsPerUnit, {0.5f, 0.5f}, name));
}

// Points along a circular arc, angles in degrees counter-clockwise from the right (y up).
std::vector<Vector2> ArcPoints(Vector2 centre, float radius, float from, float to, int count = 9) {
  std::vector<Vector2> points;
  // There are count steps and so count + 1 points, both ends included. From 180 to 0 in 9 steps
  // goes clockwise by 20 degrees a time. The count is also the divisor and must be at least 1.
  for (int i = 0; i <= count; ++i) {
    const float a = (from + (to - from) * static_cast<float>(i) / count) * kDeg2Rad;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

struct Letter {
  char glyph;
  float width;  // advance, at letter height 1
  Shape shape;  // baseline at y = 0, left edge at x = 0
};

Shape Stroke(std::vector<Vector2> points) { return Shape::Polyline(std::move(points), kStroke); }

std::vector<Letter> Letters() {
  const float w = kStroke * 0.5f;
  // Shifts a point by half a stroke, 0.12, so that a line drawn at 0 has its outer edge, not its
  // middle, on the baseline or the left edge.
  auto at = [w](float x, float y) { return Vector2{x + w, y + w}; };
  std::vector<Letter> letters;
  letters.push_back({'F', 0.56f,
                     Stroke({at(0, 0), at(0, 0.86f), at(0.44f, 0.86f)}).Union(Stroke({at(0, 0.46f), at(0.34f, 0.46f)}))});
  letters.push_back({'l', 0.26f, Stroke({at(0, 0.92f), at(0, 0)})});
  {
    auto bowl = ArcPoints(at(0.21f, 0.21f), 0.21f, 180, 360);
    // The arc runs from the left through the bottom to the right, so the left top has to go in
    // front of it and the right top after it to make one unbroken line.
    bowl.insert(bowl.begin(), at(0, 0.58f));
    bowl.push_back(at(0.42f, 0.58f));
    letters.push_back({'u', 0.64f, Stroke(bowl).Union(Stroke({at(0.42f, 0.58f), at(0.42f, 0)}))});
  }
  {
    Shape m = Stroke({at(0, 0), at(0, 0.58f)});
    auto arch1 = ArcPoints(at(0.17f, 0.4f), 0.17f, 180, 0);
    arch1.push_back(at(0.34f, 0));
    // The second arch begins at x = 0.51 - 0.17 = 0.34, exactly where the first one comes down, so
    // the two share the middle leg.
    auto arch2 = ArcPoints(at(0.51f, 0.4f), 0.17f, 180, 0);
    arch2.push_back(at(0.68f, 0));
    letters.push_back({'m', 0.9f, m.Union(Stroke(arch1)).Union(Stroke(arch2))});
  }
  letters.push_back({'b', 0.64f,
                     Stroke({at(0, 0.92f), at(0, 0.2f)}).Union(Stroke(ArcPoints(at(0.21f, 0.23f), 0.22f, 0, 360, 16)))});
  letters.push_back({'i', 0.26f, Stroke({at(0, 0), at(0, 0.52f)}).Union(Shape::Circle(at(0, 0.86f), kStroke * 0.62f))});
  {
    auto stem = std::vector<Vector2>{at(0.14f, 0.9f)};
    // The hook starts at x = 0.32 - 0.18 = 0.14, the same x as the top of the stem, which makes
    // the joining line vertical.
    auto hook = ArcPoints(at(0.32f, 0.18f), 0.18f, 180, 300, 6);
    stem.insert(stem.end(), hook.begin(), hook.end());
    letters.push_back({'t', 0.56f, Stroke(stem).Union(Stroke({at(0, 0.6f), at(0.4f, 0.6f)}))});
  }
  {
    auto s = ArcPoints(at(0.2f, 0.43f), 0.16f, 20, 270, 10);
    auto lower = ArcPoints(at(0.2f, 0.15f), 0.14f, 90, -160, 10);
    // The upper arc ends at y = 0.27 and the lower one starts at 0.29 at the same x. Leaving out
    // that first point avoids a tiny backward step in the stroke.
    s.insert(s.end(), lower.begin() + 1, lower.end());
    letters.push_back({'s', 0.52f, Stroke(s)});
  }
  return letters;
}

// One colour for each of the eight letters. Flat and Build index it with i % 8, so a change in the
// number of colours must be made there too.
const Color kLetterColours[] = {Palette::Rose,  Palette::Orange, Palette::Gold,  Palette::Green,
                                Palette::Sky,   Palette::Violet, Palette::Pink,  Palette::Blue};
constexpr float kWordY = -0.55f;

// The cloud behind the word, centred on the origin.
void DrawCloud(PictureCanvas& c, float cloudHalf) {
  Shape cloud = Shape::RoundedRect({0, -0.1f}, {cloudHalf * 2, 1.9f}, 0.95f);
  for (int i = 0; i < 5; ++i) {
    // Spreads five puffs evenly from -0.72 to 0.72 of cloudHalf; the second and fourth sit 0.12
    // higher.
    const float x = -cloudHalf * 0.72f + cloudHalf * 1.44f * static_cast<float>(i) / 4;
    cloud = cloud.SmoothUnion(Shape::Circle({x, 0.7f + 0.12f * static_cast<float>(i % 2)}, 0.6f), 0.3f);
  }
  c.Draw(cloud, {.fill = Paint::Linear({0, 1.4f}, {0, -1.1f}, Palette::White, Palette::Lighter(Palette::Lilac, 0.45f)),
                 .outline = Palette::Ink,
                 .outlineWidth = 0.1f,
                 .shadow = Shadow{{0, 0.08f}, 0.16f, Color(0.15f, 0.05f, 0.25f, 0.25f)}});
  for (Vector2 p : {Vector2{-cloudHalf * 0.8f, 0.5f}, Vector2{cloudHalf * 0.6f, 0.55f}})
    c.Fill(Shape::Ellipse(p, {0.32f, 0.13f}), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
}

// A letter at its size on the logo, its baseline centre at the origin.
Shape LetterShape(const Letter& l) {
  // Centring comes before scaling because the width is in unscaled letter units.
  return l.shape.Transformed(PictureTransform::Translation({-l.width * 0.5f, 0}))
      .Transformed(PictureTransform::Scaling({kLetterScale, kLetterScale}));
}

// One bubble letter, its baseline centre at the origin.
void DrawLetter(PictureCanvas& c, const Shape& shape, Color colour) {
  c.Draw(shape, {.fill = Paint::Linear({0, 1.2f}, {0, 0}, Palette::Lighter(colour, 0.45f), colour),
                 .outline = Palette::Ink,
                 .outlineWidth = 0.09f,
                 .shadow = Shadow{{0, 0.04f}, 0.06f, Color(0.15f, 0.05f, 0.25f, 0.3f)}});
  // The shine is the letter shrunk by 0.24 * 0.3 * 1.25 = 0.09 and cut to the band from y = 0.8 to
  // 1.2, so it stays inside the outline near the top.
  c.Fill(shape.Grown(-kStroke * 0.3f * kLetterScale).Intersect(Shape::RoundedRect({0, 1.0f}, {2, 0.4f}, 0)),
         Paint(Palette::WithAlpha(Palette::White, 0.35f)));
}
}  // namespace

PicturePtr Flat() {
  const std::vector<Letter> letters = Letters();
  float total = -0.1f;
  // For these eight letters the sum is 5.14 * 1.25 - 0.1 = 6.325, which makes cloudHalf about
  // 3.71.
  for (const Letter& l : letters) total += (l.width + 0.1f) * kLetterScale;
  const float cloudHalf = total * 0.5f + 0.55f;
  return Draw("logo-flat", {0, 0}, {cloudHalf + 0.3f, 1.55f}, [&](PictureCanvas& c) {
    DrawCloud(c, cloudHalf);
    // The letters where the logo's bones put them: side by side along the word's baseline.
    float x = -total * 0.5f;
    for (size_t i = 0; i < letters.size(); ++i) {
      const Letter& l = letters[i];
      const float width = l.width * kLetterScale;
      // Without Save and Restore the translations would add up from letter to letter.
      c.Save();
      c.Translate({x + width * 0.5f, kWordY});
      DrawLetter(c, LetterShape(l), kLetterColours[i % 8]);
      c.Restore();
      x += width + 0.1f * kLetterScale;
    }
  });
}

std::shared_ptr<SkeletonData> Build() {
  auto data = std::make_shared<SkeletonData>("game-logo");
  data->AddBone("root");
  data->AddBone("badge", "root");
  data->AddBone("word", "root", {.Y = kWordY});
  data->AddBone("sparkles", "root");

  const std::vector<Letter> letters = Letters();
  float total = -0.1f;
  for (const Letter& l : letters) total += (l.width + 0.1f) * kLetterScale;

  // The cloud behind the word.
  const float cloudHalf = total * 0.5f + 0.55f;
  data->AddSlot("badge", "badge",
                {.Picture = Draw("logo-cloud", {0, 0}, {cloudHalf + 0.3f, 1.55f}, [cloudHalf](PictureCanvas& c) { DrawCloud(c, cloudHalf); })});

  float x = -total * 0.5f;
  for (size_t i = 0; i < letters.size(); ++i) {
    const Letter& l = letters[i];
    const float width = l.width * kLetterScale;
    // The animations below rebuild this same name from the index, so the pattern has to stay
    // identical in all the loops.
    const std::string bone = "letter" + std::to_string(i);
    const float centre = x + width * 0.5f;
    data->AddBone(bone, "word", {.X = centre});
    const Color colour = kLetterColours[i % 8];
    const Shape shape = LetterShape(l);
    // The picture is painted around y = 0.6, and the slot's Y of 0.6 lifts it by the same amount,
    // which leaves the letter's baseline on its bone.
    data->AddSlot(bone, bone,
                  {.Picture = Draw(bone.c_str(), {0, 0.6f}, {width * 0.5f + 0.2f, 0.75f},
                                   [shape, colour](PictureCanvas& c) { DrawLetter(c, shape, colour); }),
                   .Y = 0.6f});
    x += width + 0.1f * kLetterScale;
  }

  data->AddSlot("sparkles", "sparkles",
                {.Picture = Draw("logo-sparkles", {0, 0.2f}, {cloudHalf + 0.5f, 1.6f}, [cloudHalf](PictureCanvas& c) {
                   const std::pair<Vector2, float> stars[] = {{{-cloudHalf - 0.2f, 1.1f}, 0.3f}, {{cloudHalf + 0.15f, 1.3f}, 0.36f},
                                                              {{cloudHalf + 0.3f, -0.8f}, 0.22f}, {{-cloudHalf + 0.2f, -1.2f}, 0.2f}};
                   for (auto [p, r] : stars)
                     c.Draw(Shape::Star(p, 4, r, r * 0.32f), {.fill = Paint(Palette::Yellow), .outline = Palette::Ink,
                                                             .outlineWidth = 0.06f, .shadow = {}});
                 }),
                 .Y = 0.2f},
                Color(1, 1, 1, 0));

  // A twinkle that runs along the tops of the letters.
  data->AddBone("glint", "word", {.X = -total * 0.5f, .Y = 1.25f});
  data->AddSlot("glint", "glint", {.Picture = Draw("logo-glint", {0, 0}, {0.22f, 0.22f}, [](PictureCanvas& c) {
                                     c.Draw(Shape::Star({0, 0}, 4, 0.2f, 0.06f), {.fill = Paint(Palette::Lighter(Palette::Yellow, 0.3f)),
                                                                                 .outline = Palette::Ink,
                                                                                 .outlineWidth = 0.04f,
                                                                                 .shadow = {}});
                                     c.Fill(Shape::Circle({0, 0}, 0.05f), Paint(Palette::White));
                                   })},
                Color(1, 1, 1, 0));

  const KeyCurve ease = KeyCurve::EaseInOut();
  Animation& in = data->AddAnimation("in");
  in.ScaleKeys("badge", {{0, {0, 0}, ease}, {0.3f, {1.12f, 1.1f}, ease}, {0.45f, {0.95f, 0.97f}, ease}, {0.6f, {1, 1}}});
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string bone = "letter" + std::to_string(i);
    // Letters pop in 0.08 s apart. The last starts at 0.3 + 0.56 = 0.86 s and settles at 1.36 s,
    // within the 1.7 s duration.
    const float t = 0.3f + 0.08f * static_cast<float>(i);
    in.ScaleKeys(bone, {{t, {0, 0}, ease}, {t + 0.16f, {1.25f, 1.3f}, ease}, {t + 0.28f, {0.9f, 0.88f}, ease},
                        {t + 0.4f, {1.03f, 1.03f}, ease}, {t + 0.5f, {1, 1}}});
    in.TranslateKeys(bone, {{t, {0, 0.7f}, ease}, {t + 0.16f, {0, -0.05f}, ease}, {t + 0.3f, {0, 0}}});
    in.RotateKeys(bone, {{t, -25, ease}, {t + 0.18f, 8, ease}, {t + 0.34f, -2, ease}, {t + 0.5f, 0}});
  }
  in.AlphaKeys("sparkles", {{1.1f, 0, ease}, {1.4f, 1}});
  in.ScaleKeys("sparkles", {{1.1f, {0.6f, 0.6f}, ease}, {1.4f, {1.08f, 1.08f}, ease}, {1.6f, {1, 1}}});
  in.Duration = 1.7f;

  Animation& idle = data->AddAnimation("idle");
  idle.ScaleKeys("badge", {{0, {1, 1}, ease}, {1.2f, {1.02f, 0.98f}, ease}, {2.4f, {1, 1}}});
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string bone = "letter" + std::to_string(i);
    // The hop passes along the word 0.15 s at a time. The last letter starts at 1.05 s and is down
    // at 1.53 s; a longer word or a slower wave must still finish before the closing key at 2.4 s.
    // For the first letter two equal keys share time 0.
    const float t = 0.15f * static_cast<float>(i);
    idle.TranslateKeys(bone, {{0, {0, 0}, ease}, {t, {0, 0}, ease}, {t + 0.22f, {0, 0.16f}, ease}, {t + 0.48f, {0, 0}, ease}, {2.4f, {0, 0}}});
    idle.ScaleKeys(bone, {{0, {1, 1}, ease}, {t, {1, 1}, ease}, {t + 0.1f, {1.06f, 0.94f}, ease}, {t + 0.24f, {0.96f, 1.06f}, ease},
                          {t + 0.48f, {1, 1}, ease}, {2.4f, {1, 1}}});
  }
  idle.AlphaKeys("sparkles", {{0, 1, ease}, {0.6f, 0.5f, ease}, {1.2f, 1, ease}, {1.8f, 0.5f, ease}, {2.4f, 1}});
  // The glint crosses the word from 1.4 to 2.2 s and goes back in the last 0.2 s, when its alpha
  // is 0.
  idle.TranslateKeys("glint", {{0, {0, 0}}, {1.4f, {0, 0}}, {2.2f, {total, 0}}, {2.4f, {0, 0}}});
  idle.AlphaKeys("glint", {{0, 0}, {1.4f, 0, ease}, {1.55f, 1}, {2.05f, 1, ease}, {2.2f, 0}, {2.4f, 0}});
  idle.RotateKeys("glint", {{0, 0}, {1.4f, 0}, {2.2f, -270}, {2.4f, -360}});
  idle.ScaleKeys("glint", {{0, {1, 1}}, {1.4f, {0.6f, 0.6f}, ease}, {1.8f, {1.2f, 1.2f}, ease}, {2.2f, {0.6f, 0.6f}}, {2.4f, {1, 1}}});
  idle.RotateKeys("sparkles", {{0, 0, ease}, {1.2f, 2, ease}, {2.4f, 0}});
  // Every track ends here on the value it starts with, and the glint's -360 degrees is a full
  // turn, so the animation can repeat without a jump.
  idle.Duration = 2.4f;
  return data;
}
}  // namespace GameLogoArt
