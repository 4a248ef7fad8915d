/*
 * Checks what emitters hand to the renderer by collecting the draw list and reading its quads,
 * without drawing a pixel. Each test configures an emitter, emits by hand with the emission rate
 * at 0 so that the quad count is known, and then collects. Collecting reads the current state, so
 * a changed texture or active flag shows up without another engine step. The last test needs no
 * engine and examines the pixels of the default picture.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleTestSupport.h"
#include "platform/render/DrawList.h"

namespace {
DrawList Collect() {
  DrawList list;
  DrawSources::CollectAll(list);
  return list;
}
// Corners 0 and 1 span the quad's bottom edge, so this is its width in world units, whichever way
// the quad is turned.
float Side(const DrawQuad& q) { return Vector2::Distance(q.corners[0], q.corners[1]); }
}  // namespace

TEST_F(ParticleTest, EveryLiveParticleIsOneQuadWithTheEmittersSortKeys) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startSize = 0.5f;
    p.main.startColor = Color(1, 0.5f, 0.25f, 1);
    p.sortingLayer = 2;
    p.sortingOrder = 60;
  });
  // The z position comes back as the sort depth, and the object's layer, set next, as the culling
  // group.
  ps->transform()->SetPosition({0, 0, -1});
  ps->gameObject()->layer = 5;
  ps->Emit(3);
  DrawList list = Collect();
  ASSERT_EQ(list.quads().size(), 3u);
  for (auto& item : list.quads()) {
    const DrawQuad& q = item.quad;
    EXPECT_EQ(q.picture, ParticleSystems::DefaultPicture().get());
    EXPECT_NEAR(Side(q), 0.5f, 1e-5);
    EXPECT_NEAR(Vector2::Distance(q.corners[1], q.corners[2]), 0.5f, 1e-5);
    EXPECT_EQ(q.tint, Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(q.key.group, 2);
    EXPECT_EQ(q.key.order, 60);
    EXPECT_FLOAT_EQ(q.key.depth, -1);
    EXPECT_EQ(q.cullingGroup, 5);
    EXPECT_FALSE(q.screenSpace);
  }
  auto texture = std::make_shared<Picture>(4, 4, Rgba8{255, 0, 0, 255});
  ps->texture = texture;
  EXPECT_EQ(Collect().quads()[0].quad.picture, texture.get());

  ps->gameObject()->SetActive(false);
  EXPECT_TRUE(Collect().quads().empty());
}

TEST_F(ParticleTest, ColourAndSizeOverLifetimeBlendByAge) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startLifetime = 2;
    p.main.startSize = 0.5f;
    p.main.startColor = Color(1, 1, 0, 1);
    p.colorOverLifetime = {true, Color::white(), Color(1, 1, 1, 0)};
    p.sizeOverLifetime = {true, 1, 0};
  });
  ps->Emit(1);
  engine.Step(1.0f);  // half its life
  DrawQuad q = Collect().quads()[0].quad;
  // Halfway from white to transparent white is alpha 0.5. It multiplies the start colour, so the
  // blue of 0 stays 0.
  EXPECT_NEAR(q.tint.a, 0.5f, 1e-5);
  EXPECT_NEAR(q.tint.b, 0, 1e-6);
  // The size factor runs from 1 to 0 and is 0.5 at half life: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(Side(q), 0.25f, 1e-5);
}

TEST_F(ParticleTest, QuadsTurnWithTheParticleAndScaleWithTheEmitter) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startRotation = 90;
    p.main.simulationSpace = ParticleSystemSimulationSpace::World;
  });
  ps->transform()->SetLocalScale({2, 2, 1});
  ps->Emit(1);
  DrawQuad q = Collect().quads()[0].quad;
  // The emitter's scale of 2 enlarges the quad even though the particle is simulated in world
  // space.
  EXPECT_NEAR(Side(q), 2, 1e-5);
  // Turned a quarter: the bottom edge runs straight up.
  Vector2 edge = q.corners[1] - q.corners[0];
  EXPECT_NEAR(edge.x, 0, 1e-5);
  EXPECT_NEAR(edge.y, 2, 1e-5);
}

TEST(ParticleDefaultPictureTest, SoftRoundDot) {
  const Picture& dot = *ParticleSystems::DefaultPicture();
  ASSERT_EQ(dot.width(), 32);
  ASSERT_EQ(dot.height(), 32);
  // With 32 pixels the middle lies between 15 and 16, so pixel 16 is next to it and 31 is on the
  // rim.
  EXPECT_GT(dot.at(16, 16).a, 240);
  EXPECT_EQ(dot.at(0, 0).a, 0);
  EXPECT_LE(dot.at(31, 16).a, 2);
  EXPECT_EQ(dot.at(16, 16).r, 255);
  // Falls off steadily from the middle to the rim.
  for (int x = 17; x < 32; ++x) EXPECT_LE(dot.at(x, 16).a, dot.at(x - 1, 16).a);
  // Pixel 24 is halfway out. An alpha strictly between the extremes rules out a hard-edged disc,
  // which the steady falloff check alone would accept.
  EXPECT_GT(dot.at(24, 16).a, 40);
  EXPECT_LT(dot.at(24, 16).a, 215);
  EXPECT_FLOAT_EQ(dot.worldSize().x, 1);
}
