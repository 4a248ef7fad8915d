// Where particles live when the emitter (or the custom space) moves.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles/ParticleTestSupport.h"
#include "platform/render/DrawList.h"

namespace {
// World centres of the quads drawn this frame.
std::vector<Vector2> DrawnCentres() {
  DrawList list;
  DrawSources::CollectAll(list);
  std::vector<Vector2> out;
  for (auto& item : list.quads()) {
    const auto& c = item.quad.corners;
    // The mean of the four corners is the centre however the quad is turned or scaled.
    out.push_back((c[0] + c[1] + c[2] + c[3]) * 0.25f);
  }
  return out;
}
void ExpectNear(Vector2 a, Vector2 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}
}  // namespace

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
  auto make = [&](ParticleSystemSimulationSpace space) {
    return NewEmitter([=](ParticleSystem& p) {
      p.emission.rateOverTime = 0;
      p.main.simulationSpace = space;
      p.main.startLifetime = 10;
    });
  };
  ParticleSystem* local = make(ParticleSystemSimulationSpace::Local);
  local->Emit(1);
  local->transform()->SetPosition({5, 1, 0});
  engine.Step(0.02f);
  // The stored position is relative to the emitter and does not change when the emitter moves. Its
  // offset of (5, 1) is added only for drawing.
  EXPECT_EQ(ParticlesOf(local)[0].position, Vector3(0, 0, 0));
  ASSERT_EQ(DrawnCentres().size(), 1u);
  ExpectNear(DrawnCentres()[0], {5, 1});
  // The first emitter has to go, or its quad could be the one at index 0 in the check below.
  Destroy(local->gameObject());
  engine.Step(0);

  ParticleSystem* world = make(ParticleSystemSimulationSpace::World);
  world->transform()->SetPosition({1, 2, 0});
  world->Emit(1);
  // Moved after the emission, so the particle must keep its birthplace (1, 2).
  world->transform()->SetPosition({5, 1, 0});
  engine.Step(0.02f);
  EXPECT_EQ(ParticlesOf(world)[0].position, Vector3(1, 2, 0));
  ExpectNear(DrawnCentres()[0], {1, 2});
}

TEST_F(ParticleTest, CustomSpaceParticlesFollowThatObject) {
  GameObject* camera = GameObject::Create("Camera");
  camera->transform()->SetPosition({10, 0, 0});
  ParticleSystem* ps = NewEmitter([&](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startLifetime = 10;
    p.main.simulationSpace = ParticleSystemSimulationSpace::Custom;
    p.main.customSimulationSpace = camera->transform();
  });
  ps->transform()->SetPosition({12, 1, 0});
  ps->Emit(1);
  // The emitter at (12, 1) seen from the camera at (10, 0) is at (2, 1).
  EXPECT_EQ(ParticlesOf(ps)[0].position, Vector3(2, 1, 0));  // in the camera's space
  camera->transform()->SetPosition({10, 3, 0});
  ps->transform()->SetPosition({-4, -4, 0});
  engine.Step(0.02f);
  // The camera's new position (10, 3) plus the stored (2, 1) gives (12, 4). The emitter's own move
  // to (-4, -4) plays no part after birth.
  ExpectNear(DrawnCentres()[0], {12, 4});

  // Without its object the space falls back to the world, with one warning.
  Destroy(camera);
  // Several frames, to show that the warning is not repeated on each of them.
  Frames(3, 0.02f);
  EXPECT_EQ(log.Count("ParticleSystem \"Emitter\": the custom simulation space is missing; using world space"), 1);
  ps->Emit(1);
  auto particles = ParticlesOf(ps);
  // The newest particle is last in the list, and its position is now the emitter's place in the
  // world.
  EXPECT_EQ(particles.back().position, Vector3(-4, -4, 0));
}

TEST_F(ParticleTest, LocalSpaceTurnsWithTheEmitterButGravityStaysDown) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startSpeed = 2;  // along the emitter's local up
    p.main.startLifetime = 10;
  });
  ps->transform()->SetEulerAngles({0, 0, 90});  // local up is world left
  ps->Emit(1);
  Frames(50, 0.02f);
  // 2 units/s for 1 s along the turned up axis ends 2 units to the left.
  ExpectNear(DrawnCentres()[0], {-2, 0}, 1e-3f);

  // The emitter stays turned by 90 degrees. Gravity applied in local axes without turning it back
  // would pull the particle sideways and fail the x check.
  ps->Clear();
  ps->main.startSpeed = 0;
  ps->main.gravityModifier = 1;
  ps->Emit(1);
  Frames(50, 0.02f);
  Vector2 c = DrawnCentres()[0];
  EXPECT_NEAR(c.x, 0, 1e-3);
  // The exact fall is 4.905. Updating speed before position in 50 steps would give 5.003, which
  // the tolerance of 0.1 only just covers.
  EXPECT_NEAR(c.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(ParticleTest, LocalSpaceScalesWithTheEmitter) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startSpeed = 1;
    p.main.startLifetime = 10;
  });
  ps->transform()->SetLocalScale({3, 3, 1});
  ps->Emit(1);
  Frames(50, 0.02f);
  // One local unit travelled in 1 s is drawn as 3 world units.
  ExpectNear(DrawnCentres()[0], {0, 3}, 1e-3f);
}

TEST_F(ParticleTest, WorldSpaceEmissionSpreadsAlongTheEmittersPath) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 100;
    p.main.simulationSpace = ParticleSystemSimulationSpace::World;
    p.main.startLifetime = 10;
  });
  ps->Play();
  engine.Step(0.1f);  // ten particles, the emitter standing still
  // Clear drops the first ten particles but does not stop the emission, so the next step starts
  // from a known emitter position and an empty list.
  ps->Clear();
  ps->transform()->SetPosition({1, 0, 0});
  engine.Step(0.1f);  // ten more while it moved from 0 to 1
  std::vector<float> xs;
  for (auto& p : ParticlesOf(ps)) xs.push_back(p.position.x);
  // Sorted so that the check does not depend on the order in which particles are stored.
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 10u);
  // With a start speed of 0 the positions are the birthplaces: 0.1, 0.2 and so on to 1.0, where
  // the emitter now stands.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], 0.1f * (i + 1), 1e-4) << i;

  // In local space the path does not matter: all are born at the emitter.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
  // The particles from before were placed in world space, at x = 0.1 to 1, and would fail the
  // check for the local origin.
  ps->Clear();
  ps->transform()->SetPosition({2, 0, 0});
  engine.Step(0.1f);
  for (auto& p : ParticlesOf(ps)) EXPECT_EQ(p.position, Vector3(0, 0, 0));
}

TEST_F(ParticleTest, LocalGravityPullsDownUnderAnEmitterFlattenedInDepth) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startLifetime = 10;
    p.main.gravityModifier = 1;
  });
  // A z scale of 0 has no inverse, so turning world gravity into local space must not divide by
  // it. The x and y scale of 2 must cancel out too: the drawn fall stays about 4.9, not double.
  ps->transform()->SetLocalScale({2, 2, 0});
  ps->Emit(1);
  Frames(50, 0.02f);
  Vector2 c = DrawnCentres()[0];
  EXPECT_NEAR(c.x, 0, 1e-3);
  EXPECT_NEAR(c.y, -0.5f * 9.81f, 0.1f);
}
