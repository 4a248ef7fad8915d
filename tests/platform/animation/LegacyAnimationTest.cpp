// Keyframed clips played by LegacyAnimation in the engine frame: a coin's curved flight ending in
// an event that destroys it, wrap modes, looping events, handlers that switch clips, clones.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Flies along start -> mid -> end as the wallet's coins do, and is destroyed by the clip's event.
class FlyingCoin : public Behaviour {
  COMPONENT(FlyingCoin)

 public:
  Vector3 start, mid, end;
  float duration = 1;
  // Borrowed from the test, so the vector must outlive the coin. Null means the landing is not
  // recorded.
  std::vector<Vector3>* landings = nullptr;

  // The clip is built here and not at construction because the test fills in the points and
  // duration after AddComponent. Changing them once Start has run would not alter the flight.
  void Start() override {
    auto clip = std::make_shared<AnimationClip>("test");
    // The middle key is the average of end and the midpoint of start and mid, so the path does not
    // pass through mid itself. With start (0, 0), mid (2, 4) and end (6, 2), the midpoint is (1,
    // 2) and the bend (3.5, 2).
    const Vector3 bend = (end + (start + mid) * 0.5f) * 0.5f;
    AnimationCurve x{{0, start.x}, {duration * 0.5f, bend.x}, {duration, end.x}};
    AnimationCurve y{{0, start.y}, {duration * 0.5f, bend.y}, {duration, end.y}};
    x.SmoothTangents();
    y.SmoothTangents();
    clip->SetCurve("", ClipProperty::LocalPositionX, x);
    clip->SetCurve("", ClipProperty::LocalPositionY, y);
    // The event shares its time with the last key, so the coin is posed at its end point when the
    // handler reads the position.
    clip->AddEvent(duration, "Die");
    auto* player = GetComponent<LegacyAnimation>();
    player->AddClip(clip, clip->name);
    player->Play("test");
  }
  void OnAnimationEvent(const std::string& name) override {
    if (name != "Die") return;
    // The position is copied out before Destroy, since the test cannot read it from the coin
    // afterwards.
    if (landings) landings->push_back(transform()->localPosition);
    Destroy(gameObject());
  }
};

// Writes "name@frame" for every event; runs an action on a chosen event.
class ClipListener : public Behaviour {
  COMPONENT(ClipListener)

 public:
  std::vector<std::string>* journal = nullptr;
  std::string trigger;
  std::function<void()> action;
  void OnAnimationEvent(const std::string& name) override {
    if (journal) journal->push_back(name + "@" + std::to_string(Time::frameCount()));
    // The journal entry is written before the action runs, so anything the action causes is
    // recorded after its trigger. The check on action matters because calling an empty
    // std::function throws.
    if (name == trigger && action) action();
  }
};

// Over its one second x equals the clip time, so tests can read the position as the playback time.
// Neither event lies at the end, which lets a repeated "start" reveal a new pass.
std::shared_ptr<AnimationClip> SlideClip(const char* name, WrapMode mode) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->wrapMode = mode;
  clip->SetCurve("", ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 1));
  clip->AddEvent(0, "start");
  clip->AddEvent(0.5f, "tick");
  return clip;
}

// The pointers do not own their objects. The listener writes to this struct's own journal, so a
// filled Rig must not be copied or moved and must outlive event delivery.
struct Rig {
  GameObject* go;
  LegacyAnimation* player;
  ClipListener* listener;
  std::vector<std::string> journal;
};

// Fills the caller's Rig in place, because the listener keeps the address of rig.journal and a
// returned copy could leave it pointing at a dead object.
void MakeRig(Rig& rig, std::shared_ptr<AnimationClip> clip) {
  rig.go = GameObject::Create("slider");
  rig.player = rig.go->AddComponent<LegacyAnimation>();
  // Without this the clip could start by itself, and the tests could not choose when, or whether,
  // Play is called.
  rig.player->playAutomatically = false;
  rig.player->AddClip(clip);
  rig.listener = rig.go->AddComponent<ClipListener>();
  rig.listener->journal = &rig.journal;
}
}  // namespace

TEST_F(EngineTest, CoinFliesThroughTheBendAndItsEventDestroysIt) {
  std::vector<Vector3> landings;
  auto* coin = GameObject::Create("coin");
  coin->transform()->SetLocalPosition({0, 0, 0.7f});
  coin->AddComponent<LegacyAnimation>();
  auto* flight = coin->AddComponent<FlyingCoin>();
  flight->start = {0, 0, 0};
  flight->mid = {2, 4, 0};
  flight->end = {6, 2, 0};
  flight->landings = &landings;
  // Unlike the raw pointer, this reference turns false once the object is destroyed, so it can
  // still be tested after the landing.
  Ref<GameObject> alive = coin;

  Frames(4, 0.125f);  // half the flight: at the point halfway between end and the middle of start and mid
  EXPECT_NEAR(coin->transform()->localPosition.x, 3.5f, 1e-5f);
  EXPECT_NEAR(coin->transform()->localPosition.y, 2, 1e-5f);
  EXPECT_FLOAT_EQ(coin->transform()->localPosition.z, 0.7f);  // z is not animated
  // Seven frames make 0.875 s, just short of the event at 1 s, so nothing may have landed yet.
  Frames(3, 0.125f);
  EXPECT_TRUE(landings.empty());
  EXPECT_TRUE(alive);
  // The eighth frame brings the time to exactly 1 s, as 0.125 adds up without rounding in binary.
  // The coin is gone after this, so only landings and alive may be used.
  Frames(1, 0.125f);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_NEAR(landings[0].x, 6, 1e-5f);
  EXPECT_NEAR(landings[0].y, 2, 1e-5f);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(engine.GetSystem<AnimationSystem>().clipPlayers().empty());
}

TEST(LegacyAnimationCurveTest, CoinPathIsSmoothBetweenItsKeys) {
  AnimationCurve x{{0, 0}, {0.5f, 3.5f}, {1, 6}};
  x.SmoothTangents();
  // Slopes 7, 6 and 5 at the keys: the quarter point lies off the straight line to the bend, by
  // h10 * span * (7 - 6) with h10 = 0.125 at the middle of a segment of 0.5 s.
  EXPECT_NEAR(x.Evaluate(0.25f), 1.75f + 0.125f * 0.5f * (7 - 6), 1e-5f);
}

TEST_F(EngineTest, LoopingClipRepeatsItsPoseAndEventsEveryPass) {
  Rig rig;
  MakeRig(rig, SlideClip("slide", WrapMode::Loop));
  ASSERT_TRUE(rig.player->Play("slide"));
  std::vector<float> xs;
  for (int i = 0; i < 10; ++i) {
    engine.Step(0.25f);
    xs.push_back(rig.go->transform()->localPosition.x);
  }
  // The fourth step lands exactly on 1 s, which counts as time 0 of the next pass: "start" fires
  // in frame 4 and x reads 0, not 1.
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"start@1", "tick@2", "start@4", "tick@6", "start@8", "tick@10"}));
  EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f}));
  EXPECT_TRUE(rig.player->isPlaying());
  EXPECT_TRUE(rig.player->IsPlaying("slide"));

  // A long frame passes every event of every pass it spans, in order.
  rig.journal.clear();
  engine.Step(2.6f);  // from 0.5 to 3.1
  // The tick at 0.5 already fired in frame 10 and is not repeated. The step then crosses 1, 1.5,
  // 2, 2.5 and 3, and all five entries carry frame 11 because it is a single step.
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"start@11", "tick@11", "start@11", "tick@11", "start@11"}));
  EXPECT_NEAR(rig.go->transform()->localPosition.x, 0.1f, 1e-4f);
  EXPECT_NEAR(rig.player->time(), 0.1f, 1e-4f);
}

TEST_F(EngineTest, WrapModesAtTheEndOfAClip) {
  struct Case {
    const char* what;
    WrapMode clipMode, playerMode;
    bool keepsPlaying;
  };
  // A mode set on the clip wins over the player's; Default on the clip defers to the player, and
  // Default on both ends like Once. In the first two cases the modes conflict, so taking the
  // player's would give the opposite result.
  const Case cases[] = {
      {"clip once", WrapMode::Once, WrapMode::Loop, false},
      {"clip clamp forever", WrapMode::ClampForever, WrapMode::Once, true},
      {"player clamp forever", WrapMode::Default, WrapMode::ClampForever, true},
      {"both default", WrapMode::Default, WrapMode::Default, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    MakeRig(rig, SlideClip("slide", c.clipMode));
    rig.player->wrapMode = c.playerMode;
    rig.player->Play("slide");
    Frames(3, 0.4f);  // 1.2 s: past the end
    EXPECT_FLOAT_EQ(rig.go->transform()->localPosition.x, 1) << c.what;  // the end pose
    EXPECT_EQ(rig.player->isPlaying(), c.keepsPlaying) << c.what;
    // Another 1.2 s would bring a looping clip round again, moving x off 1 and adding journal
    // entries.
    Frames(3, 0.4f);
    EXPECT_FLOAT_EQ(rig.go->transform()->localPosition.x, 1) << c.what;
    EXPECT_EQ(rig.journal.size(), 2u) << c.what;  // start and tick, once each
    // The listener points into this iteration's rig, so the object is destroyed and a frame run
    // before the journal goes out of scope.
    Destroy(rig.go);
    Frames(1);
  }
}

TEST_F(EngineTest, EventHandlerThatSwitchesClipsCutsThePassShort) {
  auto first = std::make_shared<AnimationClip>("first");
  first->AddEvent(0.25f, "switch");
  first->AddEvent(0.25f, "never");
  first->AddEvent(1, "end");
  auto second = std::make_shared<AnimationClip>("second");
  second->SetCurve("", ClipProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3));
  second->AddEvent(0, "second began");
  Rig rig;
  MakeRig(rig, first);
  rig.player->AddClip(second);
  rig.listener->trigger = "switch";
  rig.listener->action = [&] { rig.player->Play("second"); };
  rig.player->Play("first");

  // The frame spans both events at 0.25, but the first one's handler changes the clip, so "never"
  // is dropped although it has the same time. The remaining 0.25 s is not passed on, and "second"
  // stays at 0.
  Frames(1, 0.5f);
  EXPECT_TRUE(rig.player->IsPlaying("second"));
  EXPECT_FLOAT_EQ(rig.player->time(), 0);
  // Now "second" runs from 0 to 0.5: its event at 0 fires in this frame, and the scale is 1 + 2 *
  // 0.5 = 2.
  Frames(1, 0.5f);
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"switch@1", "second began@2"}));
  EXPECT_FLOAT_EQ(rig.go->transform()->localScale.x, 2);

  rig.listener->trigger = "second began";
  rig.listener->action = [&] { rig.player->Stop(); };
  // Playing the clip that is already running restarts it, so its event at 0 fires again and gives
  // the third and last journal entry.
  rig.player->Play("second");
  Frames(1, 0.5f);
  EXPECT_FALSE(rig.player->isPlaying());
  Frames(2, 0.5f);
  EXPECT_EQ(rig.journal.size(), 3u);
}

TEST_F(EngineTest, ClipCurvesReachRotationScaleAndSpriteAlphaOfDescendants) {
  auto* root = GameObject::Create("root");
  // The nesting matches the curve paths below, which are relative to the sampled object; an empty
  // path means that object itself.
  auto* glow = GameObject::Create("Glow", GameObject::Create("Arm", root->transform())->transform());
  auto* sprite = glow->AddComponent<SpriteRenderer>();
  AnimationClip clip("pose");
  clip.SetCurve("", ClipProperty::LocalRotationZ, AnimationCurve::Linear(0, 0, 1, 90));
  clip.SetCurve("Arm", ClipProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 1, 3));
  clip.SetCurve("Arm/Glow", ClipProperty::SpriteAlpha, AnimationCurve::Linear(0, 1, 1, 0));
  clip.SetCurve("Arm/Glow", ClipProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 1, -2));
  // A path that leads to no object is passed over and must not keep the other curves from being
  // applied.
  clip.SetCurve("Missing/Child", ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 5));
  clip.SetCurve("", ClipProperty::SpriteAlpha, AnimationCurve::Linear(0, 0, 1, 1));  // no sprite there: skipped

  // Poses the objects directly, with no player and no engine frame. Halfway, the curves give 45
  // degrees, scale 2, alpha 0.5 and z -1.
  clip.SampleAnimation(root, 0.5f);
  EXPECT_NEAR(root->transform()->localEulerAngles().z, 45, 1e-3f);
  EXPECT_FLOAT_EQ(root->transform()->Find("Arm")->localScale.y, 2);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  EXPECT_FLOAT_EQ(glow->transform()->localPosition.z, -1);
  clip.SampleAnimation(nullptr, 0.5f);

  // Replacing and removing curves.
  clip.SetCurve("Arm", ClipProperty::LocalScaleY, AnimationCurve::Linear(0, 0, 2, 4));
  // The old curve would give 3 at time 1 and the new one gives 2, so the same path and property
  // replace rather than add.
  EXPECT_FLOAT_EQ(clip.FindCurve("Arm", ClipProperty::LocalScaleY)->Evaluate(1), 2);
  EXPECT_FLOAT_EQ(clip.length(), 2);
  // Setting an empty curve removes the entry, and the length falls back from 2 to the 1 s of the
  // remaining curves.
  clip.SetCurve("Arm", ClipProperty::LocalScaleY, AnimationCurve());
  EXPECT_EQ(clip.FindCurve("Arm", ClipProperty::LocalScaleY), nullptr);
  EXPECT_FLOAT_EQ(clip.length(), 1);
  clip.AddEvent(3, "late");
  EXPECT_FLOAT_EQ(clip.length(), 3);  // events count towards the length
}

TEST_F(EngineTest, ClipEventsKeepTimeOrderAndRefuseBadTimes) {
  AnimationClip clip("events");
  clip.AddEvent(0.5f, "b");
  clip.AddEvent(0.1f, "a");
  clip.AddEvent(0.5f, "c");
  clip.AddEvent(-1, "clamped");
  clip.AddEvent(std::numeric_limits<float>::quiet_NaN(), "bad");
  std::vector<std::string> names;
  for (const ClipEvent& e : clip.events()) names.push_back(e.functionName);
  // The negative time becomes 0 and sorts first, and "b" stays before "c" because events at equal
  // times keep the order they were added in. NaN cannot be ordered, so that event is refused with
  // a warning.
  EXPECT_EQ(names, (std::vector<std::string>{"clamped", "a", "b", "c"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationClip \"events\": event \"bad\" needs a finite time"));
}

TEST_F(EngineTest, PlayingByNameAutomaticallyAndTheErrors) {
  auto* go = GameObject::Create("anim");
  auto* player = go->AddComponent<LegacyAnimation>();
  EXPECT_FALSE(player->Play());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LegacyAnimation on \"anim\": no default clip to play"));
  EXPECT_FALSE(player->Play("nothing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LegacyAnimation on \"anim\": no clip named \"nothing\""));
  player->AddClip(nullptr, "null");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LegacyAnimation: no clip to add as \"null\""));
  EXPECT_EQ(player->GetClipCount(), 0);
  EXPECT_FALSE(player->isPlaying());

  // A default clip plays on the first frame when asked to; it can also be played by its name.
  auto* automatic = GameObject::Create("auto")->AddComponent<LegacyAnimation>();
  automatic->clip = SlideClip("slide", WrapMode::Once);
  auto* manual = GameObject::Create("manual")->AddComponent<LegacyAnimation>();
  manual->clip = automatic->clip;
  manual->playAutomatically = false;
  Frames(1, 0.25f);
  EXPECT_TRUE(automatic->IsPlaying("slide"));
  EXPECT_FLOAT_EQ(automatic->transform()->localPosition.x, 0.25f);
  EXPECT_FALSE(manual->isPlaying());
  // The default clip can be found by its own name although AddClip was never called for it.
  EXPECT_EQ(manual->GetClip("slide"), manual->clip.get());
  EXPECT_TRUE(manual->Play("slide"));
  manual->RemoveClip("slide");  // the default clip is not in the list; removing changes nothing
  EXPECT_TRUE(manual->isPlaying());
}

TEST_F(EngineTest, SpeedDisabledPlayersAndClones) {
  auto* tmpl = GameObject::CreateTemplate("slider");
  auto* original = tmpl->AddComponent<LegacyAnimation>();
  original->clip = SlideClip("slide", WrapMode::Loop);
  original->speed = 2;
  auto* a = Instantiate(tmpl)->GetComponent<LegacyAnimation>();
  auto* b = Instantiate(tmpl)->GetComponent<LegacyAnimation>();
  // At speed 2 a frame of 0.125 s advances the clip by 0.25 s.
  Frames(1, 0.125f);
  EXPECT_FLOAT_EQ(a->transform()->localPosition.x, 0.25f);
  a->SetEnabled(false);
  Frames(1, 0.125f);
  EXPECT_FLOAT_EQ(a->transform()->localPosition.x, 0.25f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition.x, 0.5f);
  // The template is neither played nor moved, even though its clones start automatically.
  EXPECT_FALSE(original->isPlaying());
  EXPECT_FLOAT_EQ(tmpl->transform()->localPosition.x, 0);

  // A clone of a playing object starts from the beginning.
  auto* c = Instantiate(b->gameObject())->GetComponent<LegacyAnimation>();
  EXPECT_FALSE(c->isPlaying());
  // The new clone begins at 0 and reaches 0.25, while the object it was copied from goes on from
  // 0.5 to 0.75.
  Frames(1, 0.125f);
  EXPECT_TRUE(c->IsPlaying("slide"));
  EXPECT_FLOAT_EQ(c->time(), 0.25f);
  EXPECT_FLOAT_EQ(b->time(), 0.75f);
}
