/*
 * Checks the life of a particle emitter: emission, ageing, play state, reading and writing
 * particles, copying and removal. Tests configure an emitter through the fixture, advance the
 * shared engine by fixed steps and compare counts, times and positions with values worked out from
 * rate, lifetime and speed. Particles are read as a snapshot, so edits reach the emitter only
 * through SetParticles. Tests that use several emitters in turn destroy each one and step by zero
 * before they make the next.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/particles/ParticleTestSupport.h"

TEST_F(ParticleTest, CountStaysAtRateTimesLifetime) {
  struct Case {
    float rate, lifetime;
    int maxParticles;
    float dt;
    int expected;  // steady count
  } cases[] = {
      {50, 2, 1000, 0.02f, 100}, {50, 2, 1000, 0.1f, 100}, {7, 3, 1000, 1.0f / 60, 21},
      {100, 1, 30, 0.02f, 30},  // capped by the pool
      {200, 5, 64, 0.25f, 64},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = NewEmitter([&](ParticleSystem& p) {
      p.emission.rateOverTime = c.rate;
      p.main.startLifetime = c.lifetime;
      p.main.maxParticles = c.maxParticles;
      p.main.playOnAwake = true;
    });
    int highest = 0;
    // Three lifetimes: the first fills the emitter, and the rest show that the count holds. For
    // 50/s over 2 s in steps of 0.02 s that is about 300 frames.
    for (int i = 0; i < static_cast<int>(3 * c.lifetime / c.dt); ++i) {
      engine.Step(c.dt);
      highest = std::max(highest, ps->particleCount());
    }
    // The count may be one off because a birth and a death that balance each other can fall on
    // either side of a frame's end. The pool size gets no such allowance.
    EXPECT_LE(highest, std::min(c.expected + 1, c.maxParticles)) << c.rate << "/s for " << c.lifetime << " s";
    EXPECT_GE(ps->particleCount(), c.expected - 1) << c.rate << "/s for " << c.lifetime << " s";
    EXPECT_TRUE(ps->isPlaying());
    Destroy(ps->gameObject());
    // Lets the destruction take effect before the next case adds its emitter.
    engine.Step(0);
  }
}

TEST_F(ParticleTest, RateEmissionIsSpreadEvenlyWithinALongFrame) {
  // 10 per second, rising at 1 unit/s: the first at once and then one every 0.1 s, so a 0.5 s frame
  // ends with six particles, 0.1 apart, the oldest 0.5 s old and the youngest just born.
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 10;
    p.main.startSpeed = 1;
    p.main.startLifetime = 10;
  });
  ps->Play();
  engine.Step(0.5f);
  auto particles = ParticlesOf(ps);
  ASSERT_EQ(particles.size(), 6u);
  std::vector<float> heights;
  for (auto& p : particles) heights.push_back(p.position.y);
  std::sort(heights.begin(), heights.end());
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(heights[i], 0.1f * i, 1e-5) << i;
  engine.Step(0.5f);
  // One particle at time 0 and ten more by 1.0 s. A second particle at the seam between the two
  // frames would make twelve.
  EXPECT_EQ(ps->particleCount(), 11);
  // These are still the copies taken at 0.5 s. At 1 unit/s a particle's height equals its age, so
  // both must have been advanced by the same part of the frame.
  for (auto& p : particles) EXPECT_NEAR(p.startLifetime - p.remainingLifetime, p.position.y, 1e-5);
}

TEST_F(ParticleTest, EmitAddsAtOnceInAnyStateUpToTheCapacity) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.maxParticles = 40;
  });
  EXPECT_TRUE(ps->isStopped());
  ps->Emit(25);
  EXPECT_EQ(ps->particleCount(), 25);
  EXPECT_FALSE(ps->isPlaying());
  // Only 15 places are left of the 40, so this call is cut short instead of growing the pool or
  // being refused.
  ps->Emit(25);
  EXPECT_EQ(ps->particleCount(), 40);
  // Zero and negative counts do nothing.
  ps->Emit(0);
  ps->Emit(-5);
  EXPECT_EQ(ps->particleCount(), 40);
  // Stopped emitters still age what they have.
  Frames(25, 0.02f);
  EXPECT_EQ(ps->particleCount(), 40);
  // Together 51 frames make 1.02 s. The one frame more than a full second keeps the check from
  // resting on how 50 steps of 0.02 round.
  Frames(26, 0.02f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopWithoutClearLetsParticlesFinishAndWithClearRemovesThem) {
  // Both emitters get the same settings, so before the stop their counts must agree and only the
  // way of stopping can tell them apart.
  auto make = [&] {
    return NewEmitter([](ParticleSystem& p) {
      p.emission.rateOverTime = 20;
      p.main.playOnAwake = true;
    });
  };
  ParticleSystem* gentle = make();
  ParticleSystem* hard = make();
  Frames(50, 0.02f);
  const int before = gentle->particleCount();
  EXPECT_GE(before, 19);
  EXPECT_EQ(hard->particleCount(), before);

  gentle->Stop(true, ParticleSystemStopBehavior::StopEmitting);
  hard->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(gentle->isPlaying());
  EXPECT_FALSE(gentle->isEmitting());
  // A stopped emitter counts as alive for as long as it has particles.
  EXPECT_TRUE(gentle->IsAlive());
  EXPECT_EQ(gentle->particleCount(), before);
  EXPECT_EQ(hard->particleCount(), 0);

  int last = before;
  // Comparing with the previous frame, not with the count at the stop, also catches a birth hidden
  // among the deaths of earlier frames.
  for (int i = 0; i < 50; ++i) {
    engine.Step(0.02f);
    EXPECT_LE(gentle->particleCount(), last);  // nothing new
    last = gentle->particleCount();
    EXPECT_EQ(hard->particleCount(), 0);
  }
  EXPECT_EQ(gentle->particleCount(), 0);
  // The default stop lets them finish.
  gentle->Play();
  Frames(10, 0.02f);
  int live = gentle->particleCount();
  gentle->Stop();
  EXPECT_EQ(gentle->particleCount(), live);
}

// A rate far beyond the pool owes more particles in a frame than an int holds: the pool fills, and
// the next frames go on filling what dies instead of owing a runaway amount.
TEST_F(ParticleTest, RateFarBeyondThePoolFillsItEveryFrame) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    // In a frame of 0.1 s this owes 1e11 particles, while a 32-bit int ends near 2.1e9, so the
    // amount has to be limited before it is converted.
    p.emission.rateOverTime = 1e12f;
    p.main.maxParticles = 50;
    // The first particles die in the third frame, so the six frames also cover refilling the pool
    // and not just the first fill.
    p.main.startLifetime = 0.25f;
    p.main.playOnAwake = true;
  });
  for (int frame = 0; frame < 6; ++frame) {
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 50) << "frame " << frame;
  }
}

TEST_F(ParticleTest, PrewarmStartsFull) {
  auto make = [&](bool prewarm, bool loop) {
    return NewEmitter([=](ParticleSystem& p) {
      p.emission.rateOverTime = 20;
      p.main.startLifetime = 1.5f;
      p.main.duration = 3;
      p.main.loop = loop;
      p.main.prewarm = prewarm;
      p.main.playOnAwake = true;
    });
  };
  ParticleSystem* warm = make(true, true);
  // 20 per second for 1.5 s make 30 particles, present before any step has run. The clock still
  // reads 0, so prewarming doesn't use up the cycle.
  EXPECT_NEAR(warm->particleCount(), 30, 1);
  EXPECT_FLOAT_EQ(warm->time(), 0);
  // The ages are spread over the whole lifetime, as after a long run.
  auto particles = ParticlesOf(warm);
  // Both start outside the possible ages of 0 to 1.5 s, so the first particle replaces youngest,
  // and oldest can only rise.
  float oldest = 0, youngest = 10;
  for (auto& p : particles) {
    oldest = std::max(oldest, p.startLifetime - p.remainingLifetime);
    youngest = std::min(youngest, p.startLifetime - p.remainingLifetime);
  }
  EXPECT_GT(oldest, 1.4f);
  EXPECT_LT(youngest, 0.1f);
  Frames(10, 0.02f);
  EXPECT_NEAR(warm->particleCount(), 30, 1);

  EXPECT_EQ(make(false, true)->particleCount(), 0);
  EXPECT_EQ(make(true, false)->particleCount(), 0);  // only looping emitters prewarm
}

TEST_F(ParticleTest, NonLoopingEmitterEmitsForItsDurationThenStopsWhenEmpty) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 10;
    p.main.duration = 1;
    p.main.loop = false;
    p.main.startLifetime = 0.5f;
  });
  ps->Play();
  int emitted = 0, last = 0;
  std::vector<float> stopTimes;
  for (int i = 1; i <= 100; ++i) {
    engine.Step(0.02f);
    // Rises in the count are added up as births; falls are deaths and are left out.
    if (ps->particleCount() > last) emitted += ps->particleCount() - last;
    last = ps->particleCount();
    // At 50 * 0.02 = 1 s the duration is over, but particles are still alive: emitting has ended
    // while playing has not.
    if (i == 50) {
      EXPECT_FALSE(ps->isEmitting());
      EXPECT_TRUE(ps->isPlaying());
    }
    // Only the first stopped frame is recorded, since the emitter stays stopped for the rest of
    // the loop.
    if (!ps->isPlaying() && stopTimes.empty()) stopTimes.push_back(i * 0.02f);
  }
  // Births fall at 0, 0.1 and so on up to 0.9 s. The end of the duration is not a birth time, or
  // there would be eleven.
  EXPECT_EQ(emitted, 10);
  ASSERT_EQ(stopTimes.size(), 1u);
  // The last one was born at 0.9 s and lives 0.5 s.
  EXPECT_NEAR(stopTimes[0], 1.4f, 0.01f);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesInEveryCycle) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    // Each burst is a time within the cycle and a count.
    p.emission.bursts = {{0, 5}, {0.5f, 3}};
    p.main.duration = 1;
    // A lifetime beyond the 1.5 s of the test means nothing dies, so the counts are running
    // totals: 5, then 5 + 3 = 8, then 8 + 5 = 13 and 13 + 3 = 16.
    p.main.startLifetime = 10;
  });
  ps->Play();
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    engine.Step(0.3f);
    counts.push_back(ps->particleCount());
  }
  // 0.3: first burst; 0.6: second; 0.9: -; 1.2: next cycle's first; 1.5: its second.
  EXPECT_EQ(counts, (std::vector<int>{5, 8, 8, 13, 16}));
}

TEST_F(ParticleTest, PlayAndStopReachTheChildrenWhenAsked) {
  ParticleSystem* parent = NewEmitter([](ParticleSystem& p) { p.emission.rateOverTime = 50; }, "Parent");
  ParticleSystem* child = NewEmitter([](ParticleSystem& p) { p.emission.rateOverTime = 50; }, "Child",
                                     parent->transform());
  ParticleSystem* grandchild = NewEmitter([](ParticleSystem& p) { p.emission.rateOverTime = 50; }, "Grandchild",
                                          child->transform());
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // Without an argument Play includes the children, and it reaches them even though the parent is
  // already playing.
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  Frames(10, 0.02f);
  // With false the stop and the clear stay with the parent, so the two below keep both their state
  // and their particles.
  parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_GT(grandchild->particleCount(), 0);
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(grandchild->isPlaying());
  EXPECT_EQ(grandchild->particleCount(), 0);
  // Clear with children.
  parent->Play();
  Frames(10, 0.02f);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  // Clear removes particles all the way down but leaves the play state alone.
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleTest, GravityModifierAndSimulationSpeed) {
  struct Case {
    float modifier, speed, seconds;
  } cases[] = {{0.5f, 1, 1}, {1, 1, 0.5f}, {0.1f, 2, 1}, {0, 1, 1}};
  for (const Case& c : cases) {
    ParticleSystem* ps = NewEmitter([&](ParticleSystem& p) {
      p.emission.rateOverTime = 0;
      p.main.gravityModifier = c.modifier;
      p.main.simulationSpeed = c.speed;
      p.main.startLifetime = 100;
    });
    ps->Emit(1);
    // Rounding is needed because the division can land just under a whole number, and a plain cast
    // would then lose a frame.
    Frames(static_cast<int>(std::lround(c.seconds / 0.02f)), 0.02f);
    Particle p = ParticlesOf(ps).at(0);
    float t = c.seconds * c.speed;
    float g = 9.81f * c.modifier;
    EXPECT_NEAR(p.velocity.y, -g * t, 1e-3) << c.modifier << " x" << c.speed;
    // The tolerance asks for the exact parabola. Moving by the velocity at the end of each step
    // would miss by g * t * 0.02 / 2, about 0.049 in the first case.
    EXPECT_NEAR(p.position.y, -0.5f * g * t * t, 1e-3) << c.modifier << " x" << c.speed;
    EXPECT_NEAR(p.remainingLifetime, 100 - t, 1e-3);
    Destroy(ps->gameObject());
    engine.Step(0);
  }
}

TEST_F(ParticleTest, PauseHoldsEverythingAndPlayResumes) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 10;
    p.main.startSpeed = 1;
  });
  ps->Play();
  Frames(10, 0.05f);
  auto before = ParticlesOf(ps);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  Frames(10, 0.05f);
  auto held = ParticlesOf(ps);
  ASSERT_EQ(held.size(), before.size());
  // Positions are compared exactly, as a paused particle must not move at all.
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].position, before[i].position);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // The clock goes on from the 0.5 s played before the pause; neither the ten paused frames nor
  // the second Play changes it.
  EXPECT_NEAR(ps->time(), 0.5f, 1e-5);
}

TEST_F(ParticleTest, GetAndSetParticlesRoundTrip) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.maxParticles = 5;
  });
  ps->Emit(3);
  auto particles = ParticlesOf(ps);
  ASSERT_EQ(particles.size(), 3u);
  for (size_t i = 0; i < particles.size(); ++i) {
    // Each particle gets its own values, so a swap of order or a mixed-up field would show in the
    // comparison below.
    particles[i].position = {float(i), 2, 0};
    particles[i].velocity = {0, float(i), 0};
    particles[i].startColor = Color(0.1f * i, 0.2f, 0.3f, 1);
    particles[i].startSize = 0.5f + i;
    particles[i].rotation = 30.0f * i;
  }
  ps->SetParticles(particles);
  auto back = ParticlesOf(ps);
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].position, particles[i].position);
    EXPECT_EQ(back[i].velocity, particles[i].velocity);
    EXPECT_EQ(back[i].startColor, particles[i].startColor);
    EXPECT_FLOAT_EQ(back[i].startSize, particles[i].startSize);
    EXPECT_FLOAT_EQ(back[i].rotation, particles[i].rotation);
    EXPECT_FLOAT_EQ(back[i].remainingLifetime, particles[i].remainingLifetime);
  }
  // The written particles move on from there.
  engine.Step(0.5f);
  back = ParticlesOf(ps);
  // Particle 2 was written at height 2 with an upward speed of 2, so half a second takes it to 3.
  EXPECT_NEAR(back[2].position.y, 2 + 2 * 0.5f, 1e-5);

  // Only `size` of them; never more than the pool; none without life left.
  ps->SetParticles(particles, 2);
  EXPECT_EQ(ps->particleCount(), 2);
  // Nine default particles against a pool of five: the surplus is dropped.
  std::vector<Particle> many(9);
  ps->SetParticles(many);
  EXPECT_EQ(ps->particleCount(), 5);
  many[0].remainingLifetime = 0;
  many[1].remainingLifetime = -1;
  // Of the first three, one has no life left and one has less than none, so only the third is
  // kept.
  ps->SetParticles(many, 3);
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, ShorterStartLifetimeShortensWhatRemains) {
  // How a rainbow is cut short: every live particle gets 0.5 s of life in all.
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startLifetime = 5;
  });
  ps->Emit(10);
  engine.Step(0.1f);
  auto particles = ParticlesOf(ps);
  // Only the start lifetime is changed here. The remaining 4.9 s are cut to 0.5 when the particles
  // are written back, because what remains can't exceed the start lifetime.
  for (auto& p : particles) p.startLifetime = 0.5f;
  ps->SetParticles(particles);
  for (auto& p : ParticlesOf(ps)) EXPECT_FLOAT_EQ(p.remainingLifetime, 0.5f);
  // Five steps of 0.1 s use up exactly the shortened life.
  Frames(5, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, StartColourIsOneColourOrPickedFromAList) {
  const std::vector<Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
  ParticleSystem* ps = NewEmitter([&](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startColor = palette;
  });
  ps->Emit(300);
  std::map<int, int> seen;
  for (auto& p : ParticlesOf(ps)) {
    // The exact match shows that a list is picked from and its colours are not blended.
    auto it = std::find(palette.begin(), palette.end(), p.startColor);
    ASSERT_NE(it, palette.end());
    seen[static_cast<int>(it - palette.begin())]++;
  }
  ASSERT_EQ(seen.size(), 3u);
  // An even pick gives about 100 of the 300 to each colour, and 60 allows for chance.
  for (auto& [index, n] : seen) EXPECT_GT(n, 60) << index;

  ps->Clear();
  ps->main.startColor = Color(0.2f, 0.4f, 0.6f, 0.8f);
  ps->Emit(20);
  for (auto& p : ParticlesOf(ps)) EXPECT_EQ(p.startColor, Color(0.2f, 0.4f, 0.6f, 0.8f));
  // An empty list has nothing to pick from and falls back to white.
  EXPECT_EQ(ParticleStartColor(std::vector<Color>{}).Pick(), Color::white());
}

TEST_F(ParticleTest, StartValuesAreDrawnFromTheirRanges) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 0;
    p.main.startLifetime = {1, 2};
    p.main.startSize = {0.1f, 0.3f};
    p.main.startRotation = {-45, 45};
    p.main.startSpeed = {2, 3};
  });
  ps->Emit(200);
  float lo = 10, hi = 0;
  for (auto& p : ParticlesOf(ps)) {
    EXPECT_GE(p.startLifetime, 1);
    EXPECT_LE(p.startLifetime, 2);
    // A new particle starts with its whole drawn lifetime ahead of it, so the two must come from a
    // single draw.
    EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime);
    EXPECT_GE(p.startSize, 0.1f);
    EXPECT_LE(p.startSize, 0.3f);
    EXPECT_GE(p.rotation, -45);
    EXPECT_LE(p.rotation, 45);
    // Comparing the speed with itself clamped to 2..3 is a range check with a tolerance, needed
    // because the magnitude is worked out again from the velocity's components.
    EXPECT_NEAR(p.velocity.magnitude(), std::clamp(p.velocity.magnitude(), 2.0f, 3.0f), 1e-5);
    lo = std::min(lo, p.startLifetime);
    hi = std::max(hi, p.startLifetime);
  }
  // Among 200 draws some must come close to each end; values bunched in the middle would pass the
  // checks above but fail here.
  EXPECT_LT(lo, 1.1f);
  EXPECT_GT(hi, 1.9f);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
  auto run = [&] {
    // The seed is set before the emitter is made, because one that plays on awake may draw values
    // as soon as it exists.
    Random::InitState(99);
    ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
      p.shape.enabled = true;
      p.main.startSpeed = {1, 4};
      p.main.startColor = {Color::red(), Color::white()};
      p.main.playOnAwake = true;
    });
    Frames(20, 0.05f);
    auto out = ParticlesOf(ps);
    // The first emitter has to be gone before the second run, or it would go on drawing from the
    // same generator and shift the sequence.
    Destroy(ps->gameObject());
    engine.Step(0);
    return out;
  };
  auto a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].startColor, b[i].startColor);
  }
}

TEST_F(ParticleTest, DisablingClearsAndPlayOnAwakeRestartsOnEnable) {
  ParticleSystem* ps = NewEmitter([](ParticleSystem& p) {
    p.emission.rateOverTime = 20;
    p.main.playOnAwake = true;
  });
  EXPECT_TRUE(ps->isPlaying());
  Frames(10, 0.05f);
  ps->gameObject()->SetActive(false);
  // Disabling clears at once, with no step in between.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  Frames(5, 0.05f);
  ps->gameObject()->SetActive(true);
  // Nobody called Play: being enabled again is enough, and the clock starts over from 0.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0);

  ps->gameObject()->SetActive(false);
  // On an inactive object Play and Emit change nothing and only leave a warning that names the
  // emitter.
  ps->Play();
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParticleSystem.Play: \"Emitter\" is not active and enabled"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParticleSystem.Emit: \"Emitter\" is not active and enabled"));
}

TEST_F(ParticleTest, ACopyTakesTheSettingsButNotTheParticles) {
  GameObject* space = GameObject::Create("Space");
  ParticleSystem* ps = NewEmitter([&](ParticleSystem& p) {
    p.emission.rateOverTime = 33;
    p.main.gravityModifier = 0.25f;
    p.main.startColor = {Color::red(), Color::black()};
    p.main.simulationSpace = ParticleSystemSimulationSpace::Custom;
    p.main.customSimulationSpace = space->transform();
    p.sortingOrder = 7;
  });
  ps->Emit(10);
  GameObject* copy = Instantiate(ps->gameObject());
  auto* c = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(c, nullptr);
  // The original holds ten particles, so a count of 0 shows that the live state was left behind.
  EXPECT_EQ(c->particleCount(), 0);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FLOAT_EQ(c->emission.rateOverTime, 33);
  EXPECT_FLOAT_EQ(c->main.gravityModifier, 0.25f);
  EXPECT_EQ(c->main.startColor.colors.size(), 2u);
  // The copy refers to the same transform as the original, since that object was not part of what
  // was copied.
  EXPECT_EQ(c->main.customSimulationSpace.get(), space->transform());  // outside the copied tree
  EXPECT_EQ(c->sortingOrder, 7);
  // Emitting from the copy leaves the original's ten alone, so the two don't share a pool.
  c->Emit(4);
  EXPECT_EQ(c->particleCount(), 4);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, DestroyedEmitterLeavesTheSystem) {
  ParticleSystem* ps = NewEmitter();
  // The system's list gains the emitter without any explicit registration by the test.
  auto& system = engine.GetSystem<ParticleSystems>();
  EXPECT_EQ(system.emitters().size(), 1u);
  Destroy(ps->gameObject());
  // The list is checked after a step, which gives the engine a frame to carry out the destruction.
  // An entry left behind would point to an object that no longer exists.
  engine.Step(0.02f);
  EXPECT_TRUE(system.emitters().empty());
}
