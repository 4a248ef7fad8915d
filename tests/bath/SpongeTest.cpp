// The sponge and the shampoo, dragged onto the character with a finger: their sounds, bubbles and
// pouring, and the contact phases they drive in the running show.

#include <gtest/gtest.h>

#include <cmath>

#include "BathFixture.h"
#include "bath/Sponge.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "toolkit/drag/DragObject.h"

namespace {
// The frame time for every step here. The frame counts in the tests are worked out from it, so
// changing it shifts them all.
constexpr float kFrame = 0.02f;

// Stands in for a real show and writes each contact phase into a journal as a word. Each routine
// returns at once, so a phase takes no time of its own and the journal holds the order in which
// the phases were started.
class ContactProbe : public BathSaltAnimation {
  COMPONENT(ContactProbe)

 public:
  // Points at the fixture's vector and doesn't own it. While it is null, Note drops the word.
  std::vector<std::string>* journal = nullptr;

 protected:
  void Note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
  Routine ContactEffectIn() override {
    Note("in");
    co_return;
  }
  Routine ContactEffectStay() override {
    Note("stay");
    co_return;
  }
  Routine ContactEffectOut() override {
    Note("out");
    co_return;
  }
};

class SpongeTest : public BathTest {
 protected:
  std::vector<std::string> journal;
  GameObject* showTemplate = nullptr;

  void SetUp() override {
    BathTest::SetUp();
    MakeCamera();
    MakeBath();
    character->gameObject()->tag = "Player";
    auto* area = character->GetComponent<CapsuleCollider2D>();
    area->SetIsTrigger(true);
    area->SetSize({2, 3});
    showTemplate = GameObject::CreateTemplate("Show");
    showTemplate->AddComponent<ContactProbe>()->journal = &journal;
  }

  template <class Product> Product* Make(Product data) {
    GameObject* go = GameObject::Create("Product");
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({1, 1});
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    DragObject drag;
    drag._hasDrop = false;
    drag._returnToStartAfterMove = false;
    go->AddComponent<DragObject>(drag);
    data.AnimatedObject = showTemplate->GetComponent<ContactProbe>();
    return go->AddComponent<Product>(data);
  }
  void DragTo(Transform* t, Vector2 to) {
    Vector2 from = t->position().xy();
    Input::FeedPointerDown(Screen(from));
    engine.Step(kFrame);
    for (int i = 1; i <= 8; ++i) {
      Input::FeedPointerMove(Screen(Vector2::Lerp(from, to, i / 8.0f)));
      engine.Step(kFrame);
    }
  }
  void MoveTo(Transform* t, Vector2 to) {
    Vector2 from = t->position().xy();
    for (int i = 1; i <= 8; ++i) {
      Input::FeedPointerMove(Screen(Vector2::Lerp(from, to, i / 8.0f)));
      engine.Step(kFrame);
    }
  }
  void Release() {
    Input::FeedPointerUp(Input::mousePosition().xy());
    engine.Step(kFrame);
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(journal.begin(), journal.end(), what)); }
};

TEST_F(SpongeTest, TheSpongeArrivesScrubsTheCharacterAndDrivesItsShow) {
  Sponge data;
  data._spongeSFX = TestClip("scrub", 1);
  ParticleSystem bubbles;
  // With playOnAwake off, bubbles that play were started by the sponge.
  bubbles.main.playOnAwake = false;
  data._bubbles = GameObject::Create("Bubbles")->AddComponent<ParticleSystem>(bubbles);
  Sponge* sponge = Make(data);
  // It comes up from below the screen to (-2, 1) in 0.3 s.
  EXPECT_EQ(sponge->transform()->position().xy(), Vector2(-2, -5));
  // 14 frames make 0.28 s and two more make 0.32 s, so the two checks lie on either side of the
  // arrival.
  Frames(14, kFrame);
  EXPECT_LT(sponge->transform()->position().y, 1);
  Frames(2, kFrame);
  EXPECT_NEAR(sponge->transform()->position().y, 1, 1e-4);
  ASSERT_TRUE(controller->SummonedItemAnimation);  // its show runs
  AudioSource* loop = sponge->_spongeAS.get();
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->loop);
  EXPECT_FALSE(loop->isPlaying());  // paused until it scrubs

  DragTo(sponge->transform(), {0, 0});
  EXPECT_TRUE(sponge->_inside);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(sponge->_bubbles->isPlaying());
  EXPECT_EQ(Count("in"), 1);
  // The drag has already logged some stays by now, so only the increase is compared: 4 before
  // would mean 14 after.
  const int stays = Count("stay");
  Frames(10, kFrame);
  EXPECT_EQ(Count("stay"), stays + 10);  // one stay phase for every physics step of the contact

  // Off the character: the scrubbing stops and the show hears the contact end.
  MoveTo(sponge->transform(), {-6, 3});
  EXPECT_FALSE(sponge->_inside);
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_FALSE(sponge->_bubbles->isPlaying());
  EXPECT_GE(Count("out"), 1);
  Release();

  // The sponge's channel goes with it.
  Ref<AudioSource> channel(loop);
  // The Ref tests false once its component is gone, which the raw loop pointer could not show.
  Destroy(sponge->gameObject());
  Frames(1, kFrame);
  EXPECT_FALSE(channel);
}

TEST_F(SpongeTest, ASpongeLetGoOnTheCharacterStopsAndOneNotHeldNeverStarts) {
  Sponge data;
  data._spongeSFX = TestClip("scrub", 1);
  Sponge* sponge = Make(data);
  // 0.4 s, past the arrival, so the entrance no longer moves the sponge when the test places it.
  Frames(20, kFrame);
  // Dropped onto the character without being held: nothing starts.
  sponge->transform()->SetPosition({0, 0, 0});
  Frames(3, kFrame);
  EXPECT_FALSE(sponge->_inside);
  EXPECT_EQ(Count("in"), 0);
  // Taken off the character again so that the drag below enters the contact from outside while the
  // sponge is held.
  sponge->transform()->SetPosition({-6, 3, 0});
  Frames(3, kFrame);
  DragTo(sponge->transform(), {0, 0});
  ASSERT_TRUE(sponge->_inside);
  Release();
  EXPECT_FALSE(sponge->_clicked);
  EXPECT_FALSE(sponge->_spongeAS->isPlaying());
  EXPECT_GE(Count("out"), 1);
  const int stays = Count("stay");
  Frames(5, kFrame);
  EXPECT_EQ(Count("stay"), stays);  // no more stay phases once it is let go
}

TEST_F(SpongeTest, TheShampooPoursOnlyAfterItsTilt) {
  // 0.25 s ends in the middle of a frame and 0.5 s on a frame boundary, so both roundings are
  // covered.
  for (float tilt : {0.25f, 0.5f}) {
    SCOPED_TRACE(tilt);
    // Without this the second pass would find the first pass's "in" as well, and the exact count
    // of 1 would fail.
    journal.clear();
    Shampoo data;
    data._velocityRot = tilt;
    ParticleSystem pour;
    pour.main.playOnAwake = false;
    data._particle = GameObject::Create("Pour")->AddComponent<ParticleSystem>(pour);
    Shampoo* shampoo = Make(data);
    Frames(20, kFrame);
    DragTo(shampoo->transform(), {-2.6f, 0});  // held, beside the character
    ASSERT_FALSE(shampoo->_inside);
    // One jump instead of DragTo's eighths, so the frame in which the contact begins is known and
    // the tilt can be counted from it.
    Input::FeedPointerMove(Screen({0, 0}));
    engine.Step(kFrame);  // onto the character: the tilt starts in this frame
    ASSERT_TRUE(shampoo->_inside);
    EXPECT_EQ(Count("in"), 1);
    EXPECT_FALSE(shampoo->_particle->isPlaying());
    // Rounds up to whole frames: 0.25 / 0.02 = 12.5 gives 13, and 0.5 / 0.02 gives 25. The small
    // subtraction keeps a quotient a hair above 25 from becoming 26.
    const int tiltFrames = static_cast<int>(std::ceil(tilt / kFrame - 1e-3f));
    Frames(tiltFrames - 1, kFrame);
    EXPECT_FALSE(shampoo->_particle->isPlaying());  // one frame before the tilt is done
    Frames(1, kFrame);
    EXPECT_TRUE(shampoo->_particle->isPlaying());
    // The test never sets _rotation, so this is the product's default angle, met within one
    // degree.
    EXPECT_NEAR(shampoo->transform()->localEulerAngles().z, data._rotation, 1.0f);
    Release();
    // Tilting back is given the same number of frames as tilting over.
    Frames(tiltFrames, kFrame);
    EXPECT_FALSE(shampoo->_particle->isPlaying());
    EXPECT_NEAR(shampoo->transform()->localEulerAngles().z, 0, 1.0f);
    EXPECT_GE(Count("out"), 1);
    // Both the product and any show still running are removed, so the next tilt starts with
    // neither.
    Destroy(shampoo->gameObject());
    if (controller->SummonedItemAnimation) Destroy(controller->SummonedItemAnimation->gameObject());
    Frames(2, kFrame);
  }
}
}  // namespace

namespace {
// Taken again while it tilts back, the shampoo tilts up again and pours only once it is fully tilted,
// without flicker; let go during its tilt, it never pours. Checked in every frame of the window.
TEST_F(SpongeTest, TheShampooPoursOnlyAtFullTiltWhenTakenAgainOrLetGoDuringATilt) {
  Shampoo data;
  ParticleSystem pour;
  pour.main.playOnAwake = false;
  data._particle = GameObject::Create("Pour")->AddComponent<ParticleSystem>(pour);
  Shampoo* shampoo = Make(data);
  const int tiltFrames = static_cast<int>(std::ceil(data._velocityRot / kFrame - 1e-3f));
  auto angle = [&] { return shampoo->transform()->localEulerAngles().z; };
  Frames(20, kFrame);
  DragTo(shampoo->transform(), {0, 0});
  ASSERT_TRUE(shampoo->_inside);
  Frames(tiltFrames, kFrame);
  ASSERT_TRUE(shampoo->_particle->isPlaying());

  // Let go at full tilt and taken again after 40% of the tilt back.
  Release();
  Frames(tiltFrames * 2 / 5 - 1, kFrame);
  ASSERT_GT(angle(), 20.0f);
  ASSERT_LT(angle(), data._rotation - 20.0f);
  Input::FeedPointerDown(Screen(shampoo->transform()->position().xy()));
  engine.Step(kFrame);
  ASSERT_TRUE(shampoo->_clicked);
  int pouringFrames = 0;
  for (int frame = 1; frame <= 3 * tiltFrames; ++frame) {
    SCOPED_TRACE(frame);
    if (shampoo->_particle->isPlaying()) {
      EXPECT_NEAR(angle(), data._rotation, 0.5f);
      ++pouringFrames;
    } else {
      EXPECT_EQ(pouringFrames, 0);  // once it pours it goes on
    }
    engine.Step(kFrame);
  }
  EXPECT_GT(pouringFrames, tiltFrames);

  // Let go, taken again at once and let go again half way up: no drop in any frame after.
  Release();
  Frames(2, kFrame);
  Input::FeedPointerDown(Screen(shampoo->transform()->position().xy()));
  engine.Step(kFrame);
  Frames(tiltFrames / 2, kFrame);
  Release();
  bool stopped = false;
  for (int frame = 1; frame <= 3 * tiltFrames; ++frame) {
    engine.Step(kFrame);
    if (!shampoo->_particle->isPlaying()) stopped = true;
    if (stopped) {
      EXPECT_FALSE(shampoo->_particle->isPlaying()) << frame;
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_NEAR(angle(), 0, 1.0f);
}
}  // namespace
