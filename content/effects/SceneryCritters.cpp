/*
 * Builds the skeletons of the animals, leaf clumps and slime in code: bones first, then slots that
 * show pictures on those bones, then keyframed animations. A public function passes its static
 * slot and a maker to Made, which runs the maker through Finish on first use and afterwards
 * returns the same asset. Bones, slots and attachments are linked by name only, so a renamed one
 * must also be changed in the keys that use it. Callers pick animations by name too, and the
 * toucan's and the snake's strikes carry events for the moment of contact.
 */
#include "content/effects/SceneryCritters.h"

#include <memory>
#include <string>

#include "content/effects/CoatingArt.h"
#include "content/effects/GroveArt.h"
#include "content/effects/JungleArt.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "platform/skeleton/SkeletonData.h"

namespace SceneryCritters {
namespace {
// The curve on a key shapes the way to the next key, which is why the last key of a track usually
// goes without one.
const KeyCurve kEase = KeyCurve::EaseInOut();

SkeletonDataAssetPtr Finish(std::shared_ptr<SkeletonData> data) {
  auto asset = SkeletonDataAsset::Create(data);
  asset->SetDefaultMix(0.15f);
  return asset;
}

// Wing beats: `beats` flaps over `seconds` starting at `from`.
std::vector<FloatKey> Flaps(float from, float seconds, int beats, float up, float down) {
  std::vector<FloatKey> keys;
  // Each beat takes two steps, and the loop adds one closing key, so a track starts and ends at
  // `down`. Four beats over 0.8 seconds give steps of 0.1 and nine keys. `beats` must be at least
  // 1, since it is the divisor.
  const float step = seconds / (beats * 2);
  for (int k = 0; k <= beats * 2; ++k) keys.push_back({from + k * step, k % 2 ? up : down, kEase});
  return keys;
}

// Builds the toucan, facing right. In "attack", kToucanPeckAt times the furthest lunge of the
// root, the deepest tilt of the body and the event together, so the event fires as the beak
// arrives. The constant must stay between the neighbouring keys at 0.18 and 0.65 to keep the
// tracks in order.
std::shared_ptr<SkeletonData> MakeToucan() {
  auto d = std::make_shared<SkeletonData>("toucan");
  d->AddBone("root");
  d->AddBone("body", "root", {.Y = 0.9f});
  d->AddBone("tail", "body", {.X = -0.45f, .Y = -0.35f, .Rotation = -35});
  d->AddBone("wing", "body", {.X = -0.15f, .Y = 0.35f});
  d->AddBone("head", "body", {.X = 0.25f, .Y = 0.95f});
  // The beak and jaw are both children of the head, so they follow its nods. Only the jaw is
  // turned on its own: negative angles open it downward, and 0 is shut.
  d->AddBone("beak", "head", {.X = 0.58f, .Y = 0.02f});
  d->AddBone("jaw", "head", {.X = 0.56f, .Y = -0.05f});
  // Slots are listed from back to front: the tail goes behind the body, the upper beak over the
  // jaw, and the wing over everything.
  d->AddSlot("tail", "tail", {.Picture = JungleArt::ToucanTail()});
  // The feet hang on the root and not on the body, so breathing and leaning leave them planted,
  // while moving the root carries them along.
  d->AddSlot("feet", "root", {.Picture = JungleArt::ToucanFeet(), .Y = 0.08f});
  d->AddSlot("body", "body", {.Picture = JungleArt::ToucanBody()});
  d->AddSlot("head", "head", {.Picture = JungleArt::ToucanHead()});
  d->AddSlot("jaw", "jaw", {.Picture = JungleArt::ToucanBeakBottom()});
  d->AddSlot("beak", "beak", {.Picture = JungleArt::ToucanBeakTop()});
  d->AddSlot("wing", "wing", {.Picture = JungleArt::ToucanWing()});

  // The first and last keys of each track are equal, so the animation can repeat without a jump.
  d->AddAnimation("idle")
      .ScaleKeys("body", {{0, {1, 1}, kEase}, {1.2f, {1.03f, 0.98f}, kEase}, {2.4f, {1, 1}}})
      .RotateKeys("head", {{0, 0, kEase}, {1.2f, 5, kEase}, {2.4f, 0}})
      .RotateKeys("tail", {{0, 0, kEase}, {1.2f, -6, kEase}, {2.4f, 0}})
      .RotateKeys("wing", {{0, 0, kEase}, {1.2f, 3, kEase}, {2.4f, 0}})
      .Duration = 2.4f;
  // The bird flies in from the upper left. Its four wing beats end at 0.8, just above the perch,
  // then the body squashes to 1.12 by 0.88 as the root sinks the last 0.15.
  d->AddAnimation("in")
      .TranslateKeys("root", {{0, {-4, 4}, kEase}, {0.8f, {0, 0.15f}, kEase}, {1.0f, {0, 0}}})
      .RotateKeys("wing", Flaps(0, 0.8f, 4, 70, -10))
      .ScaleKeys("body", {{0, {1, 1}}, {0.8f, {1, 1}, kEase}, {0.88f, {1.12f, 0.88f}, kEase}, {1.0f, {1, 1}}})
      .Duration = 1.0f;
  // The root stays put until 0.15 while the body crouches, which gives the take-off its push. The
  // flaps start at 0.1 and last 0.9, so they run right to the end of the flight.
  d->AddAnimation("out")
      .ScaleKeys("body", {{0, {1, 1}, kEase}, {0.12f, {1.1f, 0.88f}, kEase}, {0.25f, {0.95f, 1.08f}, kEase}, {0.4f, {1, 1}}})
      .TranslateKeys("root", {{0, {0, 0}}, {0.15f, {0, 0}, kEase}, {1.0f, {-5, 4.5f}}})
      .RotateKeys("wing", Flaps(0.1f, 0.9f, 5, 70, -10))
      .Duration = 1.0f;
  // A scream: the head thrown back, the beak wide open, the body puffed up.
  d->AddAnimation("action")
      .RotateKeys("head", {{0, 0, kEase}, {0.12f, -6, kEase}, {0.3f, 18, kEase}, {0.9f, 14, kEase}, {1.2f, 0}})
      .RotateKeys("jaw", {{0, 0, kEase}, {0.3f, -32, kEase}, {0.5f, -24, kEase}, {0.7f, -34, kEase}, {0.9f, -28, kEase}, {1.1f, 0}})
      .ScaleKeys("body", {{0, {1, 1}, kEase}, {0.3f, {1.08f, 1.1f}, kEase}, {0.9f, {1.06f, 1.08f}, kEase}, {1.2f, {1, 1}}})
      .RotateKeys("wing", {{0, 0, kEase}, {0.3f, 45, kEase}, {0.6f, 30, kEase}, {0.9f, 45, kEase}, {1.2f, 0}})
      .Duration = 1.2f;
  // Preening: the head bends down to the raised wing and nibbles it.
  d->AddAnimation("action2")
      .RotateKeys("wing", {{0, 0, kEase}, {0.25f, 50, kEase}, {1.1f, 50, kEase}, {1.4f, 0}})
      .RotateKeys("head", {{0, 0, kEase}, {0.3f, 58, kEase}, {0.45f, 50, kEase}, {0.6f, 60, kEase}, {0.75f, 50, kEase},
                           {0.9f, 60, kEase}, {1.4f, 0}})
      .RotateKeys("jaw", {{0, 0}, {0.45f, -12}, {0.6f, 0}, {0.75f, -12}, {0.9f, 0}})
      .Duration = 1.4f;
  // The peck: a lean back, a lunge down at the character, and back to the branch.
  d->AddAnimation("attack")
      .TranslateKeys("root", {{0, {0, 0}, kEase}, {0.18f, {-0.25f, 0.1f}, kEase}, {kToucanPeckAt, {1.6f, -1.0f}, kEase},
                              {0.65f, {1.5f, -0.9f}, kEase}, {1.2f, {0, 0}}})
      .RotateKeys("body", {{0, 0, kEase}, {0.18f, 10, kEase}, {kToucanPeckAt, -30, kEase}, {0.7f, -25, kEase}, {1.2f, 0}})
      .RotateKeys("wing", Flaps(0.2f, 0.9f, 3, 60, 0))
      .AddEvent(kToucanPeckAt, "ToucanAttack")
      .Duration = 1.3f;
  return d;
}

// Builds the snake. The gulp in "action" has no picture of its own: the scale peaks of head, neck
// and coils follow one another at 0.25, 0.75 and 1.15, which reads as a lump moving down. In
// "scare", kSnakeLungeAt ties the lunge, the stretch and the event together and must lie between
// 0.18 and 0.8, the keys around it.
std::shared_ptr<SkeletonData> MakeSnake() {
  auto d = std::make_shared<SkeletonData>("snake");
  d->AddBone("root");
  d->AddBone("coils", "root");
  // The neck is a child of the root, not of the coils, so the coils can breathe and bulge without
  // stretching it. The head is a child of the neck and follows its swing and stretch.
  d->AddBone("neck", "root", {.X = -0.3f, .Y = 1.25f});
  d->AddBone("head", "neck", {.Y = 1.2f});
  d->AddBone("tongue", "head", {.X = 0, .Y = 0.25f});
  d->AddSlot("coils", "coils", {.Picture = JungleArt::SnakeCoils()});
  d->AddSlot("neck", "neck", {.Picture = JungleArt::SnakeNeck()});
  // The tongue starts fully transparent, and only "scare" fades it in and out again. Its slot
  // comes before the head's, so its root is hidden behind the head.
  d->AddSlot("tongue", "tongue", {.Picture = JungleArt::SnakeTongue()}, Palette::WithAlpha(Palette::White, 0));
  d->AddSlot("head", "head", {.Picture = JungleArt::SnakeHead()});

  // The head turns against the neck by the same angle, 6 against -6, so it stays level while the
  // neck sways.
  d->AddAnimation("idle")
      .RotateKeys("neck", {{0, -6, kEase}, {1.5f, 6, kEase}, {3, -6}})
      .RotateKeys("head", {{0, 6, kEase}, {1.5f, -6, kEase}, {3, 6}})
      .ScaleKeys("coils", {{0, {1, 1}, kEase}, {1.5f, {1.03f, 0.97f}, kEase}, {3, {1, 1}}})
      .Duration = 3;
  // The snake slides in along the floor from the right, overshoots by 0.15 and settles. The neck
  // swings to and fro on the way to suggest slithering.
  d->AddAnimation("in")
      .TranslateKeys("root", {{0, {5, 0}, kEase}, {0.8f, {-0.15f, 0}, kEase}, {1.0f, {0, 0}}})
      .RotateKeys("neck", {{0, -20, kEase}, {0.3f, 15, kEase}, {0.6f, -12, kEase}, {1.0f, 0}})
      .Duration = 1.0f;
  // A short pull back of 0.2 to the left comes before the slide out to the right. The root ends at
  // 5.5, away from its place.
  d->AddAnimation("out")
      .TranslateKeys("root", {{0, {0, 0}, kEase}, {0.15f, {-0.2f, 0}, kEase}, {1.0f, {5.5f, 0}}})
      .RotateKeys("neck", {{0, 0, kEase}, {0.4f, -20, kEase}, {0.7f, 15, kEase}, {1.0f, 0}})
      .Duration = 1.0f;
  // The gulp: the mouth wide, a swallow, a bulge sliding down the neck into the coils.
  d->AddAnimation("action")
      .ScaleKeys("head", {{0, {1, 1}, kEase}, {0.25f, {1.2f, 1.3f}, kEase}, {0.45f, {0.92f, 0.9f}, kEase}, {0.6f, {1, 1}}})
      .ScaleKeys("neck", {{0, {1, 1}}, {0.5f, {1, 1}, kEase}, {0.75f, {1.45f, 0.95f}, kEase}, {1.0f, {1, 1}}})
      .ScaleKeys("coils", {{0, {1, 1}}, {0.95f, {1, 1}, kEase}, {1.15f, {1.08f, 1.06f}, kEase}, {1.4f, {1, 1}}})
      .Duration = 1.4f;
  // The scare: a coil back, a jump at the character with the tongue out, and a giggly settle.
  d->AddAnimation("scare")
      .RotateKeys("neck", {{0, 0, kEase}, {0.18f, -14, kEase}, {kSnakeLungeAt, 32, kEase}, {0.8f, 28, kEase}, {1.2f, 0}})
      .ScaleKeys("neck", {{0, {1, 1}, kEase}, {0.18f, {1, 0.85f}, kEase}, {kSnakeLungeAt, {1, 1.2f}, kEase}, {1.2f, {1, 1}}})
      .ScaleKeys("head", {{0, {1, 1}, kEase}, {kSnakeLungeAt, {1.15f, 1.15f}, kEase}, {1.2f, {1, 1}}})
      .AlphaKeys("tongue", {{0, 0}, {0.35f, 0}, {0.4f, 1}, {0.95f, 1}, {1.0f, 0}})
      .RotateKeys("tongue", {{0.4f, -10, kEase}, {0.55f, 10, kEase}, {0.7f, -10, kEase}, {0.85f, 10}})
      .AddEvent(kSnakeLungeAt, "scare")
      .Duration = 1.3f;
  return d;
}

// Builds one clump of leaves. The shape goes into both the picture and the skeleton's name, so the
// two clumps can be told apart.
std::shared_ptr<SkeletonData> MakeLeaves(int shape) {
  auto d = std::make_shared<SkeletonData>("jungle-leaves-" + std::to_string(shape));
  d->AddBone("root");
  d->AddBone("leaves", "root");
  d->AddSlot("leaves", "leaves", {.Picture = JungleArt::Leaves(shape)});
  // The picture is anchored at its base, so scaling up from 0 makes the clump sprout from the
  // ground. It overshoots to about 1.1 and 4 degrees before it settles.
  d->AddAnimation("in")
      .ScaleKeys("leaves", {{0, {0, 0}, kEase}, {0.6f, {1.1f, 1.12f}, kEase}, {0.8f, {1, 1}}})
      .RotateKeys("leaves", {{0, -25, kEase}, {0.6f, 4, kEase}, {0.8f, 0}})
      .Duration = 0.8f;
  d->AddAnimation("idle")
      .RotateKeys("leaves", {{0, -3, kEase}, {1.6f, 3, kEase}, {3.2f, -3}})
      .ScaleKeys("leaves", {{0, {1, 1}, kEase}, {1.6f, {1.02f, 0.98f}, kEase}, {3.2f, {1, 1}}})
      .Duration = 3.2f;
  // After a small swell the clump shrinks back into its base and ends at scale 0, with nothing
  // left to see.
  d->AddAnimation("out")
      .ScaleKeys("leaves", {{0, {1, 1}, kEase}, {0.15f, {1.06f, 1.06f}, kEase}, {0.6f, {0, 0}}})
      .RotateKeys("leaves", {{0, 0, kEase}, {0.6f, -25}})
      .Duration = 0.6f;
  return d;
}

// Builds the bee from one body and the same wing picture used twice, the back one fainter and
// behind the body. Journeys move the root while hovering bobs the body, so the two motions stay on
// separate bones.
std::shared_ptr<SkeletonData> MakeBee() {
  auto d = std::make_shared<SkeletonData>("bee");
  d->AddBone("root");
  d->AddBone("body", "root");
  d->AddBone("wingBack", "body", {.X = 0.1f, .Y = 0.45f, .Rotation = -20});
  d->AddBone("wingFront", "body", {.X = -0.1f, .Y = 0.5f, .Rotation = 15});
  d->AddSlot("wingBack", "wingBack", {.Picture = GroveArt::BeeWing()}, Palette::WithAlpha(Palette::White, 0.8f));
  d->AddSlot("body", "body", {.Picture = GroveArt::BeeBody()});
  d->AddSlot("wingFront", "wingFront", {.Picture = GroveArt::BeeWing()});
  auto buzz = [](float seconds) {
    // One beat lasts about 0.1 seconds. Adding 0.5 rounds to the nearest whole number, so 0.8
    // seconds gives 8 beats even if the division falls slightly short.
    const int beats = static_cast<int>(seconds / 0.1f + 0.5f);
    // The first track is for the back wing and the second for the front one, with opposite signs
    // so that the wings beat against each other. The bindings below depend on this order.
    return std::make_pair(Flaps(0, seconds, beats, 28, -8), Flaps(0, seconds, beats, -28, 8));
  };
  {
    auto [back, front] = buzz(0.8f);
    // Whole wing beats and a bob that returns to 0 let the hover repeat smoothly.
    d->AddAnimation("flying_still_tree")
        .RotateKeys("wingBack", back)
        .RotateKeys("wingFront", front)
        .TranslateKeys("body", {{0, {0, 0}, kEase}, {0.4f, {0, 0.14f}, kEase}, {0.8f, {0, 0}}})
        .Duration = 0.8f;
  }
  {
    auto [back, front] = buzz(1.0f);
    // The bee arrives from the upper right, passes its place slightly at 0.85 and drifts back to
    // it.
    d->AddAnimation("in")
        .RotateKeys("wingBack", back)
        .RotateKeys("wingFront", front)
        .TranslateKeys("root", {{0, {6, 2.5f}, kEase}, {0.85f, {-0.2f, -0.1f}, kEase}, {1.0f, {0, 0}}})
        .Duration = 1.0f;
  }
  {
    // The sting: a little rise, a dive at the character's head, a poke, and back to hovering.
    auto [back, front] = buzz(2.0f);
    // The root reaches its lowest point at 0.7, pulls back a little at 0.85 and returns there at
    // 1.0, which makes the poke. It is home at 1.8, but the wings beat on until 2.0. No event
    // marks the contact here.
    d->AddAnimation("sting_stays")
        .RotateKeys("wingBack", back)
        .RotateKeys("wingFront", front)
        .TranslateKeys("root", {{0, {0, 0}, kEase}, {0.2f, {0.2f, 0.35f}, kEase}, {0.7f, {-1.4f, -2.0f}, kEase},
                                {0.85f, {-1.25f, -1.8f}, kEase}, {1.0f, {-1.4f, -2.0f}, kEase}, {1.8f, {0, 0}}})
        .RotateKeys("body", {{0, 0, kEase}, {0.2f, -10, kEase}, {0.7f, 35, kEase}, {1.0f, 35, kEase}, {1.6f, 0}})
        .Duration = 2.0f;
  }
  return d;
}

std::shared_ptr<SkeletonData> MakeWorm() {
  auto d = std::make_shared<SkeletonData>("worm");
  d->AddBone("root");
  // The worm stands on its bottom; the top of its head is at the skeleton's origin.
  d->AddBone("body", "root", {.Y = -2.0f});
  // The head rides on the body, so squashing the body also lowers the face. It rests at -2.0 +
  // 1.38 = -0.62, below the origin.
  d->AddBone("head", "body", {.Y = 1.38f});
  // The stars circle around a point at -0.62 + 0.55 = -0.07, right by the top of the head.
  d->AddBone("stars", "head", {.Y = 0.55f});
  d->AddSlot("body", "body", {.Picture = GroveArt::WormBody()});
  // This slot holds two attachments, named so that the animations can swap the face by key.
  d->AddSlot("face", "head", {.Name = "face", .Picture = GroveArt::WormFace()});
  d->AddAttachment("face", {.Name = "dizzy", .Picture = GroveArt::WormDizzy()});
  // The stars sit on either side of their bone and start transparent. "hit" shows them and turns
  // the bone, which sends both around the head.
  d->AddSlot("star1", "stars", {.Picture = GroveArt::Star(), .X = -0.45f}, Palette::WithAlpha(Palette::White, 0));
  d->AddSlot("star2", "stars", {.Picture = GroveArt::Star(), .X = 0.45f}, Palette::WithAlpha(Palette::White, 0));
  // The face is keyed even though it does not change here: this brings the normal face back after
  // "hit" has switched to the dizzy one.
  d->AddAnimation("idle")
      .ScaleKeys("body", {{0, {1, 1}, kEase}, {1, {1.05f, 0.96f}, kEase}, {2, {1, 1}}})
      .RotateKeys("body", {{0, -4, kEase}, {1, 4, kEase}, {2, -4}})
      .RotateKeys("head", {{0, 3, kEase}, {1, -3, kEase}, {2, 3}})
      .AttachmentKeys("face", {{0, "face"}})
      .Duration = 2;
  // The body is flattened to 0.7 of its height within 0.08 seconds and then springs back. The
  // stars make one full turn in 0.6 seconds, without easing, so their speed stays even.
  d->AddAnimation("hit")
      .ScaleKeys("body", {{0, {1, 1}, kEase}, {0.08f, {1.3f, 0.7f}, kEase}, {0.3f, {0.9f, 1.1f}, kEase}, {0.6f, {1, 1}}})
      .AttachmentKeys("face", {{0, "dizzy"}})
      .AlphaKeys("star1", {{0, 1}})
      .AlphaKeys("star2", {{0, 1}})
      .RotateKeys("stars", {{0, 0}, {0.3f, 180}, {0.6f, 360}})
      .Duration = 0.6f;
  return d;
}

// Both kinds of slime share the same bones and animations, and `hanging` only selects the name and
// the picture.
std::shared_ptr<SkeletonData> MakeSlime(bool hanging) {
  auto d = std::make_shared<SkeletonData>(hanging ? "slime-hanging" : "slime-puddle");
  d->AddBone("root");
  d->AddBone("blob", "root");
  d->AddSlot("blob", "blob", {.Picture = CoatingArt::SlimeBlob(hanging)});
  // The blob starts narrow with no height, swells past its full size and dips below it before
  // coming to rest, like jelly.
  d->AddAnimation("in")
      .ScaleKeys("blob", {{0, {0.3f, 0}, kEase}, {0.5f, {1.12f, 1.18f}, kEase}, {0.7f, {0.95f, 0.94f}, kEase}, {0.85f, {1, 1}}})
      .Duration = 0.85f;
  d->AddAnimation("idle")
      .ScaleKeys("blob", {{0, {1, 1}, kEase}, {0.8f, {1.05f, 0.95f}, kEase}, {1.6f, {0.97f, 1.05f}, kEase}, {2.4f, {1, 1}}})
      .Duration = 2.4f;
  // The blob stretches briefly, then spreads to 1.2 of its width while its height goes to 0, so it
  // ends flattened away.
  d->AddAnimation("out")
      .ScaleKeys("blob", {{0, {1, 1}, kEase}, {0.15f, {0.95f, 1.08f}, kEase}, {0.5f, {1.2f, 0}}})
      .Duration = 0.5f;
  return d;
}

// One asset per maker, made on first use.
template <class Make> SkeletonDataAssetPtr Made(SkeletonDataAssetPtr& slot, Make make) {
  // `slot` must outlive the call, so the callers pass statics. `make` is copied into the lambda
  // and may be a plain function or a lambda that carries its own argument.
  return Kit::Once(slot, [make] { return Finish(make()); });
}
}  // namespace

SkeletonDataAssetPtr Toucan() {
  static SkeletonDataAssetPtr asset;
  return Made(asset, MakeToucan);
}
SkeletonDataAssetPtr Snake() {
  static SkeletonDataAssetPtr asset;
  return Made(asset, MakeSnake);
}
SkeletonDataAssetPtr Leaves(int shape) {
  static SkeletonDataAssetPtr assets[2];
  // The same lowest-bit rule as in JungleArt::Leaves, so the slot, the skeleton's name and the
  // picture agree for any number passed in.
  const int i = shape & 1;
  return Made(assets[i], [i] { return MakeLeaves(i); });
}
SkeletonDataAssetPtr Bee() {
  static SkeletonDataAssetPtr asset;
  return Made(asset, MakeBee);
}
SkeletonDataAssetPtr Worm() {
  static SkeletonDataAssetPtr asset;
  return Made(asset, MakeWorm);
}
SkeletonDataAssetPtr Slime(bool hanging) {
  static SkeletonDataAssetPtr assets[2];
  // Each kind of slime has its own slot, so asking for one never returns the other.
  const int i = hanging ? 1 : 0;
  return Made(assets[i], [hanging] { return MakeSlime(hanging); });
}
}  // namespace SceneryCritters
