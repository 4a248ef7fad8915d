/*
 * Checks when queued entries take over a track and how time is carried across the switch.
 * AddAnimation turns the requested delay into a Delay measured from the start of the entry before
 * it, taking that entry's end and the mix time into account when the request is zero or less.
 * Stepping moves the current entry's TrackTime, and once it reaches the next entry's Delay that
 * entry becomes current and receives the time left over. The tests use steps such as 0.25 and
 * 0.375, which floats hold exactly, so a switch falls on the expected step. Setting or clearing a
 * track drops its queue.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "tests/platform/skeleton/TestCharacter.h"

using Lines = std::vector<std::string>;

TEST(Queue, ADelayOfZeroStartsExactlyWhenTheOneShotBeforeEnds) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "wave", false);
  TrackEntry* idle = rig.state.AddAnimation(0, "idle", false, 0);
  ASSERT_NE(idle, nullptr);
  // The requested 0 is stored as the length of "wave", 1 s, since no mix is set.
  EXPECT_FLOAT_EQ(idle->Delay, 1);
  EXPECT_EQ(rig.state.GetCurrent(0)->Next(), idle);
  for (int i = 0; i < 3; ++i) rig.Step(0.25f);
  EXPECT_EQ(rig.CurrentName(0), "wave");
  EXPECT_EQ(notices.Take(), (Lines{"start wave"}));

  rig.Step(0.25f);  // track time 1.0: the queued entry takes over in this very update
  ASSERT_EQ(rig.state.GetCurrent(0), idle);
  EXPECT_FLOAT_EQ(idle->TrackTime, 0);
  // The delay is used up when the entry starts, so it reads 0 rather than the earlier 1.
  EXPECT_FLOAT_EQ(idle->Delay, 0);
  // Even without a mix the old entry stays linked until the following step.
  EXPECT_EQ(idle->MixingFrom()->Animation->Name, "wave");
  EXPECT_EQ(notices.Take(), (Lines{"complete wave", "interrupt wave", "start idle"}));
}

TEST(Queue, TheRestOfTheFrameCarriesIntoTheNextEntry) {
  TestRig rig;
  rig.state.SetAnimation(0, "wave", false);
  TrackEntry* idle = rig.state.AddAnimation(0, "idle", false, 0);
  rig.Step(0.375f);
  rig.Step(0.375f);
  rig.Step(0.375f);  // 1.125: one eighth of a second into "idle"
  ASSERT_EQ(rig.state.GetCurrent(0), idle);
  EXPECT_FLOAT_EQ(idle->TrackTime, 0.125f);
  EXPECT_FLOAT_EQ(idle->MixingFrom()->TrackTime, 1.125f);
  // The head rises to 20 over the first half second of "idle", so an eighth of a second in it
  // stands at 5.
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20 * 0.125f / 0.5f);
}

TEST(Queue, DelaysCountFromThePreviousEntry) {
  struct Case {
    const char* name;
    const char* previous;
    bool loop;
    float previousTime;  // the previous entry's track time when queueing
    float mix;
    float delay;
    float expected;
  };
  // For a delay of zero or less the expected value is the previous end, minus the mix, plus the
  // delay: 3 - 0.2 - 1 = 1.8 for "llegada", and 3 - 0.25 - 0.5 = 2.25 in the third loop. A
  // one-shot past its end counts from its current time, 1.5, and a result below 0, such as 1 - 5,
  // becomes 0. A positive delay is taken as it is, without subtracting the mix.
  const Case cases[] = {
      {"zero after a one-shot", "wave", false, 0.25f, 0, 0, 1},
      {"zero after a one-shot, less the mix", "wave", false, 0.25f, 0.25f, 0, 0.75f},
      {"minus one on three seconds with a mix of 0.2", "llegada", false, 0, 0.2f, -1, 1.8f},
      {"zero after a one-shot that has passed its end", "wave", false, 1.5f, 0, 0, 1.5f},
      {"zero after a loop: the end of the loop now playing", "idle", true, 0.25f, 0, 0, 1},
      {"zero in the third loop", "idle", true, 2.5f, 0, 0, 3},
      {"negative in the third loop with a mix", "idle", true, 2.5f, 0.25f, -0.5f, 2.25f},
      {"positive: seconds after the previous start", "wave", false, 0.25f, 0.25f, 0.5f, 0.5f},
      {"never before the previous start", "wave", false, 0, 0, -5, 0},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.mixes->SetMix(c.previous, "look20", c.mix);
    // Writes the track time directly, which puts the previous entry at any point without stepping
    // there.
    rig.state.SetAnimation(0, c.previous, c.loop)->TrackTime = c.previousTime;
    const TrackEntry* queued = rig.state.AddAnimation(0, "look20", false, c.delay);
    ASSERT_NE(queued, nullptr) << c.name;
    // Compared with a tolerance because 0.2 has no exact float value, so 1.8 comes out only
    // approximately.
    EXPECT_NEAR(queued->Delay, c.expected, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(queued->MixDuration, c.mix) << c.name;
  }
}

TEST(Queue, SplashArrivalHandsOverToIdleOneSecondEarlyLessTheMix) {
  TestRig rig;
  rig.mixes->SetMix("llegada", "idle", 0.2f);
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "llegada", false);
  TrackEntry* idle = rig.state.AddAnimation(0, "idle", false, -1);
  EXPECT_NEAR(idle->Delay, 1.8f, 1e-5f);
  // 1.75 is the last step short of the takeover at 1.8.
  for (int i = 0; i < 7; ++i) rig.Step(0.25f);  // 1.75
  EXPECT_EQ(rig.CurrentName(0), "llegada");
  rig.Step(0.25f);  // 2.0
  ASSERT_EQ(rig.state.GetCurrent(0), idle);
  // The step to 2.0 overshoots the takeover by 0.2, and that remainder goes into both the track
  // time and the mix time.
  EXPECT_NEAR(idle->TrackTime, 0.2f, 1e-5f);
  EXPECT_NEAR(idle->MixTime, 0.2f, 1e-5f);
  EXPECT_EQ(notices.Count("start idle"), 1);
  EXPECT_EQ(notices.Count("complete llegada"), 0);  // it never plays to its end
  // The carried 0.2 already filled the whole mix, so this next step drops "llegada", well before
  // its end at 3 s.
  rig.Step(0.25f);
  EXPECT_EQ(rig.state.GetCurrent(0)->MixingFrom(), nullptr);
  EXPECT_EQ(notices.Count("end llegada"), 1);
}

TEST(Queue, AfterALoopTheQueuedEntryWaitsForTheLoopToEnd) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "idle", true);
  rig.Step(0.25f);
  TrackEntry* wave = rig.state.AddAnimation(0, "wave", false, 0);
  EXPECT_FLOAT_EQ(wave->Delay, 1);
  rig.Step(0.25f);
  rig.Step(0.25f);
  EXPECT_EQ(rig.CurrentName(0), "idle");
  rig.Step(0.25f);
  EXPECT_EQ(rig.state.GetCurrent(0), wave);
  // The blink at 0.5 and the completion at 1.0 are still reported by the loop before the queued
  // entry interrupts it.
  EXPECT_EQ(notices.Take(),
            (Lines{"start idle", "event blink idle", "complete idle", "interrupt idle", "start wave"}));
}

TEST(Queue, OnAnEmptyTrackAddingIsSettingAfterTheDelay) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  // The entry becomes current and reports its start immediately; the delay only holds back its
  // time and its pose.
  TrackEntry* wave = rig.state.AddAnimation(1, "wave", false, 0.5f);
  ASSERT_EQ(rig.state.GetCurrent(1), wave);
  EXPECT_EQ(notices.Take(), (Lines{"start wave"}));
  rig.state.Apply(rig.skeleton);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10);  // waiting: not applied
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(wave->Delay, 0.25f);
  EXPECT_FLOAT_EQ(wave->TrackTime, 0);
  // The first 0.25 of this step uses up the remaining delay and the other 0.25 plays, turning the
  // arm a quarter of 90.
  rig.Step(0.5f);
  EXPECT_FLOAT_EQ(wave->Delay, 0);
  EXPECT_FLOAT_EQ(wave->TrackTime, 0.25f);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10 + 22.5f);

  // A delay of zero or less on an empty track starts at once.
  TrackEntry* idle = rig.state.AddAnimation(2, "idle", true, -1);
  EXPECT_FLOAT_EQ(idle->Delay, 0);
  EXPECT_EQ(idle->MixingFrom(), nullptr);
}

TEST(Queue, SettingReplacesTheCurrentEntryAndDropsTheQueue) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "idle", true);
  rig.Step(0.25f);
  rig.state.AddAnimation(0, "wave", false, 0);
  rig.state.AddAnimation(0, "look20", false, 0);
  TrackEntry* look = rig.state.SetAnimation(0, "look40", true);
  EXPECT_EQ(look->Next(), nullptr);
  // The mix comes from the entry that was showing, not from one of the dropped queue entries.
  EXPECT_EQ(look->MixingFrom()->Animation->Name, "idle");
  // Three seconds are long enough for both dropped entries to have started, had they stayed
  // queued.
  for (int i = 0; i < 12; ++i) rig.Step(0.25f);
  EXPECT_EQ(rig.CurrentName(0), "look40");
  EXPECT_EQ(notices.Count("start wave"), 0);
  EXPECT_EQ(notices.Count("start look20"), 0);
  EXPECT_EQ(notices.Count("interrupt idle"), 1);
  EXPECT_EQ(notices.Count("end idle"), 1);
}

TEST(Queue, OneLongStepRunsThroughSeveralQueuedEntries) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "wave", false);
  rig.state.AddAnimation(0, "ticks", false, 0);
  TrackEntry* look = rig.state.AddAnimation(0, "look20", true, 0);
  // The step is spent in order: 1 s on "wave", 1 s on "ticks" and the last 0.25 on "look20".
  rig.Step(2.25f);
  ASSERT_EQ(rig.state.GetCurrent(0), look);
  EXPECT_FLOAT_EQ(look->TrackTime, 0.25f);
  EXPECT_EQ(notices.Take(), (Lines{"start wave", "complete wave", "interrupt wave", "start ticks", "event first ticks",
                                   "event middle ticks", "event last ticks", "complete ticks", "interrupt ticks",
                                   "start look20"}));
  // The ends of both passed entries wait for this step, which also takes down the chain they were
  // linked in.
  rig.Step(0.25f);
  EXPECT_EQ(look->MixingFrom(), nullptr);
  EXPECT_EQ(notices.Take(), (Lines{"end wave", "end ticks"}));
}

TEST(Queue, AnEntryCanStartPartWayIntoItsAnimation) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  TrackEntry* wave = rig.state.SetAnimation(0, "wave", false);
  // Moving the track time before the first apply starts the animation there: a quarter of the way,
  // 22.5 of the 90 degrees.
  wave->TrackTime = 0.25f * wave->Animation->Duration;
  rig.state.Apply(rig.skeleton);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10 + 22.5f);

  TrackEntry* ticks = rig.state.SetAnimation(1, "ticks", false);
  ticks->TrackTime = 0.75f * ticks->Animation->Duration;
  notices.Take();
  // From 0.75 to 1.0 only the last event is passed; those at 0 and 0.5 lie before the starting
  // point and are not made up for.
  rig.Step(0.25f);
  EXPECT_EQ(notices.Take(), (Lines{"event last ticks", "complete ticks"}));
  EXPECT_TRUE(ticks->IsComplete());
}

TEST(Queue, AnimationWindowAndTimeScalesShapeTheTrackTime) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  TrackEntry* idle = rig.state.SetAnimation(0, "idle", true);
  // The window now runs from 0.5 to 1, so a loop lasts half a second and a track time of 0.25
  // shows the animation at 0.75.
  idle->AnimationStart = 0.5f;  // loop only the way back down
  idle->TrackTime = 0.25f;
  EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.75f);
  rig.state.Apply(rig.skeleton);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 10);
  rig.Step(0.5f);  // 0.75: one half-second loop done
  EXPECT_EQ(notices.Count("complete idle"), 1);
  // At track time 0.75 the second half-second loop is playing, and it ends at 1.
  EXPECT_FLOAT_EQ(idle->TrackComplete(), 1);

  idle->TimeScale = 2;
  rig.Step(0.25f);
  // The entry's scale doubles the step: 0.75 + 0.25 * 2.
  EXPECT_FLOAT_EQ(idle->TrackTime, 1.25f);
  rig.state.TimeScale = 0.5f;
  rig.Step(0.25f);
  // The state's scale multiplies with the entry's: 0.25 * 0.5 * 2 adds 0.25.
  EXPECT_FLOAT_EQ(idle->TrackTime, 1.5f);
}

TEST(Queue, MissingAnimationsAreLoggedAndLeaveTheTrackUnchanged) {
  TestRig rig;
  TrackEntry* idle = rig.state.SetAnimation(0, "idle", true);
  rig.Step(0.25f);
  LogCapture log;
  EXPECT_EQ(rig.state.SetAnimation(0, "dance9", true), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation not found: dance9"));
  EXPECT_EQ(rig.state.AddAnimation(0, "dance8", false, 0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation not found: dance8"));
  // The cast selects the overload that takes an animation pointer rather than a name.
  EXPECT_EQ(rig.state.SetAnimation(0, static_cast<const Animation*>(nullptr), false), nullptr);
  ASSERT_EQ(rig.state.GetCurrent(0), idle);
  EXPECT_EQ(idle->Next(), nullptr);
  EXPECT_EQ(idle->MixingFrom(), nullptr);
  EXPECT_FLOAT_EQ(idle->TrackTime, 0.25f);

  EXPECT_EQ(rig.state.SetAnimation(-1, "idle", true), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid animation track: -1"));
  // Tracks run from 0 to kMaxTracks - 1, so the limit itself, 100, is already refused.
  EXPECT_EQ(rig.state.AddEmptyAnimation(AnimationState::kMaxTracks, 0.1f, 0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid animation track: 100"));
  EXPECT_EQ(rig.state.GetCurrent(5), nullptr);
  // The refused calls and the lookup of track 5 have created no tracks.
  EXPECT_EQ(rig.state.TrackCount(), 1);
}

TEST(Queue, ClearingATrackEndsItAndLeavesThePose) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "look40", true);
  rig.state.SetAnimation(1, "mud", true);
  rig.Step(0.25f);
  // Queued behind "mud" only to show that clearing drops it before it can start.
  rig.state.AddAnimation(1, "wave", false, 0);
  rig.state.ClearTrack(1);
  EXPECT_EQ(rig.state.GetCurrent(1), nullptr);
  EXPECT_EQ(notices.Count("end mud"), 1);
  EXPECT_EQ(notices.Count("start wave"), 0);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.MudAlpha(), 1);  // nothing poses it any more; it keeps its last value
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 40);

  rig.state.ClearTracks();
  EXPECT_EQ(rig.state.GetCurrent(0), nullptr);
  EXPECT_EQ(notices.Count("end look40"), 1);
  rig.state.ClearTrack(7);  // nothing there: nothing happens
}

TEST(Queue, TrackEntriesReportTheirProgress) {
  TestRig rig;
  TrackEntry* wave = rig.state.SetAnimation(0, "wave", false);
  EXPECT_FALSE(wave->IsComplete());
  // Before the end of a one-shot this is the time at which it will complete; once past the end it
  // is the track time itself, 1.5 below.
  EXPECT_FLOAT_EQ(wave->TrackComplete(), 1);
  EXPECT_FLOAT_EQ(wave->AnimationEnd, 1);
  rig.Step(1.5f);
  EXPECT_TRUE(wave->IsComplete());
  EXPECT_FLOAT_EQ(wave->AnimationTime(), 1);  // a one-shot holds its last pose
  EXPECT_FLOAT_EQ(wave->TrackComplete(), 1.5f);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 100);
  TrackEntry* idle = rig.state.SetAnimation(1, "idle", true);
  idle->TrackTime = 2.25f;
  // 2.25 lies 0.25 into the third one-second loop, which ends at 3.
  EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.25f);
  EXPECT_FLOAT_EQ(idle->TrackComplete(), 3);
}
