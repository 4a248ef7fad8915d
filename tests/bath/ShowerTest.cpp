// The showers: dragged over the character with a finger, each sprays its reaction; shower 2 puts the
// glasses on after half a second of spraying; the manager's looks, hiding and blocking.

#include <functional>
#include <gtest/gtest.h>

#include "BathFixture.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "content/bath/BathColours.h"
#include "inventory/Item.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "toolkit/drag/DragObject.h"

namespace {
constexpr float kFrame = 0.02f;  // one physics step a frame

class ShowerTest : public BathTest {
 protected:
  ShowerManager* manager = nullptr;
  std::vector<Shower*> showers;
  SkeletonAnimation* head = nullptr;
  ParticleSystem* burst = nullptr;

  void SetUp() override {
    BathTest::SetUp();
    MakeCamera();
    MakeBath();
    character->gameObject()->tag = "Player";
    auto* area = character->GetComponent<CapsuleCollider2D>();
    area->SetIsTrigger(true);
    area->SetSize({2, 3});
    controller->_characterCollider = area;
    controller->BubbleExplode = TestClip("pop", 0.2f);
    ParticleSystem quiet;
    quiet.main.playOnAwake = false;
    burst = GameObject::Create("Explosion")->AddComponent<ParticleSystem>(quiet);
    controller->ParticleExplosion = burst;

    ShowerManager data;
    for (int i = 0; i < 3; ++i) showers.push_back(MakeShower(i, {-6.0f + 3 * i, 3}));
    for (Shower* s : showers) {
      data._showers.push_back(s);
      data._showersParticles.push_back(s->_particle);
    }
    data._defaultMat = {std::make_shared<Picture>(2, 2)};
    data._iceMat = std::make_shared<Picture>(3, 3);
    data._snowEffectBubbles = {GameObject::Create("Snow")};
    data._slimeEffectBubbles = {GameObject::Create("Slime")};
    data._looks = BathColours::ShowerLooks();
    manager = GameObject::Create("Showers")->AddComponent<ShowerManager>(data);
    Frames(2, kFrame);
  }

  Shower* MakeShower(int index, Vector2 at) {
    GameObject* holder = GameObject::Create("Holder" + std::to_string(index));
    GameObject* go = GameObject::Create("Shower" + std::to_string(index), holder->transform());
    go->transform()->SetLocalPosition(Vector3(at));
    auto* touch = go->AddComponent<BoxCollider2D>();
    touch->SetSize({1.2f, 1.2f});
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    DragObject drag;
    drag._hasDrop = false;
    drag._returnToStartTime = 0.5f;
    go->AddComponent<DragObject>(drag);
    GameObject* spray = GameObject::Create("Spray", go->transform());
    spray->transform()->SetLocalPosition({0, -1, 0});
    auto* sprayArea = spray->AddComponent<BoxCollider2D>();
    sprayArea->SetIsTrigger(true);
    sprayArea->SetSize({1, 1});
    Shower s;
    s._index = index;
    s._colDucha = sprayArea;
    s._col = touch;
    s._sound = TestClip("spray" + std::to_string(index), 0.5f);
    ParticleSystem water;
    water.main.playOnAwake = false;
    s._particle = GameObject::Create("Water", go->transform())->AddComponent<ParticleSystem>(water);
    for (int b = 0; b < 2; ++b) s._bubbles.push_back(GameObject::Create("Bubble", go->transform()));
    if (index == 2) {
      head = GameObject::Create("Head", go->transform())
                 ->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("head", {{"up", 0.4f}, {"down", 0.4f}}));
      s._skeleton = head;
    }
    Shower* shower = go->AddComponent<Shower>(s);
    spray->AddComponent<ShowerSpray>()->shower = shower;
    return shower;
  }

  // Presses the shower and drags it until its spray is over the character.
  // Carries the shower over the character in 11 frames; `each` is called after every one of them.
  void DragOver(Shower* shower, const std::function<void()>& each = {}) {
    Vector2 from = shower->transform()->position().xy();
    Input::FeedPointerDown(Screen(from));
    engine.Step(kFrame);
    if (each) each();
    for (int i = 1; i <= 10; ++i) {
      Input::FeedPointerMove(Screen(Vector2::Lerp(from, {0, 1}, i / 10.0f)));
      engine.Step(kFrame);
      if (each) each();
    }
  }
  void Release() {
    Input::FeedPointerUp(Input::mousePosition().xy());
    engine.Step(kFrame);
  }
};

TEST_F(ShowerTest, EachShowerSpraysItsOwnReactionOnTheCharacter) {
  const std::pair<int, const char*> reactions[] = {{0, "face_water"}, {1, "cute_idle"}, {2, "surprise_idle"}};
  for (auto [index, reaction] : reactions) {
    SCOPED_TRACE(reaction);
    skeleton->AnimationState().SetAnimation(0, "idle", true);
    DragOver(showers[index]);
    EXPECT_TRUE(showers[index]->_particle->isPlaying());
    EXPECT_TRUE(showers[index]->_colDucha->enabled());
    EXPECT_EQ(Playing(skeleton, 0), reaction);
    if (index == 2) {
      EXPECT_EQ(Playing(head, 0), "up");
    }
    Release();
    EXPECT_FALSE(showers[index]->_particle->isPlaying());
    // The spray area goes when the shower is let go: the character returns to its idle loop.
    Frames(2, kFrame);
    EXPECT_EQ(Playing(skeleton, 0), "idle");
    EXPECT_FALSE(controller->_characterCollider->enabled());
    Frames(40, kFrame);  // the glide back
  }
}

TEST_F(ShowerTest, ShowerTwoPutsTheGlassesOnAfterHalfASecondAndTakesThemOffLater) {
  Shower* two = showers[2];
  two->_sound = nullptr;  // only the gulps sound on the effects channel
  // Frame by frame from the press: the glasses come when the spray has been on the character for
  // 0.5 s (not one step earlier); the gulps come at most once every 1.5 to 2 s of real time (the
  // first may come while the shower is still carried over).
  int frame = 0, glassesFrame = -1, firstGulp = -1, secondGulp = -1;
  DragOver(two, [&] {
    ++frame;
    if (firstGulp < 0 && Voices() == 1) firstGulp = frame;
  });
  ASSERT_EQ(Playing(skeleton, 0), "surprise_idle");
  for (const int drag = frame; frame < drag + 130;) {
    ++frame;
    float timerBefore = two->_timer;
    engine.Step(kFrame);
    if (glassesFrame < 0 && Playing(skeleton, 2) == "scubaglasses") {
      glassesFrame = frame;
      EXPECT_GE(two->_timer, Shower::kGlassesAfter - 1e-4f);
      EXPECT_LT(timerBefore, Shower::kGlassesAfter - 1e-4f);
    }
    if (firstGulp < 0 && Voices() == 1) firstGulp = frame;
    if (secondGulp < 0 && Voices() == 2) secondGulp = frame;
  }
  ASSERT_GE(glassesFrame, 0);
  ASSERT_GE(firstGulp, 0);
  ASSERT_GE(secondGulp, 0);
  EXPECT_GE(secondGulp - firstGulp, 75);   // not before 1.5 s
  EXPECT_LE(secondGulp - firstGulp, 101);  // by 2 s and the next spray step

  // A long spray stops counting at 2.65 s; after the spray leaves, the glasses stay for the 2.15 s
  // above the half second.
  Frames(20, kFrame);
  EXPECT_FLOAT_EQ(two->_timer, Shower::kTimerMax);
  Release();
  EXPECT_EQ(Playing(head, 0), "down");
  Frames(105, kFrame);  // 2.10 s after leaving
  EXPECT_EQ(Playing(skeleton, 2), "scubaglasses");
  Frames(5, kFrame);  // 2.20 s
  EXPECT_EQ(Playing(skeleton, 2), "");
  EXPECT_EQ(two->_timer, 0.0f);
}

// The spray may lie over two "Player" areas at once (the character's and a shampoo's in the bath):
// its timer still counts each physics step once, so the glasses come after 0.5 s of spraying.
TEST_F(ShowerTest, ShowerTwoCountsEachStepOnceWhenTheSprayOverlapsTwoPlayerAreas) {
  GameObject* second = GameObject::Create("ShampooArea", character->transform());
  second->tag = "Player";
  auto* area = second->AddComponent<BoxCollider2D>();
  area->SetIsTrigger(true);
  area->SetSize({2, 3});
  Frames(1, kFrame);
  Shower* two = showers[2];
  two->_sound = nullptr;
  Vector2 from = two->transform()->position().xy();
  Input::FeedPointerDown(Screen(from));
  engine.Step(kFrame);
  // Frame by frame from the press: the first step the spray counts on the character, and the frame
  // the glasses come, 25 steps (0.5 s) later and not one step sooner.
  int firstCounted = -1, glassesFrame = -1;
  for (int frame = 1; frame <= 80 && glassesFrame < 0; ++frame) {
    if (frame <= 10) Input::FeedPointerMove(Screen(Vector2::Lerp(from, {0, 1}, frame / 10.0f)));
    engine.Step(kFrame);
    if (firstCounted < 0 && two->_timer > 0) {
      firstCounted = frame;
      EXPECT_FLOAT_EQ(two->_timer, kFrame);
    }
    if (Playing(skeleton, 2) == "scubaglasses") glassesFrame = frame;
  }
  ASSERT_GE(firstCounted, 0);
  ASSERT_GE(glassesFrame, 0);
  EXPECT_EQ(glassesFrame - firstCounted, 24);  // the 25th counted step
  EXPECT_NEAR(two->_timer, Shower::kGlassesAfter, 1e-4f);
}

TEST_F(ShowerTest, APressPopsTheBubblesAndReleasingWhileSpongesAreOpenKeepsTheArea) {
  Shower* one = showers[1];
  Vector3 firstBubble = one->_bubbles[0]->transform()->position();
  Input::FeedPointerDown(Screen(one->transform()->position().xy()));
  engine.Step(kFrame);
  EXPECT_TRUE(controller->_characterCollider->enabled());
  EXPECT_EQ(burst->transform()->position(), firstBubble);
  EXPECT_FALSE(burst->isPlaying());
  Frames(9, kFrame);  // 0.18 s after the press
  EXPECT_FALSE(burst->isPlaying());
  Frames(1, kFrame);  // 0.2 s
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_LT(one->_bubbles[0]->transform()->localScale.x, 0.01f);

  controller->ScrollItemType = Item::ItemType::WASHING_SPONGE;
  Release();
  EXPECT_TRUE(controller->_characterCollider->enabled());
  EXPECT_FALSE(one->_colDucha->enabled());
  Frames(20, kFrame);
  EXPECT_NEAR(one->_bubbles[0]->transform()->localScale.x, 1, 1e-4);
}

TEST_F(ShowerTest, TheManagerSetsTheSprayLooks) {
  struct Case {
    ShowerManager::BathSalt look;
    float gravity, speed, rate;
    bool snow, slime;
  };
  const Case cases[] = {
      {ShowerManager::BathSalt::ICE, 0.05f, 0.65f, 15, true, false},
      {ShowerManager::BathSalt::SLIME, 0.1f, 2, 75, false, true},
      {ShowerManager::BathSalt::GREEN, 0.1f, 2, 75, false, false},
      {ShowerManager::BathSalt::DEFAULT, 0.1f, 2, 75, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.look));
    manager->ChangeEffect(c.look);
    for (Shower* s : showers) {
      EXPECT_FLOAT_EQ(s->_particle->main.gravityModifier, c.gravity);
      EXPECT_FLOAT_EQ(s->_particle->main.simulationSpeed, c.speed);
      EXPECT_FLOAT_EQ(s->_particle->emission.rateOverTime, c.rate);
    }
    EXPECT_EQ(showers[0]->_particle->texture, c.snow ? manager->_iceMat : manager->_defaultMat[0]);
    EXPECT_NE(showers[1]->_particle->texture, manager->_iceMat);  // only the first spray changes
    EXPECT_EQ(manager->_snowEffectBubbles[0]->activeSelf(), c.snow);
    EXPECT_EQ(manager->_slimeEffectBubbles[0]->activeSelf(), c.slime);
  }
}

TEST_F(ShowerTest, HiddenOrBlockedShowersIgnoreFingersUntilTheyAppearAgain) {
  manager->ChangeEffect(ShowerManager::BathSalt::BLUE);
  Frames(1, kFrame);
  for (Shower* s : showers) {
    EXPECT_FALSE(s->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(s->_block);
    EXPECT_FALSE(s->_col->enabled());
  }
  manager->ChangeEffect(ShowerManager::BathSalt::DEFAULT);
  Frames(1, kFrame);
  for (Shower* s : showers) {
    EXPECT_TRUE(s->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(s->_block);
  }

  // Blocked (a show changing): a finger does nothing, whatever Block was given.
  for (bool b : {true, false}) {
    SCOPED_TRACE(b);
    manager->Block(b);
    EXPECT_EQ(showers[0]->_col->enabled(), !b);
    DragOver(showers[0]);
    EXPECT_FALSE(showers[0]->_particle->isPlaying());
    EXPECT_NE(Playing(skeleton, 0), "face_water");
    Release();
  }
  manager->ChangeEffect(ShowerManager::BathSalt::ORANGE);  // any look lifts the block
  EXPECT_FALSE(showers[0]->_block);
  EXPECT_FALSE(showers[0]->_drag->_blockDrag);
}
}  // namespace
