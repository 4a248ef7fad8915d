// Who hears of a contact and what they are told: the same points, normals and velocities whichever
// objects listen, listeners that appear or colliders that leave while a step's contacts are being
// delivered, and trigger ends reaching behaviours added after the overlap began.
#include <array>
#include <memory>

#include "PhysicsFixture.h"

namespace {

// A ground box, a ball resting low over it and a smaller, spinning ball falling onto that one from
// the side, in an engine of its own; `listen` says which of the three objects carry a ContactLog.
struct Pile {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::array<GameObject*, 3> objects{};  // ground, low, high
  std::array<ContactLog*, 3> logs{};

  explicit Pile(std::array<bool, 3> listen) {
    objects[0] = GameObject::Create("Ground");
    auto* ground = objects[0]->AddComponent<BoxCollider2D>();
    ground->SetSize({8, 1});
    ground->SetSharedMaterial({0.6f, 0.3f});
    objects[1] = Ball("Low", {0.1f, 1.3f}, 0.5f, {0.5f, 0}, 0);
    objects[2] = Ball("High", {0.45f, 3.2f}, 0.35f, {-0.4f, -1}, 240);
    for (int i = 0; i < 3; ++i)
      if (listen[i]) logs[i] = objects[i]->AddComponent<ContactLog>();
  }
  static GameObject* Ball(const char* name, Vector2 at, float radius, Vector2 velocity, float spin) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetSharedMaterial({0.4f, 0.5f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(spin);
    return go;
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine->Step(Engine::kFixedDeltaTime);
  }
};

// What a collision told one side, without its pointers (they die with their engine).
struct Heard {
  std::string other, own;
  bool otherHasBody = false, ownHasBody = false;
  Vector2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;

  static std::vector<Heard> Of(const ContactLog* log) {
    std::vector<Heard> out;
    for (const Collision2D& c : log->collisions)
      out.push_back({c.collider->name(), c.otherCollider->name(), c.rigidbody != nullptr, c.otherRigidbody != nullptr,
                     c.relativeVelocity, c.contacts});
    return out;
  }
};

// Bit for bit (floats compared with ==, so a NaN would differ).
void ExpectSame(const Heard& got, const Heard& want) {
  EXPECT_EQ(got.other, want.other);
  EXPECT_EQ(got.own, want.own);
  EXPECT_EQ(got.otherHasBody, want.otherHasBody);
  EXPECT_EQ(got.ownHasBody, want.ownHasBody);
  EXPECT_EQ(got.relativeVelocity, want.relativeVelocity);
  ASSERT_EQ(got.contacts.size(), want.contacts.size());
  for (size_t i = 0; i < got.contacts.size(); ++i) {
    EXPECT_EQ(got.contacts[i].point, want.contacts[i].point);
    EXPECT_EQ(got.contacts[i].normal, want.contacts[i].normal);
    EXPECT_EQ(got.contacts[i].separation, want.contacts[i].separation);
  }
}

// Every way of listening gets, on each listening side, exactly what that side gets when all three
// listen; the bodies move exactly alike whoever listens.
TEST(ContactDeliveryTest, EachSideIsToldTheSameWhoeverElseListens) {
  constexpr int kSteps = 120;
  Pile all({true, true, true});
  all.Run(kSteps);
  std::array<std::vector<Heard>, 3> want;
  std::array<Vector3, 3> wantAt;
  for (int i = 0; i < 3; ++i) {
    want[i] = Heard::Of(all.logs[i]);
    wantAt[i] = all.objects[i]->transform()->position();
  }
  // The scene does what it is for: the three touch each other more than once (the ground is
  // first hit by the low ball), and the two sides of a contact agree.
  auto count = [](const std::vector<Heard>& h, const char* other) {
    return std::count_if(h.begin(), h.end(), [other](const Heard& x) { return x.other == other; });
  };
  EXPECT_GE(count(want[0], "Low"), 2);
  EXPECT_GE(count(want[0], "High"), 2);
  EXPECT_GE(count(want[1], "High"), 2);
  const Heard& groundSide = want[0][0];
  const Heard& lowSide = want[1][0];
  ASSERT_EQ(groundSide.other, "Low");
  ASSERT_EQ(lowSide.other, "Ground");
  ASSERT_EQ(groundSide.contacts.size(), 1u);
  ASSERT_EQ(lowSide.contacts.size(), 1u);
  EXPECT_EQ(groundSide.contacts[0].point, lowSide.contacts[0].point);
  EXPECT_EQ(groundSide.contacts[0].separation, lowSide.contacts[0].separation);
  EXPECT_EQ(groundSide.contacts[0].normal, -lowSide.contacts[0].normal);
  EXPECT_EQ(groundSide.relativeVelocity, -lowSide.relativeVelocity);
  EXPECT_NEAR(lowSide.contacts[0].normal.y, 1, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(lowSide.contacts[0].point.y, 0.5f, 0.02f);
  EXPECT_TRUE(lowSide.ownHasBody);
  EXPECT_FALSE(lowSide.otherHasBody);

  for (int mask = 0; mask < 7; ++mask) {
    SCOPED_TRACE("listening: ground " + std::to_string(mask & 1) + ", low " + std::to_string((mask >> 1) & 1) +
                 ", high " + std::to_string((mask >> 2) & 1));
    all.engine.reset();  // one engine at a time
    Pile some({(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0});
    some.Run(kSteps);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(some.objects[i]->transform()->position(), wantAt[i]);
      if (!some.logs[i]) continue;
      const std::vector<Heard> got = Heard::Of(some.logs[i]);
      ASSERT_EQ(got.size(), want[i].size());
      for (size_t k = 0; k < got.size(); ++k) ExpectSame(got[k], want[i][k]);
    }
  }
}

// Acts on the other ball when the ground first hears of a ball landing.
class OnLanding : public Behaviour {
  COMPONENT(OnLanding)
 public:
  enum class Act { AddListener, Disable, DisableAndEnable, Destroy };
  Act act = Act::AddListener;
  std::vector<std::string> heard;
  Rigidbody2D* balls[2] = {};
  void OnCollisionEnter2D(const Collision2D& c) override {
    heard.push_back(c.collider->name());
    if (heard.size() != 1) return;
    GameObject* other = (c.rigidbody == balls[0] ? balls[1] : balls[0])->gameObject();
    auto* circle = other->GetComponent<CircleCollider2D>();
    switch (act) {
      case Act::AddListener: other->AddComponent<ContactLog>(); break;
      case Act::Disable: circle->SetEnabled(false); break;
      case Act::DisableAndEnable:
        circle->SetEnabled(false);
        circle->SetEnabled(true);
        break;
      case Act::Destroy: Destroy(other); break;
    }
  }
};

// A ground and two balls side by side that land on it in the same step, in an engine of its own;
// the balls don't listen, the ground has an OnLanding.
struct TwoLanding {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Rigidbody2D* balls[2] = {};
  OnLanding* onLanding = nullptr;

  explicit TwoLanding(OnLanding::Act act) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    for (int i = 0; i < 2; ++i) {
      GameObject* go = GameObject::Create(i == 0 ? "First" : "Second");
      go->transform()->SetLocalPosition({i * 3.0f, 2, 0});
      go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
      balls[i] = go->AddComponent<Rigidbody2D>();
    }
    onLanding = ground->AddComponent<OnLanding>();
    onLanding->act = act;
    std::copy(std::begin(balls), std::end(balls), onLanding->balls);
  }
  // Steps until the ground has heard of a landing.
  void Land() {
    for (int i = 0; i < 100 && onLanding->heard.empty(); ++i) engine->Step(Engine::kFixedDeltaTime);
  }
};

// A listener added by a hook while the step's contacts are delivered hears the later contacts of
// that same step, with their points, although nobody listened to them when they began.
TEST(ContactDeliveryTest, AListenerAddedDuringDeliveryHearsALaterContactOfTheSameStep) {
  TwoLanding scene(OnLanding::Act::AddListener);
  scene.Land();
  const OnLanding* onLanding = scene.onLanding;
  ASSERT_EQ(onLanding->heard.size(), 2u);  // both landed in the same step
  GameObject* later = GameObject::Find(onLanding->heard[1]);
  auto* log = later->GetComponent<ContactLog>();
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->events, std::vector<std::string>{"Collision:Ground"});
  const Collision2D& c = log->collisions[0];
  EXPECT_EQ(c.otherRigidbody, later->GetComponent<Rigidbody2D>());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_EQ(c.contactCount(), 1);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_NEAR(c.contacts[0].point.x, later->transform()->position().x, 0.05f);
  EXPECT_LT(c.contacts[0].separation, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 0);  // the ground rises towards the falling ball
  // The first one's own object got its listener too late for its contact.
  GameObject* first = GameObject::Find(onLanding->heard[0]);
  EXPECT_EQ(first->GetComponent<ContactLog>(), nullptr);
}

// A collider that leaves the world during delivery is told nothing more of that step; one that
// left and came back, or whose object is only marked for destruction, still is.
TEST(ContactDeliveryTest, ACollidersPendingContactFollowsWhatAnEarlierHookDidToIt) {
  struct Row {
    OnLanding::Act act;
    size_t heard;
  };
  for (Row row : {Row{OnLanding::Act::Disable, 1}, Row{OnLanding::Act::DisableAndEnable, 2},
                  Row{OnLanding::Act::Destroy, 2}}) {
    SCOPED_TRACE(static_cast<int>(row.act));
    TwoLanding scene(row.act);
    scene.Land();
    EXPECT_EQ(scene.onLanding->heard.size(), row.heard);
  }
}

// Trigger events go to the behaviours an object has when they are delivered, so one added while
// the overlap lasts hears its stays and its end.
class TriggerListenerTest : public PhysicsTest {};

TEST_F(TriggerListenerTest, ABehaviourAddedDuringATriggerOverlapHearsItsEnd) {
  GameObject* zone = Object("Zone", {0, 0, 0});
  auto* area = zone->AddComponent<BoxCollider2D>();
  area->SetSize({2, 2});
  area->SetIsTrigger(true);
  GameObject* mover = Object("Mover", {0, 0, 0});
  mover->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  Frames(2);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  auto* moverLog = mover->AddComponent<ContactLog>();
  Frames(1);
  EXPECT_EQ(zoneLog->events, std::vector<std::string>{"Stay:Mover"});
  EXPECT_EQ(moverLog->events, std::vector<std::string>{"Stay:Zone"});
  mover->transform()->SetLocalPosition({5, 0, 0});
  Frames(1);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Stay:Mover", "Exit:Mover"}));
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"Stay:Zone", "Exit:Zone"}));
}

}  // namespace
