// The characters' pictures and the rig that holds them. Every part is drawn in its bone's own
// space (units, y up) and becomes one attachment, so the pictures line up with the bones by
// construction. One line weight, one light-from-above gradient per shape and the palette's plum
// ink keep the three characters and the splash's star one family.

#include "content/characters/CharacterRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"

namespace CharacterRig {
namespace {
// Builds one complete character rig per call: Build makes a Builder, and Finish adds the bones
// first, then the slots from back to front, then hands the rig out. The helpers above the class
// turn shapes into pictures, so most of Builder is geometry given in bone units. Along the way the
// rig collects slot names in its skin, face, coat and effect lists. Coats and effects start with
// alpha 0, so the setup pose is the plain character. The state shared between builders is the
// picture cache in SharedPart, which takes a lock.
constexpr float kPixelsPerUnit = 100;
constexpr float kLine = 0.1f;       // main outline, about 2.5 % of the character's height
constexpr float kFineLine = 0.07f;  // features: smiles, brows, closed eyes
constexpr float kMargin = 0.14f;    // room around a part for its outline and shadow

// Shadow offsets and blurs are in shape units (here units of the character), like the shapes.
const Shadow kPartShadow{{0, 0.035f}, 0.07f, Color(0.15f, 0.05f, 0.25f, 0.22f)};

using Painter = std::function<void(PictureCanvas&)>;

// A part drawn in bone space: `centre` and `half` (half the size) bound what `paint` draws, in units
// with y up. The picture is placed on the bone at `centre`.
SlotAttachment Part(std::string name, Vector2 centre, Vector2 half, const Painter& paint) {
  // The margin is added on both sides before scaling, so a half width of 0.5 gives about (0.5 +
  // 0.14) * 2 * 100 = 128 pixels. Rounding up keeps a fraction of a pixel from being lost at the
  // edge.
  const int width = static_cast<int>(std::ceil((half.x + kMargin) * 2 * kPixelsPerUnit));
  const int height = static_cast<int>(std::ceil((half.y + kMargin) * 2 * kPixelsPerUnit));
  PictureCanvas canvas(width, height);
  // These three steps work on a drawn point in reverse order: the point is taken relative to the
  // part's centre, scaled to pixels with y turned over, then moved to the middle of the canvas.
  // With centre {0, 0.72} a point at y 1.72 lands 100 pixels above the middle. Swapping steps
  // would scale the offsets wrongly.
  canvas.Translate({width * 0.5f, height * 0.5f});
  canvas.Scale(Vector2{kPixelsPerUnit, -kPixelsPerUnit});
  canvas.Translate(-centre);
  paint(canvas);
  // The pivot is the middle of the picture, which is where the part's centre was drawn, so X and Y
  // below put it back exactly where the painter drew it. The name is used here before the next
  // line moves it away.
  auto picture = std::make_shared<Picture>(canvas.ToPicture(kPixelsPerUnit, {0.5f, 0.5f}, name));
  return {.Name = std::move(name), .Picture = std::move(picture), .X = centre.x, .Y = centre.y};
}

// A part that looks the same on every character (eyes, mouths, effects, coats): drawn once and
// shared by all of them.
SlotAttachment SharedPart(const std::string& name, Vector2 centre, Vector2 half, const Painter& paint) {
  // The lock is held while a new picture is being painted, so a painter passed to SharedPart must
  // not call SharedPart itself: this mutex is not recursive and the thread would wait for itself.
  static std::mutex guard;  // two characters may be built on two threads at once
  static std::map<std::string, SlotAttachment> made;
  const std::lock_guard<std::mutex> lock(guard);
  auto found = made.find(name);
  // The name is the only key. Once a name is cached, the centre, half and painter of later calls
  // are ignored, so two different drawings must not share a name, and a drawing that depends on
  // species or side belongs in Part. Callers get a copy of the attachment that points to the same
  // picture.
  if (found == made.end()) found = made.emplace(name, Part(name, centre, half, paint)).first;
  return found->second;
}

// Lighter on top, the colour itself below, over the vertical extent [bottom, top].
Paint TopLight(Color colour, float top, float bottom, float light = 0.45f) {
  // Both stops have x 0, so the colour changes only with height. Top comes before bottom in the
  // arguments, in bone space, and the two should match the extent of the shape being filled, as
  // the gradient knows nothing of the shape.
  return Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(colour, light), colour);
}

// The common look for solid parts. Small details that sit on another part, such as toes and the
// snorkel, pass false so they cast no shadow of their own.
Style Outlined(Paint fill, bool shadow = true) {
  return {.fill = std::move(fill),
          .outline = Palette::Ink,
          .outlineWidth = kLine,
          .shadow = shadow ? std::optional<Shadow>(kPartShadow) : std::nullopt};
}

// A tapered tube through points (a lock of mane, a trunk, a tail): circles along the path, their
// radius easing from `from` to `to`.
Shape Tube(const std::vector<Vector2>& path, float from, float to) {
  // The path needs at least one point, because the last one is read below. With exactly one point
  // the loop is skipped and the result is a single circle of radius `to`.
  std::vector<Shape> circles;
  // Circles closer than half the thinner radius leave no visible scallops.
  const float spacing = std::max(0.01f, std::min(from, to) * 0.45f);
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const float length = (path[i + 1] - path[i]).magnitude();
    // At least one step, so two equal points do not lead to a division by zero. For the arm, 0.56
    // long with radii 0.17 and 0.2, the spacing is 0.17 * 0.45 = 0.0765, which gives 8 steps and,
    // with the closing circle, 9 circles.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int s = 0; s < steps; ++s) {
      // The radius eases by segment count and not by length. The rabbit's ear tip has points at 0,
      // 0.36 and 0.56, so the radius is halfway, 0.19, at 0.36, although that is about two thirds
      // of the way up. Adding a point to a path therefore changes its taper.
      const float t = (static_cast<float>(i) + static_cast<float>(s) / steps) / static_cast<float>(path.size() - 1);
      const Vector2 p = path[i] + (path[i + 1] - path[i]) * (static_cast<float>(s) / steps);
      circles.push_back(Shape::Circle(p, from + (to - from) * t));
    }
  }
  // Every segment stops short of its end point, so joints are not drawn twice. That leaves the
  // very last point to be added here.
  circles.push_back(Shape::Circle(path.back(), to));
  // Joining the circles into one shape makes the outline run round the whole tube instead of round
  // each circle.
  return Shape::UnionOf(std::move(circles));
}

// Points of a quadratic curve, for tubes that bend.
std::vector<Vector2> Bend(Vector2 a, Vector2 control, Vector2 b, int points = 6) {
  std::vector<Vector2> out;
  // `points` counts the pieces, so 6 gives 7 points, and it must be at least 1 because it is
  // divided by. The curve starts at a and ends at b but only leans toward the control point:
  // halfway it is a/4 + control/2 + b/4. For the unicorn's tail that is (0.655, 0.065), well short
  // of the control point (1.0, 0.4).
  for (int i = 0; i <= points; ++i) {
    const float t = static_cast<float>(i) / points;
    const float u = 1 - t;
    out.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
  }
  return out;
}

// ColoursOf fills this by position, so changing the order of the fields silently swaps colours.
// `skin` and `skinDeep` are the two ends of the body gradient, `inner` colours the insides of the
// ears, and `accent` the hooves and the elephant's toes.
struct Colours {
  Color skin, skinDeep, inner, accent, belly;
};

Colours ColoursOf(Species species) {
  switch (species) {
    case Species::Unicorn:
      return {Palette::White, Color::FromBytes(232, 224, 248), Palette::Pink, Palette::Lilac,
              Color::FromBytes(255, 236, 246)};
    case Species::Elephant:
      return {Color::FromBytes(178, 204, 234), Color::FromBytes(150, 180, 218), Palette::Lighter(Palette::Pink, 0.3f),
              Palette::Cream, Color::FromBytes(204, 224, 246)};
    case Species::Rabbit:
      return {Color::FromBytes(255, 240, 214), Color::FromBytes(248, 222, 184), Palette::Pink, Palette::Rose,
              Palette::White};
  }
  // Reached only by a value outside the three cases above, which then gets default colours.
  return {};
}

// The character's skin: a gentle gradient from its light top to its deeper colour.
Paint SkinPaint(const Colours& c, float top, float bottom) {
  return Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(c.skin, 0.5f), c.skinDeep);
}

Shape HeadShape(Species species) {
  // An ellipse takes its radii, while RoundedRect takes its full size. This head therefore spans y
  // 0.04 to 1.90, which is why its gradients run from 1.9 to 0. The head, its flush, its gold and
  // its mud are all cut from this shape, so a change here carries over to them.
  Shape head = Shape::Ellipse({0, 0.97f}, {1.06f, 0.93f});
  // The rabbit gets a second, lower ellipse blended in, which makes the face fuller at the cheeks.
  // Because of this difference, pictures cut from the head shape cannot be shared between species.
  if (species == Species::Rabbit) head = head.SmoothUnion(Shape::Ellipse({0, 0.62f}, {1.04f, 0.6f}), 0.25f);
  return head;
}

Shape TorsoShape() {
  // The shape takes no species, and that is what lets gold_body and mud_body be shared parts. It
  // reaches up to y 1.52, past the head bone at 1.38, so the head overlaps it and no gap opens at
  // the neck.
  return Shape::Ellipse({0, 0.7f}, {0.74f, 0.82f}).SmoothUnion(Shape::Ellipse({0, 0.3f}, {0.78f, 0.42f}), 0.2f);
}

Shape LegShape(Species species) {
  // The leg spans y 0.26 to -0.30. With its bone 0.28 above the body, the sole lies at about 0, on
  // the ground.
  Shape leg = Shape::RoundedRect({0, -0.02f}, {0.46f, 0.56f}, 0.2f);
  // The foot ellipse is wider than the leg, 0.3 against 0.23 on each side. The muddy leg uses this
  // same function and so follows the foot.
  if (species == Species::Rabbit) leg = leg.SmoothUnion(Shape::Ellipse({0, -0.18f}, {0.3f, 0.14f}), 0.1f);
  return leg;
}

// Mud: glossy brown with a darker rim.
Style MudStyle(float top, float bottom) {
  return {.fill = Paint::Linear({0, top}, {0, bottom}, Palette::Lighter(Palette::Mud, 0.15f), Palette::Lighter(Palette::Mud, -0.2f)),
          .outline = Palette::Lighter(Palette::Mud, -0.45f),
          .outlineWidth = 0.05f,
          .shadow = {}};
}

// A splat: a blob with droplets around it and a drip running down.
Shape Splat(Vector2 at, float r, float drip) {
  // Two side lobes melt into the main circle. All offsets scale with r, so a splat keeps its form
  // at any size.
  Shape splat = Shape::Circle(at, r)
                    .SmoothUnion(Shape::Circle(at + Vector2{r * 0.8f, r * 0.35f}, r * 0.45f), r * 0.3f)
                    .SmoothUnion(Shape::Circle(at + Vector2{-r * 0.75f, -r * 0.2f}, r * 0.5f), r * 0.3f);
  // The drip is measured from the centre and not from the rim, so it shows only when longer than
  // the blob's radius. With r 0.1 and drip 0.12 the bead at its end, radius 0.03, reaches 0.15
  // down, which is 0.05 past the rim. Zero or less leaves the drip out.
  if (drip > 0) splat = splat.SmoothUnion(Shape::Line(at, at - Vector2{0, drip}, r * 0.42f).Union(Shape::Circle(at - Vector2{0, drip}, r * 0.3f)), r * 0.25f);
  // The droplets are joined without blending and lie clear of the blob, so they stay separate
  // dots. They still belong to one shape and are clipped and outlined together with it.
  return splat.Union(Shape::Circle(at + Vector2{r * 1.5f, r * 1.1f}, r * 0.18f)).Union(Shape::Circle(at + Vector2{-r * 1.4f, r * 0.9f}, r * 0.14f));
}

// Glitter gold over a shape: a shiny gradient with twinkles.
void GoldCoat(PictureCanvas& k, const Shape& shape, float top, float bottom, std::vector<Vector2> twinkles) {
  k.Fill(shape, Paint::Linear({0, top}, {0, bottom}, Color(1, 0.93f, 0.55f, 0.92f), Color(0.96f, 0.7f, 0.16f, 0.92f)));
  // The twinkles are not clipped to the shape, so callers must pick points well inside it.
  for (Vector2 p : twinkles) k.Fill(Shape::Star(p, 4, 0.11f, 0.03f), Paint(Palette::WithAlpha(Palette::White, 0.95f)));
  // The specks step across x from -0.7 to 0.73, and the sine scatters them between 20 and 80
  // percent of the height, the same way on every build. On the torso, 1.5 high, the first sits at
  // y 0.3 and the second at about 0.97. The intersection drops whatever falls outside, which
  // matters on the narrow arm.
  for (int i = 0; i < 14; ++i) {
    const Vector2 p{-0.7f + 0.11f * static_cast<float>(i), bottom + (top - bottom) * (0.2f + 0.6f * std::fabs(std::sin(static_cast<float>(i) * 2.3f)))};
    k.Fill(shape.Intersect(Shape::Circle(p, 0.025f)), Paint(Palette::WithAlpha(Palette::White, 0.8f)));
  }
}

// A glossy highlight on mud or gold.
void Gloss(PictureCanvas& k, Vector2 at, float r) {
  k.Fill(Shape::Ellipse(at, {r, r * 0.45f}), Paint(Palette::WithAlpha(Palette::White, 0.45f)));
}

// Holds the rig while it is assembled and is good for one Finish. Painters may capture `this` or
// locals because Part runs them before it returns.
class Builder {
 public:
  explicit Builder(Species species) : species_(species), c_(ColoursOf(species)) {
    // Indexed by the enum's integer value, so the order here must follow the order of Species, and
    // a new species needs a name at its own place.
    const char* names[] = {"unicorn", "elephant", "rabbit"};
    rig_.species = species;
    rig_.data = std::make_shared<SkeletonData>(names[static_cast<int>(species)]);
  }

  // The order of these calls is the drawing order. Body coats come before the face so that the
  // head covers their upper edge, head coats come after the face so that they cover it, and arms
  // come later still so that a raised arm passes in front of the head. Bones come first because
  // the slots refer to them by name. The rig is moved out at the end, so a second call would start
  // from an emptied one.
  Rig Finish() {
    Bones();
    BackParts();
    BodyParts();
    BodyCoats();
    FaceParts();
    FrontParts();
    HeadCoats();
    Arms();
    Props();
    Effects();
    return std::move(rig_);
  }

 private:
  SkeletonData& D() { return *rig_.data; }
  bool Is(Species s) const { return species_ == s; }
  void Skin(const std::string& slot) { rig_.skinSlots.push_back(slot); }
  // Shares its name with the recorder above and is told apart by its arguments. It is static so
  // that painters can call it without capturing the builder.
  static Paint Skin(const Colours& c, float top, float bottom) { return SkinPaint(c, top, bottom); }

  void Bones() {
    // Positions and rotations are relative to the parent, and a parent is added before its
    // children. Unrotated, the torso sits at 0.3 and the head bone at 0.3 + 1.38 = 1.68, so the
    // top of the head is near 3.58.
    D().AddBone("root");
    // The shadow hangs from the root and not from the body, so moving the body bone leaves it on
    // the ground.
    D().AddBone("shadow", "root");
    D().AddBone("body", "root");
    D().AddBone("leg_l", "body", {.X = -0.36f, .Y = 0.28f});
    D().AddBone("leg_r", "body", {.X = 0.36f, .Y = 0.28f});
    D().AddBone("torso", "body", {.Y = 0.3f});
    D().AddBone("tail", "torso", {.X = 0.55f, .Y = Is(Species::Unicorn) ? 0.6f : 0.42f});
    // The arm picture hangs straight down its bone. The mirrored 14 degrees here are what turn the
    // two arms opposite ways.
    D().AddBone("arm_l", "torso", {.X = -0.6f, .Y = 1.02f, .Rotation = -14});
    D().AddBone("arm_r", "torso", {.X = 0.6f, .Y = 1.02f, .Rotation = 14});
    D().AddBone("head", "torso", {.Y = 1.38f});
    switch (species_) {
      case Species::Unicorn:
        D().AddBone("ear_l", "head", {.X = -0.6f, .Y = 1.58f, .Rotation = 22});
        D().AddBone("ear_r", "head", {.X = 0.6f, .Y = 1.58f, .Rotation = -22});
        D().AddBone("mane_back", "head", {.X = 0.3f, .Y = 1.72f});
        D().AddBone("mane_front", "head", {.X = -0.12f, .Y = 1.78f});
        D().AddBone("horn", "head", {.Y = 1.8f});
        break;
      case Species::Elephant:
        D().AddBone("ear_l", "head", {.X = -0.88f, .Y = 1.05f});
        D().AddBone("ear_r", "head", {.X = 0.88f, .Y = 1.05f});
        // From between the eyes the trunk hangs to the chin, its tip curling up and out.
        D().AddBone("trunk1", "head", {.X = 0.02f, .Y = 0.64f, .Rotation = 8});
        // Rotations add up along the chain: 8, then 36, then 128 degrees, which takes the last
        // piece past the horizontal and turns the tip up. The offsets 0.28 and 0.24 are each 0.02
        // shorter than the piece before them in AddTrunk, so the pieces overlap. Change the two
        // places together.
        D().AddBone("trunk2", "trunk1", {.Y = -0.28f, .Rotation = 28});
        D().AddBone("trunk3", "trunk2", {.Y = -0.24f, .Rotation = 92});
        break;
      case Species::Rabbit:
        D().AddBone("ear_l", "head", {.X = -0.36f, .Y = 1.7f, .Rotation = 8});
        D().AddBone("ear_r", "head", {.X = 0.36f, .Y = 1.7f, .Rotation = -8});
        // The tip starts at 0.74, inside the base tube that runs to 0.78, so the joint stays
        // covered when the ear bends.
        D().AddBone("ear_l_tip", "ear_l", {.Y = 0.74f, .Rotation = 4});
        D().AddBone("ear_r_tip", "ear_r", {.Y = 0.74f, .Rotation = -4});
        break;
    }
    // The mask bone uses this height too, so it stays level with the eyes. The elephant's eyes sit
    // higher, above the root of its trunk at 0.64.
    const float eyeY = Is(Species::Elephant) ? 0.95f : 0.86f;
    D().AddBone("eye_l", "head", {.X = -0.42f, .Y = eyeY});
    D().AddBone("eye_r", "head", {.X = 0.42f, .Y = eyeY});
    D().AddBone("brows", "head", {.Y = 1.28f});
    D().AddBone("cheeks", "head", {.Y = 0.5f});
    // The elephant smiles beside its trunk.
    D().AddBone("puff", "cheeks");
    // The mouth pictures are shared by the three characters, so fitting them to the elephant is
    // done by the bone: aside, slightly turned and at 85 percent of the size.
    D().AddBone("mouth", "head", {.X = Is(Species::Elephant) ? -0.34f : 0.0f, .Y = Is(Species::Elephant) ? 0.3f : 0.3f,
                                  .Rotation = Is(Species::Elephant) ? -8.0f : 0.0f, .ScaleX = Is(Species::Elephant) ? 0.85f : 1.0f,
                                  .ScaleY = Is(Species::Elephant) ? 0.85f : 1.0f});
    D().AddBone("glasses", "head", {.Y = eyeY});
    // Balloons hang along the negative y of their bone. On the last trunk piece that direction
    // points out of the tip, and 0.3 puts the neck just past the end of the piece, which is 0.2
    // long.
    if (Is(Species::Elephant)) D().AddBone("balloon", "trunk3", {.Y = -0.3f});
    else D().AddBone("balloon", "mouth", {.Y = -0.05f});
    D().AddBone("slime_drip", "head", {.X = 0.38f, .Y = 0.12f});
    D().AddBone("fx", "head", {.Y = 2.2f});
    // The flattening sits on the parent and the turning belongs on the child `stars`. Rotating the
    // child therefore moves the stars along an ellipse, 0.8 wide and 0.8 * 0.38 = 0.3 high to each
    // side, which reads as a ring seen from the side. With both on one bone the ellipse itself
    // would turn.
    D().AddBone("orbit", "head", {.Y = 1.95f, .ScaleY = 0.38f});
    D().AddBone("stars", "orbit");
  }

  // Drawn behind the body: shadow, tail, ears, the back of the mane.
  void BackParts() {
    D().AddSlot("shadow", "shadow", SharedPart("shadow", {0, 0.02f}, {1.1f, 0.22f}, [](PictureCanvas& c) {
                  // The gradient ends at the same colour with alpha 0, and its radius equals the
                  // ellipse's half width, so the left and right ends fade out without a visible
                  // edge.
                  c.Fill(Shape::Ellipse({0, 0.02f}, {1.0f, 0.16f}),
                         Paint::Radial({0, 0.02f}, 1.0f, Color(0.23f, 0.15f, 0.29f, 0.3f), Color(0.23f, 0.15f, 0.29f, 0)));
                }));
    const Colours c = c_;
    switch (species_) {
      case Species::Unicorn: {
        // Three locks, pink and lilac, flowing out and down.
        D().AddSlot("tail", "tail", Part("tail", {0.42f, -0.12f}, {0.72f, 0.72f}, [](PictureCanvas& k) {
                      // One fluffy lock, pink with a lilac streak.
                      Shape lock = Tube(Bend({0, 0.08f}, {1.0f, 0.4f}, {0.62f, -0.62f}), 0.25f, 0.1f);
                      k.Draw(lock, Outlined(TopLight(Palette::Pink, 0.4f, -0.6f, 0.35f)));
                      // The streak and the highlight are filled without an outline, after the
                      // lock, so they read as colour on the hair and not as further locks.
                      k.Fill(Tube(Bend({0.12f, 0.1f}, {0.78f, 0.3f}, {0.58f, -0.45f}), 0.09f, 0.04f), Paint(Palette::Lilac));
                      k.Fill(Tube(Bend({0.1f, 0.22f}, {0.5f, 0.34f}, {0.72f, 0.1f}), 0.04f, 0.02f),
                             Paint(Palette::WithAlpha(Palette::White, 0.7f)));
                    }));
        Skin("tail");
        AddEars(c);
        D().AddSlot("mane_back", "mane_back", Part("mane_back", {0.5f, -0.62f}, {0.95f, 1.35f}, [](PictureCanvas& k) {
                      const Color colours[] = {Palette::Lilac, Palette::Pink, Palette::Lighter(Palette::Lilac, 0.3f),
                                               Palette::Pink};
                      // Each lock starts 0.42 lower and a little further out than the one before
                      // and is drawn over it, so they overlap like tiles. The starting radius
                      // shrinks from 0.3 to 0.21. More locks would need a larger half height in
                      // the Part call above, since the fourth already ends at y -1.8 of the -1.97
                      // allowed.
                      for (int i = 0; i < 4; ++i) {
                        const float f = static_cast<float>(i);
                        Shape lock = Tube(Bend({0.05f + 0.18f * f, 0.1f - 0.42f * f}, {0.85f + 0.08f * f, -0.1f - 0.4f * f},
                                               {0.62f + 0.1f * f, -0.8f - 0.3f * f}),
                                          0.3f - 0.03f * f, 0.1f);
                        k.Draw(lock, Outlined(TopLight(colours[i], 0.3f - 0.4f * f, -1.2f, 0.3f)));
                      }
                    }));
        break;
      }
      case Species::Elephant:
        D().AddSlot("tail", "tail", Part("tail", {0.25f, -0.2f}, {0.4f, 0.42f}, [c](PictureCanvas& k) {
                      k.Draw(Shape::Curve({0, 0}, {0.45f, 0.05f}, {0.38f, -0.38f}, 0.1f), Outlined(Paint(c.skinDeep)));
                      k.Draw(Shape::Ellipse({0.38f, -0.45f}, {0.09f, 0.13f}), Outlined(Paint(Palette::Lighter(Palette::Ink, 0.45f))));
                    }));
        Skin("tail");
        AddEars(c);
        break;
      case Species::Rabbit:
        D().AddSlot("tail", "tail", Part("tail", {0.22f, -0.05f}, {0.3f, 0.3f}, [](PictureCanvas& k) {
                      Shape puff = Shape::Circle({0.22f, -0.05f}, 0.2f)
                                       .SmoothUnion(Shape::Circle({0.34f, 0.08f}, 0.13f), 0.08f)
                                       .SmoothUnion(Shape::Circle({0.1f, 0.08f}, 0.12f), 0.08f);
                      // No lightening, since white has nothing lighter to start from.
                      k.Draw(puff, Outlined(TopLight(Palette::White, 0.2f, -0.25f, 0)));
                    }));
        Skin("tail");
        AddEars(c);
        break;
    }
  }

  // Ear slots carry the same names as their bones. BackParts calls this after adding the tail and
  // before the unicorn's back mane, so the mane falls over the ears.
  void AddEars(const Colours& c) {
    switch (species_) {
      case Species::Unicorn:
        for (const char* side : {"l", "r"}) {
          const std::string slot = std::string("ear_") + side;
          D().AddSlot(slot, slot, Part(slot, {0, 0.25f}, {0.24f, 0.36f}, [c](PictureCanvas& k) {
                        // Growing the triangle rounds its corners as well as enlarging it: the tip
                        // moves from 0.52 to 0.58, still inside the part's upper bound of 0.61.
                        Shape ear = Shape::Polygon({{-0.17f, 0}, {0.17f, 0}, {0, 0.52f}}).Grown(0.06f);
                        k.Draw(ear, Outlined(Skin(c, 0.6f, 0)));
                        k.Fill(Shape::Polygon({{-0.07f, 0.06f}, {0.07f, 0.06f}, {0, 0.38f}}).Grown(0.03f), Paint(c.inner));
                      }));
          Skin(slot);
        }
        break;
      case Species::Elephant:
        for (const char* side : {"l", "r"}) {
          // The sign mirrors the drawing, since an elephant ear is not symmetric about its bone.
          // The right one spans x 0.56 to 1.88 from the head's middle, so its inner part hides
          // behind the head, which reaches 1.06.
          const float s = side[0] == 'l' ? -1.0f : 1.0f;
          const std::string slot = std::string("ear_") + side;
          D().AddSlot(slot, slot, Part(slot, {s * 0.34f, 0}, {0.72f, 0.72f}, [c, s](PictureCanvas& k) {
                        Shape ear = Shape::Ellipse({s * 0.34f, 0}, {0.66f, 0.7f});
                        k.Draw(ear, Outlined(Skin(c, 0.7f, -0.7f)));
                        k.Fill(Shape::Ellipse({s * 0.4f, -0.04f}, {0.45f, 0.5f}),
                               Paint::Radial({s * 0.4f, 0.1f}, 0.55f, Palette::Lighter(c.inner, 0.3f), c.inner));
                      }));
          Skin(slot);
        }
        break;
      case Species::Rabbit:
        // Each ear is a base and a tip that bends; their outlines lie under both fills, so the bend
        // shows no seam.
        for (const char* side : {"l", "r"}) {
          const std::string base = std::string("ear_") + side;
          const std::string tip = base + "_tip";
          // Base and tip meet with equal radii, 0.22 outside and 0.12 for the inner colour, so
          // neither edge steps at the joint. Keep the end of one equal to the start of the other.
          Shape baseShape = Tube({{0, 0}, {0, 0.78f}}, 0.21f, 0.22f);
          Shape tipShape = Tube({{0, 0}, {0, 0.36f}, {0, 0.56f}}, 0.22f, 0.16f);
          Shape baseInner = Tube({{0, 0.1f}, {0, 0.8f}}, 0.1f, 0.12f);
          Shape tipInner = Tube({{0, 0}, {0, 0.45f}}, 0.12f, 0.07f);
          // Four slots per ear: the ink of the tip, the ink of the base, then the two fills. The
          // ink is the same shape grown by half a line, so 0.05 of it shows around the fill.
          // Drawing each piece with its own outline would put a dark line across the joint.
          D().AddSlot(tip + "_line", tip, Part(tip + "_line", {0, 0.3f}, {0.28f, 0.5f}, [tipShape](PictureCanvas& k) {
                        // Filling directly skips the style, so the shadow has to be cast by hand,
                        // and before the ink so that it stays beneath.
                        k.CastShadow(tipShape, kPartShadow);
                        k.Fill(tipShape.Grown(kLine * 0.5f), Paint(Palette::Ink));
                      }));
          D().AddSlot(base + "_line", base, Part(base + "_line", {0, 0.4f}, {0.28f, 0.62f}, [baseShape](PictureCanvas& k) {
                        k.CastShadow(baseShape, kPartShadow);
                        k.Fill(baseShape.Grown(kLine * 0.5f), Paint(Palette::Ink));
                      }));
          D().AddSlot(tip, tip, Part(tip, {0, 0.3f}, {0.28f, 0.5f}, [c, tipShape, tipInner](PictureCanvas& k) {
                        k.Fill(tipShape, Skin(c, 0.6f, -0.2f));
                        k.Fill(tipInner, Paint(c.inner));
                      }));
          D().AddSlot(base, base, Part(base, {0, 0.4f}, {0.28f, 0.62f}, [c, baseShape, baseInner](PictureCanvas& k) {
                        k.Fill(baseShape, Skin(c, 1.0f, 0));
                        k.Fill(baseInner, Paint::Linear({0, 0.9f}, {0, 0.1f}, c.inner, Palette::Lighter(c.inner, 0.5f)));
                      }));
          Skin(tip + "_line");
          Skin(tip);
          Skin(base);
        }
        break;
    }
  }

  void BodyParts() {
    const Colours c = c_;
    const bool unicorn = Is(Species::Unicorn), elephant = Is(Species::Elephant);
    for (const char* side : {"l", "r"}) {
      const std::string slot = std::string("leg_") + side;
      // The legs are added before the torso, which covers their upper ends: a leg reaches 0.54
      // above the body bone, while the torso starts at 0.18.
      D().AddSlot(slot, slot, Part(slot, {0, -0.05f}, {0.3f, 0.3f}, [c, unicorn, elephant](PictureCanvas& k) {
                    Shape leg = LegShape(unicorn ? Species::Unicorn : elephant ? Species::Elephant : Species::Rabbit);
                    k.Draw(leg, Outlined(Skin(c, 0.3f, -0.3f)));
                    if (unicorn) {
                      // A lilac hoof.
                      k.Fill(leg.Intersect(Shape::RoundedRect({0, -0.26f}, {0.6f, 0.2f}, 0)), Paint(c.accent));
                      // Marks the top of the hoof, whose rectangle is centred at -0.26 with height
                      // 0.2 and so ends at -0.16. The line stops at 0.2 on either side, inside the
                      // leg's half width of 0.23.
                      k.Stroke(Shape::Line({-0.2f, -0.16f}, {0.2f, -0.16f}, 0.001f), kFineLine * 0.8f, Paint(Palette::Ink));
                      // The hoof fill reaches the edge of the leg and paints over the inner half
                      // of its outline, so the outline is stroked once more on top.
                      k.Stroke(leg, kLine, Paint(Palette::Ink));
                    } else if (elephant) {
                      // Three half discs with their flat side on the sole at y -0.3. Being 0.13
                      // apart with radius 0.07, they just touch.
                      for (float x : {-0.13f, 0.0f, 0.13f})
                        k.Draw(Shape::Pie({x, -0.3f}, 0.07f, 0, 180), Outlined(Paint(c.accent), false));
                    } else {
                      k.Fill(Shape::Ellipse({0, -0.2f}, {0.1f, 0.06f}), Paint(Palette::Lighter(c.inner, 0.4f)));
                    }
                  }));
      Skin(slot);
    }
    D().AddSlot("torso", "torso", Part("torso", {0, 0.72f}, {0.82f, 0.92f}, [c](PictureCanvas& k) {
                  Shape body = TorsoShape();
                  k.Draw(body, Outlined(Skin(c, 1.5f, 0)));
                  k.Fill(Shape::Ellipse({0, 0.55f}, {0.44f, 0.5f}), Paint::Linear({0, 1.0f}, {0, 0.05f},
                                                                                Palette::WithAlpha(c.belly, 0.5f), c.belly));
                }));
    Skin("torso");
    D().AddSlot("gold_body", "torso", SharedPart("gold_body", {0, 0.72f}, {0.8f, 0.85f}, [](PictureCanvas& k) {
                  // Shrunk by half a line so that the gold stops at the inner edge of the torso's
                  // outline and the ink stays visible. The slot colour has alpha 0, so an
                  // animation has to raise it before anything shows.
                  GoldCoat(k, TorsoShape().Grown(-kLine * 0.5f), 1.5f, 0, {{-0.35f, 1.1f}, {0.4f, 0.5f}, {0.05f, 0.2f}});
                }),
                Color(1, 1, 1, 0));
    rig_.effectSlots.push_back("gold_body");
  }

  void FaceParts() {
    const Colours c = c_;
    const Species species = species_;
    D().AddSlot("head", "head", Part("head", {0, 0.95f}, {1.12f, 1.0f}, [c, species](PictureCanvas& k) {
                  Shape head = HeadShape(species);
                  // The head is drawn as one picture with its fixed features on top, so muzzle,
                  // nose and whiskers need no bones of their own.
                  k.Draw(head, Outlined(Skin(c, 1.9f, 0)));
                  // A soft shine on the forehead.
                  k.Fill(Shape::Ellipse({-0.38f, 1.52f}, {0.26f, 0.13f}), Paint(Palette::WithAlpha(Palette::White, 0.55f)));
                  switch (species) {
                    case Species::Unicorn: {
                      Shape muzzle = Shape::Ellipse({0, 0.43f}, {0.53f, 0.3f});
                      k.Draw(muzzle, {.fill = TopLight(Palette::Lighter(Palette::Pink, 0.55f), 0.74f, 0.06f, 0.4f),
                                      .outline = Palette::WithAlpha(Palette::Ink, 0.8f),
                                      .outlineWidth = kFineLine,
                                      .shadow = {}});
                      for (float s : {-1.0f, 1.0f})
                        k.Fill(Shape::Ellipse({s * 0.2f, 0.55f}, {0.055f, 0.04f}), Paint(Palette::Lighter(Palette::Rose, -0.2f)));
                      break;
                    }
                    // Nothing to draw: the trunk bends, so it gets its own bones and slots in
                    // AddTrunk.
                    case Species::Elephant:
                      break;
                    case Species::Rabbit: {
                      for (float s : {-1.0f, 1.0f}) {
                        k.Fill(Shape::Circle({s * 0.17f, 0.42f}, 0.22f), Paint(Palette::WithAlpha(Palette::White, 0.95f)));
                        // The whiskers fan out because the outer end uses a larger share of dy
                        // than the inner one. For dy 0.06 a whisker rises from 0.49 to about 0.58,
                        // and for -0.06 it falls from 0.43 to about 0.38.
                        for (float dy : {-0.06f, 0.06f})
                          k.Fill(Shape::Line({s * 0.42f, 0.46f + dy * 0.5f}, {s * 0.78f, 0.48f + dy * 1.6f}, 0.03f),
                                 Paint(Palette::WithAlpha(Palette::Ink, 0.55f)));
                      }
                      // Drawn after the two white pads, so it lies on the place where they
                      // overlap.
                      Shape nose = Shape::Polygon({{-0.11f, 0.62f}, {0.11f, 0.62f}, {0, 0.5f}}).Grown(0.04f);
                      k.Draw(nose, {.fill = TopLight(Palette::Rose, 0.68f, 0.46f, 0.3f),
                                    .outline = Palette::Ink,
                                    .outlineWidth = kFineLine * 0.8f,
                                    .shadow = {}});
                      break;
                    }
                  }
                }));
    Skin("head");
    rig_.faceSlots.push_back("head");
    // A red flush of anger or heat, and a coat of glitter gold: shown by the animations that need them.
    D().AddSlot("flush", "head", Part("flush", {0, 0.95f}, {1.12f, 1.0f}, [species](PictureCanvas& k) {
                  // This gradient starts at the bottom: the red is strongest at the chin, alpha
                  // 0.6, and nearly gone at the top of the head. The slot is added before the eyes
                  // and mouth, so the features stay clear of the tint.
                  k.Fill(HeadShape(species).Grown(-kLine * 0.5f),
                         Paint::Linear({0, 0.1f}, {0, 1.9f}, Palette::WithAlpha(Palette::Red, 0.6f), Palette::WithAlpha(Palette::Red, 0.08f)));
                }),
                Color(1, 1, 1, 0));
    rig_.effectSlots.push_back("flush");
    D().AddSlot("gold_head", "head", Part("gold_head", {0, 0.95f}, {1.12f, 1.0f}, [species](PictureCanvas& k) {
                  GoldCoat(k, HeadShape(species).Grown(-kLine * 0.5f), 1.9f, 0, {{-0.5f, 1.45f}, {0.62f, 1.2f}, {0.1f, 1.7f}, {-0.75f, 0.55f}});
                }),
                Color(1, 1, 1, 0));
    rig_.effectSlots.push_back("gold_head");
    D().AddSlot("cheeks", "cheeks", SharedPart("cheeks", {0, 0}, {0.95f, 0.16f}, [](PictureCanvas& k) {
                  for (float s : {-1.0f, 1.0f}) k.Fill(Shape::Ellipse({s * 0.72f, 0}, {0.2f, 0.12f}), Paint(Palette::Cheek));
                }));
    AddEyes();
    AddBrows();
    AddMouths();
    // The trunk comes after the eyes and mouth and so hangs in front of them.
    if (Is(Species::Elephant)) AddTrunk();
    // Puffed cheeks for blowing a balloon (shown by the balloon animations only).
    D().AddSlot("puff", "puff", Part("puff", {0, -0.05f}, {0.75f, 0.3f}, [c](PictureCanvas& k) {
                  for (float s : {-1.0f, 1.0f})
                    k.Draw(Shape::Circle({s * 0.42f, -0.05f}, 0.24f), {.fill = TopLight(c.skin, 0.2f, -0.3f, 0.3f),
                                                                      .outline = Palette::WithAlpha(Palette::Ink, 0.7f),
                                                                      .outlineWidth = kFineLine,
                                                                      .shadow = {}});
                  for (float s : {-1.0f, 1.0f}) k.Fill(Shape::Ellipse({s * 0.5f, -0.08f}, {0.14f, 0.09f}), Paint(Palette::Cheek));
                }),
                Color(1, 1, 1, 0));
  }

  // The attachment given to AddSlot is the setup look, and the others are alternatives an
  // animation can switch to. Both eyes use the same attachment names, and every look has the same
  // centre and half size, so switching does not shift the eye.
  void AddEyes() {
    for (const char* sideName : {"l", "r"}) {
      const float s = sideName[0] == 'l' ? -1.0f : 1.0f;
      const std::string slot = std::string("eye_") + sideName;
      const Vector2 half{0.3f, 0.34f};
      D().AddSlot(slot, slot, SharedPart("open", {0, 0}, half, [](PictureCanvas& k) {
                    k.Fill(Shape::Ellipse({0, 0}, {0.19f, 0.25f}), Paint::Linear({0, 0.25f}, {0, -0.25f},
                                                                                 Palette::Lighter(Palette::Ink, 0.15f), Palette::Ink));
                    // The second eye gets the cached picture unmirrored, so the glint sits on the
                    // same side in both eyes, as from one light.
                    k.Fill(Shape::Circle({-0.06f, 0.1f}, 0.08f), Paint(Palette::White));
                  }));
      D().AddAttachment(slot, SharedPart("shut", {0, 0}, half, [](PictureCanvas& k) {
                          k.Fill(Shape::Curve({-0.17f, 0.02f}, {0, -0.12f}, {0.17f, 0.02f}, kFineLine), Paint(Palette::Ink));
                        }));
      D().AddAttachment(slot, SharedPart("happy", {0, 0}, half, [](PictureCanvas& k) {
                          k.Fill(Shape::Curve({-0.17f, -0.06f}, {0, 0.22f}, {0.17f, -0.06f}, kFineLine), Paint(Palette::Ink));
                        }));
      D().AddAttachment(slot, SharedPart("wide", {0, 0}, half, [](PictureCanvas& k) {
                          k.Draw(Shape::Ellipse({0, 0}, {0.23f, 0.29f}),
                                 {.fill = Paint(Palette::White), .outline = Palette::Ink, .outlineWidth = kFineLine, .shadow = {}});
                          k.Fill(Shape::Ellipse({0, 0}, {0.13f, 0.16f}), Paint(Palette::Ink));
                          k.Fill(Shape::Circle({-0.04f, 0.06f}, 0.05f), Paint(Palette::White));
                        }));
      // Not shared, because the two sides differ and the cache looks only at the name: the right
      // eye would get the left one's picture. On the left, s is -1 and the point of the angle lies
      // at x 0.12.
      D().AddAttachment(slot, Part("squint", {0, 0}, half, [s](PictureCanvas& k) {
                          // ">" on the left eye, "<" on the right: squeezed shut.
                          k.Fill(Shape::Polyline({{s * 0.15f, 0.14f}, {-s * 0.12f, 0}, {s * 0.15f, -0.14f}}, kFineLine),
                                 Paint(Palette::Ink));
                        }));
      D().AddAttachment(slot, SharedPart("dizzy", {0, 0}, half, [](PictureCanvas& k) {
                          std::vector<Vector2> spiral;
                          // 41 points make a spiral of about 2.7 turns, since 40 * 0.42 = 16.8
                          // radians. The radius grows from 0.02 to 0.212, and the stretch of 1.2
                          // makes it about 0.25 high, inside the part's 0.34. More points or a
                          // faster growth must stay within that.
                          for (int i = 0; i <= 40; ++i) {
                            const float a = static_cast<float>(i) * 0.42f;
                            const float r = 0.02f + 0.0048f * static_cast<float>(i);
                            spiral.push_back({r * std::cos(a), r * std::sin(a) * 1.2f});
                          }
                          k.Fill(Shape::Polyline(spiral, 0.05f), Paint(Palette::Ink));
                        }));
      D().AddAttachment(slot, SharedPart("heart", {0, 0}, half, [](PictureCanvas& k) {
                          // Turned over in y because these pictures are drawn with y up. The heart
                          // is centred on the origin, so the flip does not move it.
                          Shape heart = Shape::Heart({0, 0}, 0.44f).Transformed(PictureTransform::Scaling({1, -1}));
                          k.Draw(heart, {.fill = TopLight(Palette::Rose, 0.2f, -0.2f, 0.3f),
                                         .outline = Palette::Ink,
                                         .outlineWidth = kFineLine * 0.8f,
                                         .shadow = {}});
                          k.Fill(Shape::Circle({-0.09f, 0.07f}, 0.045f), Paint(Palette::White));
                        }));
    }
  }

  void AddBrows() {
    const Vector2 half{0.75f, 0.22f};
    // Makes a painter for a pair of brows. The lines and the control offset are captured by value
    // because the painter is run after this call has returned.
    auto brows = [](std::vector<std::pair<Vector2, Vector2>> lines, Vector2 control) {
      return [lines, control](PictureCanvas& k) {
        for (auto [from, to] : lines) {
          // The control point is the middle of the brow plus an offset whose x is mirrored for the
          // left brow, so one offset serves both sides. For the worried left brow, from (-0.62,
          // -0.06) to (-0.24, 0.1) with offset y 0.02, it is (-0.43, 0.04). A zero offset gives a
          // straight brow.
          const Vector2 mid = (from + to) * 0.5f + Vector2{0, control.y} + Vector2{control.x * (from.x < 0 ? -1.f : 1.f), 0};
          k.Fill(Shape::Curve(from, mid, to, kFineLine), Paint(Palette::Ink));
        }
      };
    };
    // No brows in the setup pose: the relaxed face.
    D().AddSlot("brows", "brows");
    D().AddAttachment("brows", SharedPart("angry", {0, 0}, half, brows({{{-0.62f, 0.1f}, {-0.22f, -0.08f}}, {{0.62f, 0.1f}, {0.22f, -0.08f}}}, {0, 0})));
    D().AddAttachment("brows", SharedPart("worried", {0, 0}, half, brows({{{-0.62f, -0.06f}, {-0.24f, 0.1f}}, {{0.62f, -0.06f}, {0.24f, 0.1f}}}, {0, 0.02f})));
    D().AddAttachment("brows", SharedPart("up", {0, 0}, half, brows({{{-0.62f, 0.04f}, {-0.24f, 0.08f}}, {{0.62f, 0.04f}, {0.24f, 0.08f}}}, {0, 0.1f})));
  }

  void AddMouths() {
    const Vector2 half{0.36f, 0.3f};
    const Color inside = Palette::Lighter(Palette::Ink, 0.2f);
    const Color tongue = Palette::Rose;
    auto open = [inside, tongue](Shape mouth, Vector2 tongueAt, Vector2 tongueSize) {
      return [=](PictureCanvas& k) {
        k.Draw(mouth, {.fill = Paint(inside), .outline = Palette::Ink, .outlineWidth = kFineLine, .shadow = {}});
        // The tongue is clipped to the mouth less half its outline, so it cannot cover the ink. In
        // the grin the tongue reaches from y -0.08 to -0.24, but the mouth's inside ends at
        // -0.115, so only its top shows as a low mound.
        k.Fill(mouth.Grown(-kFineLine * 0.5f).Intersect(Shape::Ellipse(tongueAt, tongueSize)), Paint(tongue));
      };
    };
    D().AddSlot("mouth", "mouth", SharedPart("smile", {0, 0}, half, [](PictureCanvas& k) {
                  k.Fill(Shape::Curve({-0.17f, 0.05f}, {0, -0.15f}, {0.17f, 0.05f}, kFineLine), Paint(Palette::Ink));
                }));
    D().AddAttachment("mouth", SharedPart("grin", {0, 0}, half, open(Shape::Pie({0, 0.05f}, 0.2f, 180, 180), {0, -0.16f}, {0.12f, 0.08f})));
    D().AddAttachment("mouth", SharedPart("laugh", {0, 0}, half,
                                    open(Shape::Pie({0, 0.1f}, 0.27f, 180, 180).Grown(0.02f), {0, -0.16f}, {0.17f, 0.11f})));
    D().AddAttachment("mouth", SharedPart("o", {0, 0}, half, open(Shape::Ellipse({0, -0.02f}, {0.08f, 0.1f}), {0, -0.1f}, {0.05f, 0.04f})));
    D().AddAttachment("mouth", SharedPart("wow", {0, 0}, half, open(Shape::Ellipse({0, -0.04f}, {0.15f, 0.2f}), {0, -0.2f}, {0.11f, 0.08f})));
    D().AddAttachment("mouth", SharedPart("frown", {0, 0}, half, [](PictureCanvas& k) {
                        k.Fill(Shape::Curve({-0.15f, -0.06f}, {0, 0.12f}, {0.15f, -0.06f}, kFineLine), Paint(Palette::Ink));
                      }));
    D().AddAttachment("mouth", SharedPart("wavy", {0, 0}, half, [](PictureCanvas& k) {
                        std::vector<Vector2> wave;
                        // The sine repeats about every 0.2 in x, so the 0.4 wide mouth holds two
                        // waves with 8 points each. Both ends fall close to y 0, which keeps the
                        // mouth level.
                        for (int i = 0; i <= 16; ++i) {
                          const float x = -0.2f + 0.4f * static_cast<float>(i) / 16;
                          wave.push_back({x, 0.04f * std::sin(x * 31.4f)});
                        }
                        k.Fill(Shape::Polyline(wave, kFineLine * 0.9f), Paint(Palette::Ink));
                      }));
    D().AddAttachment("mouth", SharedPart("pucker", {0, 0}, half, [](PictureCanvas& k) {
                        k.Draw(Shape::Circle({0, 0}, 0.065f), {.fill = Paint(Palette::Rose), .outline = Palette::Ink,
                                                              .outlineWidth = kFineLine, .shadow = {}});
                        // Six short creases, 60 degrees apart. They begin at 0.11, just outside
                        // the lips, whose outline ends at 0.065 + 0.035 = 0.1.
                        for (int i = 0; i < 6; ++i) {
                          const float a = static_cast<float>(i) * 60.0f * kDeg2Rad;
                          const Vector2 d{std::cos(a), std::sin(a)};
                          k.Fill(Shape::Line(d * 0.11f, d * 0.16f, 0.03f), Paint(Palette::Ink));
                        }
                      }));
    D().AddAttachment("mouth", SharedPart("tongue", {0, 0}, half, [tongue](PictureCanvas& k) {
                        // The corner radius is half the width, which makes the ends fully round.
                        // The tongue spans y 0 to -0.24, the same range as its gradient, and the
                        // mouth line is drawn last so that it crosses over the tongue's root.
                        Shape out = Shape::RoundedRect({0.03f, -0.12f}, {0.17f, 0.24f}, 0.085f);
                        k.Draw(out, {.fill = TopLight(tongue, 0, -0.24f, 0.2f), .outline = Palette::Ink,
                                     .outlineWidth = kFineLine * 0.8f, .shadow = {}});
                        k.Fill(Shape::Line({0.03f, -0.05f}, {0.03f, -0.15f}, 0.025f), Paint(Palette::Lighter(tongue, -0.25f)));
                        k.Fill(Shape::Curve({-0.18f, 0.02f}, {0, -0.04f}, {0.18f, 0.02f}, kFineLine), Paint(Palette::Ink));
                      }));
    D().AddAttachment("mouth", SharedPart("teeth", {0, 0}, half, [](PictureCanvas& k) {
                        Shape teeth = Shape::RoundedRect({0, -0.02f}, {0.36f, 0.15f}, 0.06f);
                        k.Draw(teeth, {.fill = Paint(Palette::White), .outline = Palette::Ink, .outlineWidth = kFineLine * 0.8f,
                                       .shadow = {}});
                        for (float x : {-0.06f, 0.06f}) k.Fill(Shape::Line({x, -0.07f}, {x, 0.03f}, 0.02f), Paint(Palette::Ink));
                        k.Fill(Shape::Line({-0.16f, -0.02f}, {0.16f, -0.02f}, 0.02f), Paint(Palette::Ink));
                      }));
  }

  void AddTrunk() {
    const Colours c = c_;
    struct Segment {
      const char* bone;
      float length, from, to;
    };
    // Each piece starts with the radius at which the one before it ends, 0.16 and then 0.14, so
    // the trunk tapers without a step at the bends.
    const Segment segments[] = {{"trunk1", 0.3f, 0.18f, 0.16f}, {"trunk2", 0.26f, 0.16f, 0.14f}, {"trunk3", 0.2f, 0.14f, 0.13f}};
    // The outlines of the whole trunk are added in a first pass and the fills in a second, as with
    // the rabbit's ears. In a single pass the ink of a lower piece would cut across the fill of
    // the piece above it.
    for (const Segment& s : segments) {
      Shape tube = Tube({{0, 0.02f}, {0, -s.length}}, s.from, s.to);
      D().AddSlot(std::string(s.bone) + "_line", s.bone, Part(std::string(s.bone) + "_line", {0, -s.length * 0.5f},
                                                             {0.26f, s.length * 0.5f + 0.24f}, [tube](PictureCanvas& k) {
                                                               k.CastShadow(tube, kPartShadow);
                                                               k.Fill(tube.Grown(kLine * 0.5f), Paint(Palette::Ink));
                                                             }));
    }
    for (const Segment& s : segments) {
      // This must be the same tube as in the first pass, or the ink no longer surrounds the fill
      // evenly.
      Shape tube = Tube({{0, 0.02f}, {0, -s.length}}, s.from, s.to);
      const bool tip = std::string(s.bone) == "trunk3";
      D().AddSlot(s.bone, s.bone, Part(s.bone, {0, -s.length * 0.5f}, {0.26f, s.length * 0.5f + 0.24f}, [=](PictureCanvas& k) {
                    // One flat tone, so the bends between the pieces show no seam.
                    k.Fill(tube, Paint(Palette::Lighter(c.skin, 0.12f)));
                    // Soft wrinkles across the trunk.
                    k.Fill(Shape::Curve({-0.12f, -s.length * 0.55f}, {0, -s.length * 0.45f}, {0.12f, -s.length * 0.55f}, 0.03f),
                           Paint(Palette::WithAlpha(Palette::Ink, 0.45f)));
                    // Only the last piece has the pink end with two nostrils, drawn around the
                    // tube's end point.
                    if (tip) {
                      k.Fill(Shape::Ellipse({0, -s.length}, {0.12f, 0.06f}), Paint(Palette::Lighter(c.inner, 0.2f)));
                      k.Fill(Shape::Ellipse({-0.04f, -s.length}, {0.025f, 0.02f}), Paint(Palette::Ink));
                      k.Fill(Shape::Ellipse({0.04f, -s.length}, {0.025f, 0.02f}), Paint(Palette::Ink));
                    }
                  }));
      Skin(s.bone);
    }
  }

  // Drawn over the face: the unicorn's forelock and horn, then the arms.
  void FrontParts() {
    if (Is(Species::Unicorn)) {
      // Comes before the horn, so the horn stands in front of the forelock.
      D().AddSlot("mane_front", "mane_front", Part("mane_front", {-0.05f, 0}, {0.65f, 0.42f}, [](PictureCanvas& k) {
                    Shape curl1 = Tube(Bend({0.25f, 0.12f}, {-0.2f, 0.25f}, {-0.5f, -0.15f}), 0.22f, 0.08f);
                    Shape curl2 = Tube(Bend({0.35f, 0.05f}, {0.1f, -0.05f}, {-0.12f, -0.3f}), 0.17f, 0.06f);
                    k.Draw(curl1, Outlined(TopLight(Palette::Pink, 0.3f, -0.3f, 0.35f)));
                    k.Draw(curl2, Outlined(TopLight(Palette::Lilac, 0.2f, -0.35f, 0.3f)));
                  }));
      D().AddSlot("horn", "horn", Part("horn", {0, 0.32f}, {0.22f, 0.4f}, [](PictureCanvas& k) {
                    Shape horn = Shape::Polygon({{-0.15f, 0.0f}, {0.15f, 0.0f}, {0.0f, 0.66f}}).Grown(0.04f);
                    k.Draw(horn, Outlined(TopLight(Palette::Gold, 0.7f, 0, 0.5f)));
                    // The grooves are slanted lines wider than the horn, rising 0.12 from left to
                    // right, and the intersection trims them to its sides. Their height can be
                    // changed without working out the horn's width there.
                    for (float y : {0.14f, 0.3f, 0.46f})
                      k.Fill(horn.Intersect(Shape::Line({-0.3f, y - 0.08f}, {0.3f, y + 0.04f}, 0.035f)),
                             Paint(Palette::Lighter(Palette::Gold, -0.25f)));
                    k.Fill(Shape::Ellipse({-0.04f, 0.3f}, {0.025f, 0.12f}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
                  }));
    }
  }

  void Arms() {
    const Colours c = c_;
    const bool unicorn = Is(Species::Unicorn), rabbit = Is(Species::Rabbit);
    for (const char* side : {"l", "r"}) {
      const std::string slot = std::string("arm_") + side;
      D().AddSlot(slot, slot, Part(slot, {0, -0.36f}, {0.22f, 0.5f}, [c, unicorn, rabbit](PictureCanvas& k) {
                    // The gold arm below repeats this tube with the same length and radii, so a
                    // new arm shape has to be entered in both places. It cannot depend on the
                    // species either, as the gold picture is shared.
                    Shape arm = Tube({{0, 0}, {0, -0.56f}}, 0.17f, 0.2f);
                    k.Draw(arm, Outlined(Skin(c, 0.1f, -0.8f)));
                    if (unicorn) {
                      // Colours the end of the arm from y -0.6 down to its end near -0.76.
                      k.Fill(arm.Grown(-kLine * 0.5f).Intersect(Shape::RoundedRect({0, -0.72f}, {0.5f, 0.24f}, 0)), Paint(c.accent));
                      k.Stroke(arm, kLine, Paint(Palette::Ink));
                    } else if (rabbit) {
                      k.Fill(Shape::Ellipse({0, -0.6f}, {0.08f, 0.06f}), Paint(Palette::Lighter(c.inner, 0.4f)));
                    }
                  }));
      Skin(slot);
      // Two slots, gold_arm_l and gold_arm_r, show one cached picture. Each is added right after
      // its arm and follows the same bone.
      D().AddSlot("gold_" + slot, slot, SharedPart("gold_arm", {0, -0.36f}, {0.22f, 0.5f}, [](PictureCanvas& k) {
                    GoldCoat(k, Tube({{0, 0}, {0, -0.56f}}, 0.17f, 0.2f).Grown(-kLine * 0.5f), 0.1f, -0.8f, {{0.02f, -0.5f}});
                  }),
                  Color(1, 1, 1, 0));
      rig_.effectSlots.push_back("gold_" + slot);
    }
  }

  // A coat that has been painted but not yet placed in the drawing order. The bone is kept as a
  // string of its own, so callers may pass a temporary name.
  struct CoatPart {
    std::string slot, bone;
    SlotAttachment picture;
  };
  std::vector<CoatPart> coats_;

  void AddCoats(std::initializer_list<const char*> slots) {
    // The first call paints every coat, also those for the head and the balloon, and later calls
    // only pick from the list. This lets Coats group the drawings by theme while the depth of each
    // slot is decided elsewhere.
    if (coats_.empty()) Coats();
    // Slots are added in the order of this list and not in the order of Coats. A name that matches
    // no coat adds nothing and raises no error, so a misspelt name shows only as a missing slot.
    for (const char* slot : slots)
      for (const CoatPart& part : coats_)
        if (part.slot == slot) {
          D().AddSlot(part.slot, part.bone, part.picture, Color(1, 1, 1, 0));
          rig_.coatSlots.push_back(part.slot);
        }
  }
  void BodyCoats() { AddCoats({"mud_leg_l", "mud_leg_r", "mud_body", "ice_body", "slime_body"}); }
  void HeadCoats() { AddCoats({"mud_head", "slime_head", "slime_drip", "ice_head", "ice_glint", "glasses"}); }
  void Props() {
    AddCoats({"balloon"});
    // The puffed cheeks already have their slot from FaceParts, because they belong under the
    // later parts. Only the name is recorded here, which groups them with the coats.
    rig_.coatSlots.push_back("puff");
  }

  void Coats() {
    auto coat = [this](const std::string& slot, const char* bone, SlotAttachment picture) {
      coats_.push_back({slot, bone, std::move(picture)});
    };
    // Mud: the body dipped to the middle with a splashy edge, splats above, muddy feet, and a
    // dollop on the head running down.
    coat("mud_body", "torso", SharedPart("mud_body", {0, 0.7f}, {0.85f, 0.85f}, [](PictureCanvas& k) {
           // The rectangle is centred at 0.1 and 0.9 high, so the mud line would lie flat at y
           // 0.55. The circles below, centred close to that height, turn it into a splashy edge.
           Shape line = Shape::RoundedRect({0, 0.1f}, {2.0f, 0.9f}, 0);
           const float bumps[][3] = {{-0.62f, 0.56f, 0.13f}, {-0.35f, 0.62f, 0.1f}, {-0.08f, 0.55f, 0.12f},
                                     {0.2f, 0.64f, 0.1f}, {0.48f, 0.57f, 0.12f}, {0.72f, 0.6f, 0.1f}};
           for (auto& b : bumps) line = line.SmoothUnion(Shape::Circle({b[0], b[1]}, b[2]), 0.06f);
           // The splats are joined before the intersection, so they too are cut to the body.
           // Growing the torso by 0.02 lets the mud reach slightly past the skin, as a layer lying
           // on it.
           Shape mud = TorsoShape().Grown(0.02f).Intersect(line.Union(Splat({-0.3f, 1.05f}, 0.1f, 0.12f)).Union(Splat({0.38f, 1.25f}, 0.08f, 0)));
           k.Draw(mud, MudStyle(1.3f, 0));
           Gloss(k, {-0.35f, 0.4f}, 0.14f);
           Gloss(k, {0.3f, 0.28f}, 0.09f);
         }));
    coat("mud_head", "head", Part("mud_head", {0, 1.0f}, {1.1f, 1.0f}, [this](PictureCanvas& k) {
           Shape top = Shape::Ellipse({0.2f, 1.86f}, {0.5f, 0.16f});
           // Three runs of mud, each ending in a bead. The length depends on the distance from x
           // 0.2: the middle one stops at about 1.55 and the outer two at about 1.52.
           for (float x : {-0.15f, 0.22f, 0.55f})
             top = top.SmoothUnion(Shape::Line({x, 1.85f}, {x, 1.55f - 0.1f * std::fabs(x - 0.2f)}, 0.12f).Union(Shape::Circle({x, 1.52f - 0.1f * std::fabs(x - 0.2f)}, 0.085f)), 0.06f);
           Shape mud = HeadShape(species_).Grown(0.03f).Intersect(top.Union(Splat({-0.72f, 0.5f}, 0.11f, 0.1f)));
           k.Draw(mud, MudStyle(1.95f, 0.3f));
           Gloss(k, {0.1f, 1.88f}, 0.12f);
         }));
    for (const char* side : {"l", "r"}) {
      const std::string slot = std::string("mud_leg_") + side;
      // The temporary string lives until the end of this statement, and the coat stores its own
      // copy of the bone's name. The picture itself is not shared because the rabbit's leg has a
      // different shape.
      coat(slot, (std::string("leg_") + side).c_str(), Part(slot, {0, -0.05f}, {0.32f, 0.3f}, [this](PictureCanvas& k) {
             // The dip is wider than the leg, so the leg shape sets its sides. The flat top lies
             // at -0.05 and the two circles lift it to about 0.05 for an uneven edge.
             Shape dip = Shape::RoundedRect({0, -0.3f}, {1, 0.5f}, 0).SmoothUnion(Shape::Circle({-0.1f, -0.04f}, 0.09f), 0.05f)
                             .SmoothUnion(Shape::Circle({0.12f, -0.06f}, 0.08f), 0.05f);
             k.Draw(LegShape(species_).Grown(0.03f).Intersect(dip), MudStyle(0, -0.3f));
           }));
    }
    // Ice: a pale, glassy shell with crystals.
    auto ice = [](Shape shell, std::vector<Vector2> crystals) {
      // The shell is about half transparent, so the character shows through, and the crystals are
      // drawn after it and are almost opaque. The shape and the points are copied into the
      // painter, which is run later.
      return [shell, crystals](PictureCanvas& k) {
        k.Draw(shell, {.fill = Paint::Linear({0, 2}, {0, 0}, Color(0.9f, 0.98f, 1, 0.55f), Color(0.62f, 0.85f, 1, 0.5f)),
                       .outline = Palette::WithAlpha(Palette::Blue, 0.8f),
                       .outlineWidth = kFineLine,
                       .shadow = {}});
        for (Vector2 p : crystals) {
          k.Draw(Shape::Star(p, 6, 0.13f, 0.05f), {.fill = Paint(Palette::WithAlpha(Palette::White, 0.95f)),
                                                  .outline = Palette::WithAlpha(Palette::Blue, 0.7f),
                                                  .outlineWidth = 0.025f,
                                                  .shadow = {}});
        }
      };
    };
    // The shell is its own ellipse, larger than the torso, and does not follow the body's outline.
    // It looks like a block around the body, and the same picture fits the three characters.
    coat("ice_body", "torso", SharedPart("ice_body", {0, 0.72f}, {0.9f, 0.9f},
                                   ice(Shape::Ellipse({0, 0.7f}, {0.84f, 0.9f}), {{-0.5f, 1.1f}, {0.52f, 0.5f}, {0.1f, 0.15f}})));
    coat("ice_head", "head", Part("ice_head", {0, 0.95f}, {1.2f, 1.1f}, [](PictureCanvas& k) {
           // A frosty cap with icicles hanging from its rim.
           Shape cap = Shape::Ellipse({0, 1.5f}, {1.1f, 0.55f}).Subtract(Shape::Ellipse({0, 0.9f}, {1.3f, 0.6f}));
           // The icicles are gathered and joined with the cap before drawing, so the frost gets
           // one outline around the whole instead of a line at the root of every icicle. The outer
           // ones hang slightly lower than the middle one.
           std::vector<Shape> icicles;
           for (float x : {-0.7f, -0.35f, 0.05f, 0.42f, 0.75f})
             icicles.push_back(Shape::Polygon({{x - 0.08f, 1.45f}, {x + 0.08f, 1.45f}, {x, 1.18f - 0.05f * std::fabs(x)}}).Grown(0.02f));
           Shape frost = cap.Union(Shape::UnionOf(icicles));
           k.Draw(frost, {.fill = Paint::Linear({0, 2}, {0, 1.2f}, Color(1, 1, 1, 0.92f), Color(0.75f, 0.92f, 1, 0.85f)),
                          .outline = Palette::WithAlpha(Palette::Blue, 0.8f),
                          .outlineWidth = kFineLine,
                          .shadow = {}});
           for (float s : {-1.0f, 1.0f})
             k.Draw(Shape::Star({s * 0.8f, 0.4f}, 6, 0.12f, 0.045f), {.fill = Paint(Palette::White),
                                                                     .outline = Palette::WithAlpha(Palette::Blue, 0.7f),
                                                                     .outlineWidth = 0.025f,
                                                                     .shadow = {}});
         }));
    // A slot of its own, so the glint can be shown and faded apart from the ice cap.
    coat("ice_glint", "head", SharedPart("ice_glint", {0.5f, 1.72f}, {0.2f, 0.2f}, [](PictureCanvas& k) {
                  k.Fill(Shape::Star({0.5f, 1.72f}, 4, 0.18f, 0.04f), Paint(Palette::White));
                }));
    // Slime: green goo with drips and bubbles.
    const Color slime = Color::FromBytes(140, 220, 60);
    auto goo = [slime](std::vector<std::pair<Vector2, float>> blobs) {
      return [slime, blobs](PictureCanvas& k) {
        Shape all;
        for (auto [p, r] : blobs) {
          // Each blob is a circle with a tapering run below it, 1.8 radii long and leaning
          // slightly right. For the blob of radius 0.22 at (-0.45, 1.2) the run ends at about
          // (-0.41, 0.80).
          Shape blob = Shape::Circle(p, r).SmoothUnion(Tube({p, p + Vector2{r * 0.2f, -r * 1.8f}}, r * 0.45f, r * 0.3f), r * 0.3f);
          // The first blob starts the shape as it is, so the blending only ever works on two real
          // shapes. Later blobs melt into it where they come close.
          all = all.empty() ? blob : all.SmoothUnion(blob, 0.1f);
        }
        k.Draw(all, {.fill = TopLight(slime, 2, 0, 0.35f), .outline = Palette::Lighter(slime, -0.45f),
                     .outlineWidth = kFineLine * 0.8f, .shadow = {}});
        // The bubbles are added after the merged goo has been drawn, so no blob covers the
        // highlight of another.
        for (auto [p, r] : blobs) k.Fill(Shape::Circle(p + Vector2{-r * 0.35f, r * 0.35f}, r * 0.18f), Paint(Palette::WithAlpha(Palette::White, 0.75f)));
      };
    };
    coat("slime_body", "torso", SharedPart("slime_body", {0, 0.7f}, {0.9f, 0.9f},
                                     goo({{{-0.45f, 1.2f}, 0.22f}, {{0.35f, 1.05f}, 0.26f}, {{0.05f, 1.4f}, 0.18f}, {{-0.1f, 0.55f}, 0.16f}})));
    coat("slime_head", "head", Part("slime_head", {0, 1.35f}, {1.1f, 0.65f}, [slime](PictureCanvas& k) {
           // A dollop on top running down in drips.
           Shape top = Shape::Ellipse({0, 1.72f}, {0.85f, 0.3f});
           // The runs grow longer toward the sides: the one at -0.2 ends at about 1.23 and the one
           // at 0.7 at about 1.11, following the curve of the head.
           for (float x : {-0.62f, -0.2f, 0.3f, 0.7f})
             top = top.SmoothUnion(Tube({{x, 1.7f}, {x, 1.28f - 0.12f * std::fabs(x * 2)}}, 0.1f, 0.09f), 0.1f);
           k.Draw(top, {.fill = TopLight(slime, 2, 1.1f, 0.35f), .outline = Palette::Lighter(slime, -0.45f),
                        .outlineWidth = kFineLine * 0.8f, .shadow = {}});
           k.Fill(Shape::Ellipse({-0.3f, 1.85f}, {0.16f, 0.06f}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
         }));
    coat("slime_drip", "slime_drip", SharedPart("slime_drip", {0, -0.1f}, {0.1f, 0.16f}, [slime](PictureCanvas& k) {
                  // The drop hangs below the origin of its own bone, slime_drip, so an animation
                  // can let it fall or stretch without moving the slime on the head.
                  Shape drop = Shape::Circle({0, -0.14f}, 0.08f).SmoothUnion(Tube({{0, 0}, {0, -0.1f}}, 0.03f, 0.05f), 0.05f);
                  k.Draw(drop, {.fill = TopLight(slime, 0, -0.22f, 0.3f), .outline = Palette::Lighter(slime, -0.45f),
                                .outlineWidth = 0.04f, .shadow = {}});
                }));
    // The shower's scuba mask: a blue frame, glass, a strap and a snorkel.
    coat("glasses", "glasses", SharedPart("scubaglasses", {0, 0.1f}, {1.12f, 0.5f}, [](PictureCanvas& k) {
                  // The strap is drawn first and runs behind the frame. It is 2.15 wide against
                  // 1.35, so 0.4 shows on each side, ending about where the head ends.
                  k.Fill(Shape::RoundedRect({0, 0.02f}, {2.15f, 0.14f}, 0.07f), Paint(Palette::Lighter(Palette::Blue, -0.2f)));
                  Shape frame = Shape::RoundedRect({0, 0}, {1.35f, 0.7f}, 0.3f);
                  k.Draw(frame, Outlined(TopLight(Palette::Yellow, 0.35f, -0.35f, 0.3f)));
                  k.Fill(Shape::RoundedRect({0, 0.01f}, {1.12f, 0.5f}, 0.22f),
                         Paint::Linear({0, 0.25f}, {0, -0.25f}, Color(0.75f, 0.93f, 1, 0.35f), Color(0.35f, 0.7f, 1, 0.28f)));
                  k.Fill(Shape::Line({-0.4f, 0.12f}, {-0.22f, 0.2f}, 0.06f), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
                  Shape snorkel = Tube({{0.78f, -0.1f}, {0.92f, 0.1f}, {0.92f, 0.55f}}, 0.07f, 0.07f);
                  k.Draw(snorkel, Outlined(Paint(Palette::Orange), false));
                }));
    // The balloon the character blows up, the elephant with its trunk.
    coat("balloon", "balloon", SharedPart("balloon", {0, -0.45f}, {0.45f, 0.52f}, [](PictureCanvas& k) {
                  // The neck lies at the bone's origin and the body below it, so scaling the bone
                  // inflates the balloon away from the lips or the trunk instead of around its own
                  // middle.
                  Shape balloon = Shape::Ellipse({0, -0.5f}, {0.4f, 0.44f}).SmoothUnion(Shape::Circle({0, -0.06f}, 0.06f), 0.06f);
                  k.Draw(balloon, Outlined(Paint::Radial({-0.12f, -0.32f}, 0.6f, Palette::Lighter(Palette::Pink, 0.5f), Palette::Pink)));
                  k.Fill(Shape::Ellipse({-0.16f, -0.34f}, {0.1f, 0.06f}), Paint(Palette::WithAlpha(Palette::White, 0.85f)));
                }));
  }

  void Effects() {
    // Unlike coats, effects go straight into a slot, so the order of the calls below is their
    // drawing order. They come last and so lie above the rest of the character.
    auto effect = [this](const std::string& slot, const char* bone, SlotAttachment picture) {
      D().AddSlot(slot, bone, std::move(picture), Color(1, 1, 1, 0));
      rig_.effectSlots.push_back(slot);
    };
    effect("fx_sweat", "head", SharedPart("fx_sweat", {1.0f, 1.35f}, {0.14f, 0.2f}, [](PictureCanvas& k) {
             Shape drop = Shape::Circle({1.0f, 1.28f}, 0.1f).SmoothUnion(Shape::Polygon({{0.93f, 1.32f}, {1.07f, 1.32f}, {1.0f, 1.5f}}), 0.03f);
             k.Draw(drop, {.fill = TopLight(Palette::Sky, 1.5f, 1.2f, 0.5f), .outline = Palette::Ink, .outlineWidth = 0.04f, .shadow = {}});
           }));
    effect("fx_drops", "head", SharedPart("fx_drops", {0, 1.0f}, {1.45f, 1.15f}, [](PictureCanvas& k) {
             const Vector2 drops[] = {{-1.25f, 1.4f}, {1.25f, 1.5f}, {-1.3f, 0.6f}, {1.32f, 0.7f}, {-0.6f, 1.95f}, {0.7f, 1.95f}};
             for (Vector2 p : drops) {
               Shape drop = Shape::Circle(p, 0.08f).SmoothUnion(Shape::Polygon({p + Vector2{-0.06f, 0.03f}, p + Vector2{0.06f, 0.03f}, p + Vector2{0, 0.17f}}), 0.02f);
               // The gradient's heights are measured in bone space and not within the drop, so
               // they are taken from p. With fixed heights the low drops would come out in one
               // flat colour.
               k.Draw(drop, {.fill = TopLight(Palette::Sky, p.y + 0.2f, p.y - 0.1f, 0.5f), .outline = Palette::Blue,
                             .outlineWidth = 0.035f, .shadow = {}});
             }
           }));
    effect("fx_hearts", "fx", SharedPart("fx_hearts", {0, 0}, {0.9f, 0.4f}, [](PictureCanvas& k) {
             const std::pair<Vector2, float> hearts[] = {{{-0.6f, -0.05f}, 0.34f}, {{0.05f, 0.18f}, 0.46f}, {{0.68f, -0.08f}, 0.3f}};
             for (auto [p, w] : hearts) {
               // Flipped while still centred on the origin and only then moved. The other way
               // round the flip would also turn the position over, and the heart meant for y 0.18
               // would land at -0.18.
               Shape heart = Shape::Heart({0, 0}, w).Transformed(PictureTransform::Scaling({1, -1})).Moved(p);
               k.Draw(heart, Outlined(TopLight(Palette::Rose, p.y + w * 0.5f, p.y - w * 0.5f, 0.35f)));
             }
           }));
    effect("fx_notes", "fx", SharedPart("fx_notes", {0, 0}, {1.0f, 0.45f}, [](PictureCanvas& k) {
             // One note is a head, a stem on its right side and a short flag, joined so that they
             // share one outline. The canvas is captured by reference, as the helper is used only
             // within this painter.
             auto note = [&](Vector2 p, Color colour) {
               Shape n = Shape::Ellipse(p, {0.11f, 0.08f}).Union(Shape::Line(p + Vector2{0.09f, 0}, p + Vector2{0.09f, 0.34f}, 0.04f))
                             .Union(Shape::Line(p + Vector2{0.09f, 0.34f}, p + Vector2{0.21f, 0.2f}, 0.04f));
               k.Draw(n, {.fill = Paint(colour), .outline = Palette::Ink, .outlineWidth = 0.035f, .shadow = {}});
             };
             note({-0.75f, -0.2f}, Palette::Violet);
             note({0.55f, -0.05f}, Palette::Blue);
             note({-0.1f, 0.05f}, Palette::Rose);
           }));
    effect("fx_steam", "fx", SharedPart("fx_steam", {0, -0.2f}, {1.3f, 0.4f}, [](PictureCanvas& k) {
             for (float s : {-1.0f, 1.0f}) {
               Shape puff = Shape::Circle({s * 0.95f, -0.3f}, 0.2f)
                                .SmoothUnion(Shape::Circle({s * 1.1f, -0.08f}, 0.16f), 0.08f)
                                .SmoothUnion(Shape::Circle({s * 0.82f, -0.05f}, 0.14f), 0.08f);
               k.Draw(puff, {.fill = TopLight(Palette::White, 0, -0.5f, 0), .outline = Palette::WithAlpha(Palette::Ink, 0.6f),
                             .outlineWidth = 0.05f, .shadow = {}});
             }
           }));
    effect("fx_stars", "stars", SharedPart("fx_stars", {0, 0}, {0.95f, 0.95f}, [](PictureCanvas& k) {
             // Four stars a quarter turn apart on a circle of radius 0.8 around the bone. They are
             // drawn as a true circle here, and the flattened orbit bone above `stars` turns it
             // into an ellipse.
             for (int i = 0; i < 4; ++i) {
               const float a = static_cast<float>(i) * 90.0f * kDeg2Rad;
               const Vector2 p{0.8f * std::cos(a), 0.8f * std::sin(a)};
               k.Draw(Shape::Star(p, 5, 0.17f, 0.08f), Outlined(TopLight(Palette::Yellow, p.y + 0.15f, p.y - 0.15f, 0.4f), false));
             }
           }));
    effect("fx_sparkles", "torso", SharedPart("fx_sparkles", {0, 1.4f}, {1.45f, 1.5f}, [](PictureCanvas& k) {
             // These positions are measured from the torso, which the effect hangs on, and range
             // from y 0 to 2.85 so that the sparkles surround the whole figure and not just the
             // head.
             const std::pair<Vector2, float> sparkles[] = {{{-1.25f, 2.3f}, 0.2f}, {{1.3f, 2.0f}, 0.24f}, {{-1.1f, 0.5f}, 0.16f},
                                                           {{1.15f, 0.6f}, 0.18f}, {{0.2f, 2.85f}, 0.16f}, {{-0.6f, 0.0f}, 0.13f}};
             for (auto [p, r] : sparkles)
               k.Draw(Shape::Star(p, 4, r, r * 0.3f), {.fill = Paint(Palette::Lighter(Palette::Yellow, 0.5f)), .outline = Palette::Gold,
                                                       .outlineWidth = 0.035f, .shadow = {}});
           }));
  }

  Species species_;
  Colours c_;
  Rig rig_;
};
}  // namespace

// Every call creates its own skeleton data and slot lists, so changing one rig's bones leaves
// another rig alone. The pictures that came from SharedPart are the same objects in every rig, so
// they must be treated as read-only.
Rig Build(Species species) { return Builder(species).Finish(); }
}  // namespace CharacterRig
