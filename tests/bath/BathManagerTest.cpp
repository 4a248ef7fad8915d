#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bath/BathFixture.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "platform/base/Picture.h"

namespace {
using Colour = BathManager::BathItemColor;

// The colours' names and how many there are come from the bath's colour table.
std::string Key(int i) { return BathColours::At(i).key; }
int Count() { return BathColours::Count(); }
// Colours with a sponge of their own (and the default): the others have no sponge foam.
bool HasSponge(int i) { return !BathColours::At(i).spongeFoam.empty(); }

// Foam names: the bath foam "bath_<colour>_in/idle/out" (glitter and rainbow share one sparkling
// idle) and the sponge foam "<colour>_in/_idle/_out".
std::string BathIdle(int i) { return i == 2 || i == 6 ? "bath_sparkle_idle" : "bath_" + Key(i) + "_idle"; }

class BathManagerTest : public BathTest {
 protected:
  BathManager* manager = nullptr;
  SkeletonAnimation* front = nullptr;
  SkeletonAnimation* back = nullptr;
  SpriteRenderer* waterFront = nullptr;
  SpriteRenderer* waterBack = nullptr;
  SpriteRenderer* shadow = nullptr;
  std::vector<ParticleSystem*> emitters = std::vector<ParticleSystem*>(static_cast<size_t>(Count()));
  ParticleSystem* bubbles = nullptr;
  std::vector<PicturePtr> pictures = std::vector<PicturePtr>(static_cast<size_t>(Count()));
  PicturePtr defaultBubble = std::make_shared<Picture>(2, 2, Rgba8{255, 255, 255, 255});

  void SetUp() override {
    BathTest::SetUp();
    std::vector<std::pair<const char*, float>> foam;
    static std::vector<std::string> names;
    names.clear();
    for (int i = 0; i < Count(); ++i) {
      for (const char* part : {"_in", "_out"}) names.push_back("bath_" + Key(i) + part);
      names.push_back(BathIdle(i));
      if (HasSponge(i))
        for (const char* part : {"_in", "_idle", "_out"}) names.push_back(Key(i) + part);
    }
    for (const std::string& n : names) foam.push_back({n.c_str(), 0.5f});
    auto asset = MakeSkeletonAsset("foam", foam);
    front = GameObject::Create("FrontFoam")->AddComponent<SkeletonAnimation>(asset);
    back = GameObject::Create("BackFoam")->AddComponent<SkeletonAnimation>(asset);
    waterFront = GameObject::Create("WaterFront")->AddComponent<SpriteRenderer>();
    waterBack = GameObject::Create("WaterBack")->AddComponent<SpriteRenderer>();
    shadow = GameObject::Create("Shadow")->AddComponent<SpriteRenderer>();

    BathManager m;
    m._waterFront = waterFront;
    m._waterBack = waterBack;
    m._shadow = shadow;
    m._frontFoam = front;
    m._backFoam = back;
    m._defaultParticle = defaultBubble;
    GameObject* bubbleObject = GameObject::Create("Bubbles");
    bubbleObject->SetActive(false);
    bubbles = bubbleObject->AddComponent<ParticleSystem>();
    for (int i = 0; i < Count(); ++i) {
      pictures[i] = std::make_shared<Picture>(2, 2, Rgba8{uint8_t(i * 20), 0, 0, 255});
      pictures[i]->name = Key(i);
      BathManager::BathEffect e;
      e._name = Key(i);
      e._inAnimFront = std::string("bath_") + Key(i) + "_in";
      e._idleAnimFront = BathIdle(i);
      e._outAnimFront = std::string("bath_") + Key(i) + "_out";
      e._soloFoamColor = HasSponge(i) ? Key(i) : "";
      e._waterFront = pictures[i];
      e._waterBack = pictures[i];
      e._hasShadow = i != 7;  // the rocket leaves the tub's shadow behind
      // The emitters of the colours wait switched off until their colour comes.
      GameObject* emitter = GameObject::Create(std::string("Emitter_") + Key(i));
      emitter->SetActive(false);
      emitters[i] = emitter->AddComponent<ParticleSystem>();
      if (i == 0) e._particles.push_back(bubbles);
      e._particles.push_back(emitters[i]);
      if (i == 1) e._particlesMaterials.push_back(pictures[1]);
      m._bathEffect.push_back(e);
    }
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
  }

  // Both halves are needed: an emitter counts as running only if its object is switched on and its
  // particles play.
  bool Running(int colour) const {
    return emitters[colour]->gameObject()->activeSelf() && emitters[colour]->isPlaying();
  }
  std::string Front() const { return Playing(front, 0); }
  std::string Back() const { return Playing(back, 0); }
};

TEST_F(BathManagerTest, TheFirstFrameShowsTheDefaultBathAndBringsItsFoamIn) {
  EXPECT_EQ(Front(), "");
  Step();  // the manager's first frame
  EXPECT_EQ(manager->_defaultRenderParticle.get(), bubbles);
  EXPECT_EQ(waterFront->sprite, pictures[0]);
  EXPECT_EQ(waterBack->sprite, pictures[0]);
  EXPECT_TRUE(shadow->gameObject()->activeSelf());
  EXPECT_TRUE(Running(0));
  EXPECT_TRUE(bubbles->isPlaying());
  EXPECT_FALSE(manager->_first);
  const double start = Now();
  Before(start + 1.067);
  EXPECT_EQ(Front(), "");
  // Frames are 1/32 s, so 1.067 s falls on the 35th frame after the start, at 1.09375 s. The 0.5 s
  // in animation then takes 16 frames, and the idle is due on the 51st, the first one past 1.567
  // s.
  At(start + 1.067);
  EXPECT_EQ(Front(), "bath_default_in");
  EXPECT_EQ(Back(), "bath_default_in");
  At(start + 1.067 + 0.5);
  EXPECT_EQ(Front(), "bath_default_idle");
  EXPECT_TRUE(front->AnimationState().GetCurrent(0)->Loop);
}

TEST_F(BathManagerTest, AColourChangeSwapsWaterShadowEmittersAndFoam) {
  manager->_prewarm = true;
  At(2);
  manager->ChangeEffect(Colour::RED);
  EXPECT_EQ(manager->_current, Colour::RED);
  EXPECT_EQ(waterFront->sprite, pictures[7]);
  EXPECT_EQ(waterBack->sprite, pictures[7]);
  EXPECT_FALSE(shadow->gameObject()->activeSelf());
  EXPECT_FALSE(Running(0));
  EXPECT_FALSE(bubbles->gameObject()->activeSelf());
  EXPECT_EQ(bubbles->particleCount(), 0);
  EXPECT_TRUE(Running(7));
  EXPECT_TRUE(emitters[7]->main.prewarm);
  // The old foam goes out at once; the new one comes in 1.067 s later.
  EXPECT_EQ(Front(), "bath_default_out");
  EXPECT_EQ(Back(), "bath_default_out");
  const double t = Now();
  Before(t + 1.067);
  EXPECT_NE(Front(), "bath_red_in");
  At(t + 1.067);
  EXPECT_EQ(Front(), "bath_red_in");
  EXPECT_EQ(Back(), "bath_red_in");

  manager->ChangeEffect(Colour::DEFAULT);
  EXPECT_FALSE(Running(7));
  EXPECT_FALSE(emitters[7]->gameObject()->activeSelf());
  EXPECT_TRUE(Running(0));
  EXPECT_TRUE(shadow->gameObject()->activeSelf());
  EXPECT_EQ(waterFront->sprite, pictures[0]);
}

TEST_F(BathManagerTest, AColourWithTheSameIdleFoamKeepsTheFoamRunning) {
  At(1);
  manager->ChangeEffect(Colour::GLITTER);
  At(4);
  ASSERT_EQ(Front(), "bath_sparkle_idle");
  const TrackEntry* before = front->AnimationState().GetCurrent(0);
  manager->ChangeEffect(Colour::RAINBOW);
  EXPECT_TRUE(Running(6));
  EXPECT_FALSE(Running(2));
  At(7);
  EXPECT_EQ(Front(), "bath_sparkle_idle");
  EXPECT_EQ(front->AnimationState().GetCurrent(0), before);
  EXPECT_EQ(waterFront->sprite, pictures[6]);
}

TEST_F(BathManagerTest, BubblesTakeTheirColourOnceAndTheBathGoesBackToTheDefault) {
  At(1);
  manager->ChangeEffect(Colour::YELLOW);
  manager->ChangeBubbles(Colour::BLUE);
  EXPECT_EQ(manager->_current, Colour::DEFAULT);
  EXPECT_EQ(manager->_currentBubbles, Colour::BLUE);
  EXPECT_FALSE(Running(11));
  EXPECT_EQ(bubbles->texture, pictures[1]);
  EXPECT_TRUE(bubbles->isPlaying());
  // The same colour again changes nothing.
  bubbles->texture = nullptr;
  manager->ChangeBubbles(Colour::BLUE);
  EXPECT_EQ(bubbles->texture, nullptr);
  // A colour with no bubble picture of its own takes the default one.
  manager->ChangeBubbles(Colour::GREEN);
  EXPECT_EQ(bubbles->texture, defaultBubble);
  EXPECT_TRUE(bubbles->isPlaying());
}

TEST_F(BathManagerTest, SpongeFoamSwapsAfterItsOutAndABlueFoamStays) {
  At(2);
  manager->ChangeFoam(Colour::BLUE);
  EXPECT_EQ(Front(), "default_out");
  const double t = Now();
  Before(t + 1.067);
  EXPECT_EQ(manager->_previousFoam, Colour::DEFAULT);
  At(t + 1.067);
  EXPECT_EQ(Front(), "blue_in");
  EXPECT_EQ(manager->_previousFoam, Colour::BLUE);
  At(t + 2);
  ASSERT_EQ(Front(), "blue_idle");
  // A new product asks for the default foam: the blue foam is kept.
  manager->ChangeFoam(Colour::DEFAULT);
  At(t + 4);
  EXPECT_EQ(Front(), "blue_idle");
  // The same colour as the foam up does nothing either.
  manager->ChangeFoam(Colour::BLUE);
  At(t + 6);
  EXPECT_EQ(Front(), "blue_idle");
  // Another sponge colour replaces it.
  manager->ChangeFoam(Colour::RED);
  EXPECT_EQ(Front(), "blue_out");
  At(t + 8);
  EXPECT_EQ(Front(), "red_idle");
}

TEST_F(BathManagerTest, ABathChangeInsideTheSpongeFoamsSwapKeepsFoamAndEmittersApart) {
  At(2);
  manager->ChangeEffect(Colour::RED);
  At(4);
  SkeletonWatch* watch = SkeletonWatch::Create(front);
  manager->ChangeFoam(Colour::BLUE);
  const double t = Now();
  At(t + 0.5);  // inside the sponge foam's 1.067 s
  manager->ChangeEffect(Colour::GREEN);
  EXPECT_FALSE(Running(7));
  EXPECT_TRUE(Running(3));
  EXPECT_EQ(manager->_current, Colour::GREEN);
  At(t + 1.067);
  // The sponge's routine brings the foam it was asked for, not the bath's colour.
  EXPECT_EQ(manager->_currentSpongeFoam, Colour::BLUE);
  At(t + 4);
  const std::vector<std::string> seen = watch->animations();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "blue_in"), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "green_in"), seen.end());
  EXPECT_EQ(Front(), "bath_green_idle");  // the bath's own foam came in last
  // Going back to the default stops the emitters that run, the green ones.
  manager->ChangeEffect(Colour::DEFAULT);
  EXPECT_FALSE(Running(3));
  EXPECT_FALSE(Running(7));
  EXPECT_FALSE(Running(1));
  EXPECT_TRUE(Running(0));
}

TEST_F(BathManagerTest, AfterASpongeFoamTheBathsOwnEmittersAreStillTheOnesStopped) {
  At(2);
  manager->ChangeEffect(Colour::RED);
  At(3);
  manager->ChangeFoam(Colour::BLUE);
  At(6);
  EXPECT_EQ(Front(), "blue_idle");
  EXPECT_TRUE(Running(7));
  manager->ChangeEffect(Colour::DEFAULT);
  EXPECT_FALSE(Running(7));
  EXPECT_TRUE(Running(0));
}

}  // namespace
