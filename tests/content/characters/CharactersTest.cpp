/*
 * Holds the three characters and the game logo to what playing them needs: shared assets, known
 * animation names, loops without a jump, overlays that leave the body alone, and pictures that
 * stay in frame. The tests that pose a figure take skeleton data from Characters, make their own
 * Skeleton from it, and let Pose apply animations at chosen times. They then read bones and slots
 * directly, compare two poses through Differences, or turn the pose into a picture and count its
 * pixels. Skeletons are local to each test, so no test relies on a pose left by another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/characters/CharacterRig.h"
#include "content/characters/Characters.h"
#include "platform/base/Log.h"
#include "platform/base/PngFile.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/content/characters/SkeletonRaster.h"

namespace {
// Keeps a function rather than an asset, so filling the table at start-up builds nothing; a
// character is first made when a test calls make().
struct Named {
  const char* name;
  SkeletonDataAssetPtr (*make)();
};
// The strings do double duty: they must equal the asset's own name(), and they become folder names
// when picture sheets are written.
const Named kCharacters[] = {{"unicorn", Characters::Unicorn}, {"elephant", Characters::Elephant}, {"rabbit", Characters::Rabbit}};

// What the scenes play: the bath character's reactions, the lobby's intro and the laboratory's balloon.
const char* const kBathNames[] = {
    "idle", "ok", "no", "laugh", "surprise", "surprise_idle", "cover", "hit", "dodge", "scare", "angry", "angry_idle",
    "cute", "cute2", "cute_idle", "dance1", "dance2", "dance3", "dance4", "dance5", "mud", "ice", "slime", "scubaglasses",
    "cold", "ice_throw", "ice_laugh", "ice_hit", "ice_dodge", "slime_idle", "slime_hit", "slime_dodge", "slime_disgust",
    "slime_dizzy", "slime_no", "face_water", "face_burned", "face_lemon", "fly_idle", "fly_surprise", "fly_fall",
    "space_idle", "space_surprise", "space_dizzy", "gold", "idle_worms"};
// Some names are also in the bath list, such as "no" and "mud". The lists are simply joined, so
// those are looked up twice without harm.
const char* const kLobbyAndLabNames[] = {"lobby_idle", "lobby_jump", "no", "mud", "surprise", "cute_idle", "face_water",
                                         "bubble1", "bubble2", "bubble3", "bubble4"};

// Poses a fresh skeleton with the animations at time t, in order (later ones layer over earlier).
void Pose(Skeleton& skeleton, std::vector<std::pair<const Animation*, float>> layers) {
  // The tests pose one Skeleton many times over. Without this reset, a value set by the previous
  // animation would linger wherever the new one has no key, and results would depend on the order
  // of calls.
  skeleton.SetToSetupPose();
  skeleton.BeginPose();
  for (auto [animation, t] : layers) animation->Apply(skeleton, t);
  // Done once, after the last layer, so that the world transforms reflect the combined pose. An
  // empty layer list gives the plain setup pose.
  skeleton.UpdateWorldTransform();
}

// Gives the shorter way round between two angles in degrees, so full turns count as equal. For 359
// and 1 the raw gap is 358, and min(358, 2) gives 2; for 725 and 0, fmod leaves 5.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

// Every bone and slot value that differs between two poses, by name.
std::vector<std::string> Differences(const Skeleton& a, const Skeleton& b) {
  // Both skeletons must come from the same data, because b is indexed with a's counts. Local
  // values are compared, not world transforms, and draw order is not looked at. Names are returned
  // instead of a bool so that a failed EXPECT_EQ against an empty list prints what moved.
  std::vector<std::string> out;
  for (size_t i = 0; i < a.Bones().size(); ++i) {
    const Bone &x = a.Bones()[i], &y = b.Bones()[i];
    if (AngleGap(x.Rotation, y.Rotation) > 0.05f || std::fabs(x.X - y.X) > 1e-3f || std::fabs(x.Y - y.Y) > 1e-3f ||
        std::fabs(x.ScaleX - y.ScaleX) > 1e-3f || std::fabs(x.ScaleY - y.ScaleY) > 1e-3f)
      out.push_back("bone " + x.Name());
  }
  for (size_t i = 0; i < a.Slots().size(); ++i) {
    const Slot &x = a.Slots()[i], &y = b.Slots()[i];
    const Color cx = x.Color, cy = y.Color;
    // The attachment is an index and must match exactly; the colour channels get a small tolerance
    // for float rounding.
    if (x.AttachmentIndex() != y.AttachmentIndex() || std::fabs(cx.r - cy.r) > 1e-3f || std::fabs(cx.g - cy.g) > 1e-3f ||
        std::fabs(cx.b - cy.b) > 1e-3f || std::fabs(cx.a - cy.a) > 1e-3f)
      out.push_back("slot " + x.Name());
  }
  return out;
}

// Properties an animation writes.
std::set<PropertyId> KeyedBy(const SkeletonData& data, const Animation& animation) {
  // Asks the animation about each bone and slot in turn, so the result is a set that can be merged
  // and searched across animations.
  std::set<PropertyId> out;
  for (const PoseProperty kind : {PoseProperty::BoneRotate, PoseProperty::BoneTranslate, PoseProperty::BoneScale}) {
    for (const BoneData& bone : data.Bones())
      if (animation.Keys({kind, bone.Index})) out.insert({kind, bone.Index});
  }
  for (const PoseProperty kind : {PoseProperty::SlotRgb, PoseProperty::SlotAlpha, PoseProperty::SlotAttachment}) {
    for (const SlotData& slot : data.Slots())
      if (animation.Keys({kind, slot.Index})) out.insert({kind, slot.Index});
  }
  // Draw order belongs to the whole skeleton rather than to one bone or slot, so it is asked for
  // once, under index 0.
  if (animation.Keys({PoseProperty::DrawOrder, 0})) out.insert({PoseProperty::DrawOrder, 0});
  return out;
}

bool IsOverlay(const std::string& name) {
  for (const auto& o : Characters::OverlayAnimations())
    if (o.Name == name) return true;
  return false;
}

bool IsLoop(const std::string& name) {
  const auto& loops = Characters::LoopingAnimationNames();
  return std::find(loops.begin(), loops.end(), name) != loops.end();
}

// Opaque pixels and their box in a raster.
struct Coverage {
  // The limits start inside out, so the first counted pixel sets all four. If nothing is counted,
  // count stays 0 and minX stays above maxX.
  int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Coverage Measure(const Picture& p) {
  // Only pixels with alpha above 128 count, so faint, soft edges widen neither the count nor the
  // box.
  Coverage c;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.at(x, y).a > 128) {
        ++c.count;
        c.minX = std::min(c.minX, x), c.maxX = std::max(c.maxX, x), c.minY = std::min(c.minY, y), c.maxY = std::max(c.maxY, y);
      }
  return c;
}
}  // namespace

TEST(Characters, EachIsMadeOnceAndShared) {
  for (const Named& c : kCharacters) {
    EXPECT_EQ(c.make(), c.make()) << c.name;
    EXPECT_EQ(c.make()->name(), c.name);
  }
  EXPECT_EQ(Characters::GameLogo(), Characters::GameLogo());
  EXPECT_NE(Characters::Unicorn(), Characters::Rabbit());
}

TEST(Characters, BuildWithoutAComplaint) {
  // Every key names a bone or slot the rig has, every attachment exists, no name repeats.
  for (auto species : {CharacterRig::Species::Unicorn, CharacterRig::Species::Elephant, CharacterRig::Species::Rabbit}) {
    // Capturing starts before the build, and the rig is built here directly. A shared asset may
    // already have been made by an earlier test, and its messages would then be missed.
    LogCapture log;
    CharacterRig::Rig rig = CharacterRig::Build(species);
    CharacterRig::AddAnimations(rig);
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{}) << rig.data->Name;
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{}) << rig.data->Name;
  }
}

TEST(Characters, NoPartIsCutAtItsPicturesEdge) {
  std::vector<std::pair<std::string, SkeletonDataAssetPtr>> all = {
      {"unicorn", Characters::Unicorn()}, {"elephant", Characters::Elephant()}, {"rabbit", Characters::Rabbit()},
      {"logo", Characters::GameLogo()}};
  for (const auto& [who, asset] : all) {
    for (const SlotData& slot : asset->GetSkeletonData()->Slots()) {
      for (const SlotAttachment& a : slot.Attachments) {
        ASSERT_NE(a.Picture, nullptr) << who << " " << slot.Name;
        const Picture& p = *a.Picture;
        // Holds the strongest alpha found on the picture's four border lines: top and bottom rows
        // first, then left and right columns. Up to 12 of 255 passes as a soft fringe; more means
        // the shape runs into the border and would show a straight cut.
        int edge = 0;
        for (int x = 0; x < p.width(); ++x) edge = std::max({edge, int(p.at(x, 0).a), int(p.at(x, p.height() - 1).a)});
        for (int y = 0; y < p.height(); ++y) edge = std::max({edge, int(p.at(0, y).a), int(p.at(p.width() - 1, y).a)});
        EXPECT_LE(edge, 12) << who << " " << slot.Name << " " << a.Name;
      }
    }
  }
}

TEST(Characters, EveryNameTheScenesPlayExistsWithASensibleLength) {
  std::vector<std::string> wanted(std::begin(kBathNames), std::end(kBathNames));
  wanted.insert(wanted.end(), std::begin(kLobbyAndLabNames), std::end(kLobbyAndLabNames));
  for (const Named& c : kCharacters) {
    const SkeletonData& data = *c.make()->GetSkeletonData();
    for (const std::string& name : wanted) {
      const Animation* a = data.FindAnimation(name);
      ASSERT_NE(a, nullptr) << c.name << " has no " << name;
      EXPECT_GE(a->Duration, 0.3f) << c.name << " " << name;
      EXPECT_LE(a->Duration, 5.0f) << c.name << " " << name;
    }
  }
  // Pins the length of the bath list, so a name added or dropped there has to be matched by a
  // change here.
  EXPECT_EQ(std::size(kBathNames), 46u);
}

TEST(Characters, OverlaysKeyNothingThatTheBodyAnimationsKey) {
  for (const Named& c : kCharacters) {
    const SkeletonData& data = *c.make()->GetSkeletonData();
    // Collects what all the non-overlay animations key, taken together. An overlay is layered over
    // whichever of them is playing, so one shared property would let it overwrite part of the
    // body's movement.
    std::set<PropertyId> body;
    for (const auto& a : data.Animations())
      if (!IsOverlay(a->Name)) {
        auto keyed = KeyedBy(data, *a);
        body.insert(keyed.begin(), keyed.end());
      }
    // Guards against an empty pass: with few or no body properties collected, the overlap check
    // below would succeed without proving anything.
    ASSERT_GT(body.size(), 20u);
    for (const auto& overlay : Characters::OverlayAnimations()) {
      const Animation* a = data.FindAnimation(overlay.Name);
      ASSERT_NE(a, nullptr) << overlay.Name;
      const auto keyed = KeyedBy(data, *a);
      EXPECT_FALSE(keyed.empty()) << overlay.Name;
      for (const PropertyId& p : keyed) EXPECT_EQ(body.count(p), 0u) << c.name << " " << overlay.Name << " keys a body property";
    }
  }
}

TEST(Characters, OverlaysAreHiddenUntilPlayedAndShowOverTheBody) {
  for (const Named& c : kCharacters) {
    const auto data = c.make()->GetSkeletonData();
    Skeleton bare(data), coated(data);
    const Animation* laugh = data->FindAnimation("laugh");
    for (const char* overlay : {"mud", "ice", "slime", "scubaglasses"}) {
      const Animation* o = data->FindAnimation(overlay);
      Pose(bare, {{laugh, 0.5f}});
      Pose(coated, {{laugh, 0.5f}, {o, 0.5f}});
      RasterView view;
      const Picture a = RasterSkeleton(bare, view), b = RasterSkeleton(coated, view);
      // Counts pixels that differ between the two pictures, which share one view and one body
      // pose, so a difference can come only from the overlay.
      int changed = 0;
      for (size_t i = 0; i < a.pixels().size(); ++i) changed += a.pixels()[i] == b.pixels()[i] ? 0 : 1;
      EXPECT_GT(changed, 2000) << c.name << " " << overlay << " shows little";
      // The body's pose underneath is the same.
      for (size_t i = 0; i < bare.Bones().size(); ++i) {
        // Bones that the overlay scales are its own to move and are left out; the others must keep
        // the rotation that the laugh gave them.
        if (data->FindAnimation(overlay)->Keys({PoseProperty::BoneScale, static_cast<int>(i)})) continue;
        EXPECT_FLOAT_EQ(bare.Bones()[i].Rotation, coated.Bones()[i].Rotation) << bare.Bones()[i].Name();
      }
    }
  }
}

TEST(Characters, LoopsEndWhereTheyStart) {
  for (const Named& c : kCharacters) {
    const auto data = c.make()->GetSkeletonData();
    Skeleton start(data), end(data);
    for (const std::string& name : Characters::LoopingAnimationNames()) {
      const Animation* a = data->FindAnimation(name);
      ASSERT_NE(a, nullptr) << name;
      // The first and last moments sit in separate skeletons so they can be compared whole. A
      // difference here would show as a jump each time the loop wraps.
      Pose(start, {{a, 0}});
      Pose(end, {{a, a->Duration}});
      EXPECT_EQ(Differences(start, end), std::vector<std::string>{}) << c.name << " " << name;
    }
  }
  const auto logo = Characters::GameLogo()->GetSkeletonData();
  Skeleton start(logo), end(logo);
  const Animation* idle = logo->FindAnimation("idle");
  Pose(start, {{idle, 0}});
  Pose(end, {{idle, idle->Duration}});
  EXPECT_EQ(Differences(start, end), std::vector<std::string>{});
}

TEST(Characters, AtRestTheyBreatheAndBlinkEveryFewSeconds) {
  for (const Named& c : kCharacters) {
    const auto data = c.make()->GetSkeletonData();
    for (const char* name : {"idle", "lobby_idle"}) {
      const Animation* a = data->FindAnimation(name);
      Skeleton s(data);
      float low = 10, high = 0;
      std::vector<float> blinks;
      bool shut = false;
      // Two rounds of the loop, so the gap across the loop point counts too.
      for (float t = 0; t < a->Duration * 2; t += 1.0f / 60) {
        // Wraps the time as a looping track would. Were a 4 s loop to blink at 1.0 and 3.5, the
        // gap across the wrap would be 5.0 - 3.5 = 1.5 s, too short, which one round alone would
        // not reveal.
        Pose(s, {{a, std::fmod(t, a->Duration)}});
        const float chest = s.FindBone("torso")->ScaleY;
        low = std::min(low, chest), high = std::max(high, chest);
        const bool nowShut = s.FindSlot("eye_l")->Attachment()->Name == "shut";
        // Records only the change from open to shut, so a blink lasting several steps counts once.
        if (nowShut && !shut) blinks.push_back(t);
        shut = nowShut;
      }
      // The chest's largest height over its smallest: the breath must swell it by between 1.8% and
      // 3.5%.
      EXPECT_GE(high / low, 1.018f) << c.name << " " << name;
      EXPECT_LE(high / low, 1.035f) << c.name << " " << name;
      ASSERT_GE(blinks.size(), 3u) << c.name << " " << name;
      for (size_t i = 1; i < blinks.size(); ++i) {
        EXPECT_GE(blinks[i] - blinks[i - 1], 2.0f) << c.name << " " << name;
        EXPECT_LE(blinks[i] - blinks[i - 1], 5.0f) << c.name << " " << name;
      }
    }
  }
}

TEST(Characters, ActionsSquashBeforeTheyJumpAndSettleBack) {
  for (const Named& c : kCharacters) {
    const auto data = c.make()->GetSkeletonData();
    const Animation* jump = data->FindAnimation("lobby_jump");
    Skeleton s(data);
    float lowest = 10, highest = -10, firstSquash = -1, topAt = -1;
    for (float t = 0; t <= jump->Duration; t += 1.0f / 120) {
      Pose(s, {{jump, t}});
      const Bone& body = *s.FindBone("body");
      // Keeps the first moment the body is pressed below 0.9 of its height; -1 means it has not
      // happened yet.
      if (firstSquash < 0 && body.ScaleY < 0.9f) firstSquash = t;
      if (body.Y > highest) highest = body.Y, topAt = t;
      lowest = std::min(lowest, body.ScaleY);
    }
    EXPECT_GT(highest, 0.6f) << c.name;
    EXPECT_GE(lowest, 0.8f) << c.name;
    // Must stop the test here, since a leftover -1 would pass the order check below although no
    // crouch was seen.
    ASSERT_GE(firstSquash, 0) << c.name;
    EXPECT_LT(firstSquash, topAt) << c.name << ": the crouch comes before the rise";
    Pose(s, {{jump, jump->Duration}});
    // The comparison is with a new skeleton that no animation has touched, so anything the jump
    // fails to bring back is listed by name.
    EXPECT_EQ(Differences(s, Skeleton(data)), std::vector<std::string>{}) << c.name << ": it ends at rest";
  }
}

TEST(Characters, EveryAnimationDrawsTheWholeCharacterInFrame) {
  // When this variable names a folder, the test writes a picture of each animation there instead
  // of checking coverage.
  const char* sheet = std::getenv("FLUMBITS_CHARACTER_SHEET");
  RasterView view;
  for (const Named& c : kCharacters) {
    const auto data = c.make()->GetSkeletonData();
    Skeleton s(data);
    Pose(s, {});
    // The resting figure's pixel count is the yardstick for this character's animations below.
    const int rest = Measure(RasterSkeleton(s, view)).count;
    EXPECT_GT(rest, 40000) << c.name;
    for (const auto& a : data->Animations()) {
      // Overlays are seen over the character at rest.
      const Animation* idle = data->FindAnimation("idle");
      // Picks a moment well inside the movement, as a loop's ends match and an action may begin or
      // end at rest. Overlays ignore this and are shown at their end, over the first moment of
      // idle.
      const float t = a->Duration * (IsLoop(a->Name) ? 0.3f : 0.45f);
      if (IsOverlay(a->Name)) Pose(s, {{idle, 0}, {a.get(), a->Duration}});
      else Pose(s, {{a.get(), t}});
      // Sheets get an opaque pale background, which Measure would count as part of the figure; the
      // checks need the transparent one.
      const Picture picture = RasterSkeleton(s, view, sheet ? Color(1, 0.97f, 0.92f, 1) : Color(1, 1, 1, 0));
      if (sheet) {
        std::filesystem::create_directories(std::string(sheet) + "/" + c.name);
        PngFile::Write(picture, std::string(sheet) + "/" + c.name + "/" + a->Name + ".png");
        continue;
      }
      const Coverage cover = Measure(picture);
      // An animation may hide or squeeze part of the figure but must keep over 60% of the resting
      // count. This is also what catches an empty picture, because its inside-out box passes the
      // four edge checks below.
      EXPECT_GT(cover.count, rest * 6 / 10) << c.name << " " << a->Name;
      EXPECT_GT(cover.minX, 0) << c.name << " " << a->Name;
      EXPECT_GT(cover.minY, 0) << c.name << " " << a->Name;
      EXPECT_LT(cover.maxX, view.width - 1) << c.name << " " << a->Name;
      EXPECT_LT(cover.maxY, view.height - 1) << c.name << " " << a->Name;
    }
  }
}

TEST(Characters, EachBreathBlowsTheBalloonBiggerAndItStaysUntilTheTrackIsCleared) {
  const auto data = Characters::Elephant()->GetSkeletonData();
  Skeleton s(data);
  Pose(s, {});
  EXPECT_EQ(s.FindSlot("balloon")->Color.a, 0) << "no balloon at rest";
  float previous = 0;
  for (int n = 1; n <= 4; ++n) {
    const Animation* breath = data->FindAnimation("bubble" + std::to_string(n));
    ASSERT_NE(breath, nullptr);
    // Blowing: the cheeks puff while the balloon grows.
    Pose(s, {{data->FindAnimation("cute_idle"), 0}, {breath, breath->Duration * 0.4f}});
    EXPECT_GT(s.FindSlot("puff")->Color.a, 0.9f) << n;
    // Afterwards the balloon holds its new size, bigger than before; the cheeks are back.
    Pose(s, {{data->FindAnimation("cute_idle"), 0}, {breath, breath->Duration}});
    EXPECT_NEAR(s.FindSlot("balloon")->Color.a, 1, 1e-4f) << n;
    EXPECT_NEAR(s.FindSlot("puff")->Color.a, 0, 1e-4f) << n;
    const float size = s.FindBone("balloon")->ScaleX;
    // Each breath must add more than 0.15 to the scale. Since previous starts at 0, the fourth
    // size is bound to be above 0.6.
    EXPECT_GT(size, previous + 0.15f) << n;
    // The next breath starts from this size.
    if (n < 4) {
      // Pose resets the skeleton, so this size comes from the next breath's own first key and is
      // not carried over. Changing the size at which one breath ends means changing where the next
      // one starts. The fourth has no successor.
      Pose(s, {{data->FindAnimation("bubble" + std::to_string(n + 1)), 0}});
      EXPECT_NEAR(s.FindBone("balloon")->ScaleX, size, 1e-3f) << n;
    }
    previous = size;
  }
}

TEST(Characters, TheLogoArrivesAndSettles) {
  const auto data = Characters::GameLogo()->GetSkeletonData();
  const Animation* in = data->FindAnimation("in");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(data->FindAnimation("idle"), nullptr);
  Skeleton s(data);
  Pose(s, {{in, 0}});
  // The badge and the last letter stand for the whole logo here: both start at zero size, so
  // nothing of them shows before they arrive.
  EXPECT_NEAR(s.FindBone("badge")->ScaleX, 0, 1e-4f);
  EXPECT_NEAR(s.FindBone("letter7")->ScaleX, 0, 1e-4f);
  Pose(s, {{in, in->Duration}});
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(s.FindBone("letter" + std::to_string(i))->ScaleX, 1, 1e-4f);
  // It ends in the pose its idle starts from.
  Skeleton idleStart(data);
  Pose(idleStart, {{data->FindAnimation("idle"), 0}});
  // The whole pose is compared, not just the letters, so that going from the arrival to the idle
  // shows no jump.
  EXPECT_EQ(Differences(s, idleStart), std::vector<std::string>{});
}
