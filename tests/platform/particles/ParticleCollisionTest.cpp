// Particles against solid 2D colliders.

#include <gtest/gtest.h>

#include "platform/particles/ParticleTestSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Counts the particle hits its object receives, and from whom.
class HitCounter : public Behaviour {
  COMPONENT(HitCounter)

 public:
  int hits = 0;
  std::vector<std::string> others;
  void OnParticleCollision(GameObject* other) override {
    ++hits;
    // A hit without an object is logged as "(null)", so a test that compares names fails readably
    // instead of reading through a null pointer.
    others.push_back(other ? other->name : "(null)");
  }
};

class ParticleCollisionTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    // Asking for the system is what gives this engine a physics world. The test with a bare engine
    // never asks, and there FindSystem returns null.
    engine.GetSystem<PhysicsWorld>();
  }
  // A solid box of the given size centred at `centre`, with a HitCounter.
  HitCounter* Wall(Vector2 centre, Vector2 size, std::string name = "Wall", bool trigger = false) {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform()->SetPosition({centre.x, centre.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go->AddComponent<HitCounter>();
  }
  // Shoots particles up from the origin at 5 units/s.
  ParticleSystem* Shooter(const std::function<void(ParticleSystem&)>& configure = {}) {
    // NewEmitter runs this lambda before it returns, so capturing `configure` by reference is
    // fine. The caller's settings are applied last and can override the ones here.
    return NewEmitter([&](ParticleSystem& p) {
      p.emission.rateOverTime = 0;
      p.main.startSpeed = 5;
      // Longer than any run in these tests, so a particle that disappears was ended by an impact
      // or a Clear, not by age.
      p.main.startLifetime = 10;
      p.main.simulationSpace = ParticleSystemSimulationSpace::World;
      p.collision.enabled = true;
      if (configure) configure(p);
    }, "Shooter");
  }
};
}  // namespace

TEST_F(ParticleCollisionTest, HitsAreReportedOncePerFrameToBothObjects) {
  HitCounter* wall = Wall({0, 5}, {4, 7});  // from y = 1.5 to 8.5
  ParticleSystem* ps = Shooter([](ParticleSystem& p) { p.collision.bounce = 0; });
  auto* own = ps->gameObject()->AddComponent<HitCounter>();
  ps->Emit(20);
  Frames(10, 0.05f);  // 0.5 s: 2.5 units up, inside the wall since 1.5
  EXPECT_GE(wall->hits, 1);
  // Twenty particles touch the wall, but ten frames at one report each cap the count at 10.
  EXPECT_LE(wall->hits, 10);
  ASSERT_FALSE(wall->others.empty());
  EXPECT_EQ(wall->others[0], "Shooter");
  EXPECT_EQ(own->hits, wall->hits);
  EXPECT_EQ(own->others[0], "Wall");
  // Twenty particles going on through the wall still make one report per frame.
  int before = wall->hits;
  // One more step adds at most 0.1 to the height of about 2.5, far below the wall's top at 8.5, so
  // the particles are still inside.
  engine.Step(0.02f);
  EXPECT_EQ(wall->hits, before + 1);
}

TEST_F(ParticleCollisionTest, BouncingTurnsParticlesBackFromTheSurface) {
  Wall({0, 2}, {4, 1});  // its underside at y = 1.5
  ParticleSystem* ps = Shooter([](ParticleSystem& p) { p.collision.bounce = 1; });
  ps->Emit(1);
  // 0.4 s at 5 units/s is a path of 2 units: 1.5 up to the surface, then 0.5 back down to about y
  // = 1.
  Frames(20, 0.02f);  // reaches 1.5 after 0.3 s
  Particle p = ParticlesOf(ps)[0];
  EXPECT_LT(p.velocity.y, 0);
  EXPECT_NEAR(p.velocity.y, -5, 1e-3);
  EXPECT_LT(p.position.y, 1.5f);
  // Another 2 units downwards take it from about 1 to about -1, past its starting point.
  Frames(20, 0.02f);
  EXPECT_LT(ParticlesOf(ps)[0].position.y, 0);
}

TEST_F(ParticleCollisionTest, LifetimeLossKillsOnImpactAndDampenSlows) {
  Wall({0, 2}, {4, 1});
  ParticleSystem* dying = Shooter([](ParticleSystem& p) { p.collision.lifetimeLoss = 1; });
  dying->Emit(5);
  // After 0.4 s of a 10 s life, only the loss of the whole lifetime on impact can empty the
  // system.
  Frames(20, 0.02f);
  EXPECT_EQ(dying->particleCount(), 0);
  Destroy(dying->gameObject());
  engine.Step(0);

  ParticleSystem* slowed = Shooter([](ParticleSystem& p) {
    p.collision.bounce = 1;
    p.collision.dampen = 0.5f;
  });
  slowed->Emit(1);
  Frames(20, 0.02f);
  // Full bounce reverses the speed of 5 and a dampen of 0.5 halves it. It is hit once: after 0.3 s
  // it moves away from the wall for good.
  EXPECT_NEAR(ParticlesOf(slowed)[0].velocity.y, -2.5f, 1e-3);
}

TEST_F(ParticleCollisionTest, TriggersOtherLayersAndDisabledCollisionAreIgnored) {
  HitCounter* trigger = Wall({0, 2}, {4, 1}, "Trigger", true);
  HitCounter* other = Wall({0, 2}, {4, 1}, "OtherLayer");
  other->gameObject()->layer = 3;
  // The mask has every bit set except bit 3, the layer given to the second box.
  ParticleSystem* ps = Shooter([](ParticleSystem& p) { p.collision.collidesWith = ~(1 << 3); });
  ps->Emit(5);
  // 1 s carries the particles 5 units up, right through both boxes at y = 1.5 to 2.5.
  Frames(20, 0.05f);
  EXPECT_EQ(trigger->hits, 0);
  EXPECT_EQ(other->hits, 0);
  EXPECT_EQ(ps->particleCount(), 5);

  // This box is solid and is not put on layer 3, so the zero counts below come from the switches
  // on the emitter.
  HitCounter* wall = Wall({0, 2}, {4, 1});
  ps->Clear();
  ps->collision.enabled = false;
  ps->Emit(5);
  Frames(20, 0.05f);
  EXPECT_EQ(wall->hits, 0);
  ps->collision.enabled = true;
  ps->collision.sendCollisionMessages = false;
  ps->collision.bounce = 0;
  ps->Clear();
  ps->Emit(5);
  Frames(20, 0.05f);
  EXPECT_EQ(wall->hits, 0);
}

TEST_F(ParticleCollisionTest, WithoutAPhysicsWorldNothingCollides) {
  Engine bare;
  LogCapture quiet;
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.collision.enabled = true;
    p.main.startSpeed = 5;
    p.emission.rateOverTime = 0;
  });
  ps->Emit(3);
  for (int i = 0; i < 10; ++i) bare.Step(0.05f);
  // The 0.5 s that passed is less than the 1 s life NewEmitter sets, so all three must still be
  // there.
  EXPECT_EQ(ps->particleCount(), 3);
  // Simulating with collision enabled must look for a physics world without creating one.
  EXPECT_EQ(bare.FindSystem<PhysicsWorld>(), nullptr);
}

TEST_F(ParticleCollisionTest, GravityIsThePhysicsWorlds) {
  engine.GetSystem<PhysicsWorld>().SetGravity({2, -1});
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.gravityModifier = 0.5f;
    p.main.startLifetime = 10;
  });
  ps->Emit(1);
  Frames(50, 0.02f);
  Particle p = ParticlesOf(ps)[0];
  // The start speed is 0, so the velocity is gravity alone: (2, -1) * 0.5 over 50 * 0.02 = 1 s
  // gives (1, -0.5).
  EXPECT_NEAR(p.velocity.x, 1, 1e-4);
  EXPECT_NEAR(p.velocity.y, -0.5f, 1e-4);
}
