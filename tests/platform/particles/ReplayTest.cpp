// Playing a one-shot emitter again while its last burst is still in the air starts a new cycle;
// the particles already out fly on.
#include <gtest/gtest.h>

#include "platform/particles/ParticleTestSupport.h"

namespace {
class ReplayTest : public ParticleTest {
 protected:
  // A 0.5 s one-shot cycle with a burst of 20 at its start, each particle living 2 s.
  ParticleSystem* Popper() {
    return NewEmitter([](ParticleSystem& p) {
      p.main.duration = 0.5f;
      p.main.loop = false;
      p.main.startLifetime = 2;
      p.emission.rateOverTime = 0;
      p.emission.bursts = {ParticleBurst{0, 20}};
    }, "Popper");
  }
};
}  // namespace

TEST_F(ReplayTest, PlayingAgainAfterTheCycleEndedAddsABurstToTheOneInTheAir) {
  struct Row {
    int framesBeforeReplay;  // of 0.05 s
    int expected;
  };
  // 0.6 s and 1.5 s: the first burst still flies; 0.2 s: the first cycle still runs, so Play is
  // ignored; 2.5 s: the first burst has died and the emitter stopped.
  const Row rows[] = {{12, 40}, {30, 40}, {4, 20}, {50, 20}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.framesBeforeReplay);
    ParticleSystem* ps = Popper();
    ps->Play();
    Frames(row.framesBeforeReplay, 0.05f);
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    Frames(1, 0.05f);
    EXPECT_EQ(ps->particleCount(), row.expected);
    EXPECT_TRUE(ps->isPlaying());
    Destroy(ps->gameObject());
    Frames(1);
  }
}

TEST_F(ReplayTest, AReplayedOneShotStopsOnceItsLastParticleDies) {
  ParticleSystem* ps = Popper();
  ps->Play();
  Frames(12, 0.05f);  // 0.6 s
  ps->Play();
  Frames(1, 0.05f);   // the second burst at 0.6 s lives until 2.6 s
  Frames(38, 0.05f);  // 2.55 s: the first burst died at 2.0 s
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Frames(2, 0.05f);  // 2.65 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}
