/*
 * Steps an animation state through time and checks which notices reach its listeners, how often
 * and in what order. A NoticeRecorder turns the notices into lines of kind and animation name, and
 * Take hands over the lines gathered so far and empties the list, so successive checks see only
 * what is new. Later tests call back into the state from inside a listener, to set, clear or
 * remove while a notice is being delivered. In those tests the recorder is added before the acting
 * listener, so it hears a notice before that listener reacts to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/Log.h"
#include "tests/platform/skeleton/TestCharacter.h"

using Lines = std::vector<std::string>;

TEST(Listeners, AnEventFiresOnceEachTimeItsTimeIsPassed) {
  // "blink" is at 0.5 s of the 1 s "idle": three passes in three seconds, whatever the step.
  for (const float step : {0.1f, 0.25f, 0.5f, 0.75f, 1.5f, 3.0f}) {
    TestRig rig;
    NoticeRecorder notices(rig.state);
    rig.state.SetAnimation(0, "idle", true);
    // Rounded, not truncated: 3 / 0.1f need not come out as exactly 30, and a lost step would
    // leave the run short of 3 s.
    const int steps = static_cast<int>(std::lround(3.0f / step));
    for (int i = 0; i < steps; ++i) rig.Step(step);
    rig.Step(0.05f);  // safely past 3 s whatever the rounding of the sum
    EXPECT_EQ(notices.Count("event blink idle"), 3) << "step " << step;
    EXPECT_EQ(notices.Count("complete idle"), 3) << "step " << step;
  }
}

TEST(Listeners, EventsAtTheLoopEndsFireAtEveryBoundary) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "ticks", true);
  rig.Step(0.25f);
  EXPECT_EQ(notices.Take(), (Lines{"start ticks", "event first ticks"}));
  rig.Step(0.75f);  // to 1.0
  // The boundary at 1.0 belongs to both loops: the old one reports its last event and its
  // completion before the new one reports its first event.
  EXPECT_EQ(notices.Take(), (Lines{"event middle ticks", "event last ticks", "complete ticks", "event first ticks"}));
  rig.Step(2.5f);  // to 3.5: two more loops and a half in one step, in time order
  EXPECT_EQ(notices.Take(), (Lines{"event middle ticks", "event last ticks", "complete ticks", "event first ticks",
                                   "event middle ticks", "event last ticks", "complete ticks", "event first ticks",
                                   "event middle ticks"}));
}

TEST(Listeners, AStepOfZeroPassesNothing) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "ticks", false);
  // Drops the "start ticks" line so that the next check sees events only.
  notices.Take();
  rig.Step(0);  // the start itself is passed once
  EXPECT_EQ(notices.Take(), (Lines{"event first ticks"}));
  rig.Step(0);
  // Negative and NaN steps count as zero: the track time stays at 0 and nothing is reported.
  rig.Step(-1);
  rig.Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(notices.lines.empty());
  EXPECT_FLOAT_EQ(rig.state.GetCurrent(0)->TrackTime, 0);
  rig.Step(0.5f);
  // The track already stands on the event at 0.5, so a zero step must not report it a second time.
  rig.Step(0);
  EXPECT_EQ(notices.Take(), (Lines{"event middle ticks"}));
}

TEST(Listeners, AOneShotCompletesOnceAndThenReportsNothing) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "ticks", false);
  // Three seconds in all, three times the length of "ticks", so a repeat at 2 s or 3 s would show
  // up.
  for (int i = 0; i < 12; ++i) rig.Step(0.25f);
  EXPECT_EQ(notices.Take(), (Lines{"start ticks", "event first ticks", "event middle ticks", "event last ticks",
                                   "complete ticks"}));
}

TEST(Listeners, EventsCarryTheirPayload) {
  TestRig rig;
  std::vector<AnimationEvent> received;
  rig.state.AddListener({.Event = [&](TrackEntry&, const AnimationEvent& event) { received.push_back(event); }});
  rig.state.SetAnimation(0, "ticks", false);
  rig.Step(0.5f);
  // The step covers the events at 0 and 0.5. The assert stops the test before received[1] is read
  // from a shorter list.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].Name, "middle");
  EXPECT_FLOAT_EQ(received[1].Time, 0.5f);
  EXPECT_EQ(received[1].Int, 7);
  EXPECT_FLOAT_EQ(received[1].Float, 1.5f);
  EXPECT_EQ(received[1].String, "half");
}

TEST(Listeners, SettingAnAnimationFromACompleteListener) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.AddListener({.Complete = [&](TrackEntry& entry) {
    if (entry.Animation->Name == "wave") rig.state.SetAnimation(0, "look20", true);
  }});
  rig.state.SetAnimation(0, "wave", false);
  // The fourth step reaches 1.0, the end of "wave", and the listener switches the animation within
  // that step.
  for (int i = 0; i < 4; ++i) rig.Step(0.25f);
  EXPECT_EQ(rig.CurrentName(0), "look20");
  EXPECT_EQ(notices.Take(), (Lines{"start wave", "complete wave", "interrupt wave", "start look20"}));
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10);
  // Even without a mix the replaced entry ends one step after the switch, not together with its
  // interrupt.
  EXPECT_EQ(notices.Take(), (Lines{"end wave"}));
}

TEST(Listeners, AnEntryListenerCanReplaceItsOwnEntry) {
  TestRig rig;
  TrackEntry* wave = rig.state.SetAnimation(0, "wave", false);
  int calls = 0;
  wave->Listener.Complete = [&](TrackEntry&) {
    ++calls;
    rig.state.SetAnimation(0, "idle", true);
    rig.state.AddAnimation(0, "look40", false, 0);
  };
  // One step runs past the end at 1 s. The callback replaces the entry it is being called for, and
  // must neither run twice nor lose what it queued.
  rig.Step(1.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rig.CurrentName(0), "idle");
  EXPECT_EQ(rig.state.GetCurrent(0)->Next()->Animation->Name, "look40");
}

TEST(Listeners, ClearingATrackFromAnEventListener) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.AddListener({.Event = [&](TrackEntry& entry, const AnimationEvent& event) {
    if (event.Name == "middle") rig.state.ClearTrack(entry.TrackIndex);
  }});
  rig.state.SetAnimation(0, "ticks", true);
  rig.state.AddAnimation(0, "wave", false, 0);
  // Clearing at 0.5 also drops the queued "wave", so the remaining steps, well past 1 s, report
  // nothing more.
  for (int i = 0; i < 8; ++i) rig.Step(0.25f);
  EXPECT_EQ(rig.state.GetCurrent(0), nullptr);
  EXPECT_EQ(notices.Take(), (Lines{"start ticks", "event first ticks", "event middle ticks", "end ticks"}));
}

TEST(Listeners, EntriesEndedDuringDeliveryAreNotReusedWhileBeingReported) {
  TestRig rig;
  std::vector<const TrackEntry*> ended, started;
  rig.state.AddListener({
      .Start = [&](TrackEntry& entry) { started.push_back(&entry); },
      .End = [&](TrackEntry& entry) {
        ended.push_back(&entry);
        // Sets a new animation while the ended entry is still being reported. The name check
        // limits this to "look20", so the end of the replacement does not set it again.
        if (entry.Animation->Name == "look20") rig.state.SetAnimation(0, "look40", true);
      },
  });
  rig.state.SetAnimation(0, "look20", true);
  rig.Step(0.25f);
  rig.state.ClearTrack(0);
  ASSERT_EQ(ended.size(), 1u);
  ASSERT_EQ(started.size(), 2u);
  // Different addresses show that the new entry did not take over the storage of the one still
  // being reported.
  EXPECT_NE(started[1], ended[0]);
  EXPECT_EQ(rig.CurrentName(0), "look40");
}

TEST(Listeners, EntryListenersHearFirstAndListenersMayBeRemovedMidDelivery) {
  TestRig rig;
  Lines heard;
  int selfRemoving = 0;
  // Captured by reference, because the id exists only once AddListener has returned; by the first
  // start notice the variable holds it.
  selfRemoving = rig.state.AddListener({.Start = [&](TrackEntry&) {
    heard.push_back("self-removing");
    rig.state.RemoveListener(selfRemoving);
  }});
  const int keeper = rig.state.AddListener({
      .Start = [&](TrackEntry& entry) { heard.push_back("state start " + entry.Animation->Name); },
      .End = [&](TrackEntry& entry) { heard.push_back("state end " + entry.Animation->Name); },
  });
  // On an empty track the entry becomes current and reports its start at once, though its delay of
  // 2 s still holds it back.
  TrackEntry* entry = rig.state.AddAnimation(0, "idle", true, 2);
  entry->Listener.End = [&](TrackEntry&) { heard.push_back("entry end"); };
  rig.state.SetAnimation(0, "wave", false);  // "idle" was never shown: it ends at once
  EXPECT_EQ(heard, (Lines{"self-removing", "state start idle", "entry end", "state end idle", "state start wave"}));
  rig.state.RemoveListener(keeper);
  rig.state.SetAnimation(0, "idle", false);
  // Both state listeners are gone by now, so the new start adds no line to the five.
  EXPECT_EQ(heard.size(), 5u);
}

TEST(Listeners, AReplacedEntryFallsSilentButOneGivingWayToItsQueueDoesNot) {
  {
    TestRig rig;
    rig.mixes->DefaultMix = 0.5f;
    NoticeRecorder notices(rig.state);
    rig.state.SetAnimation(0, "ticks", false);
    rig.Step(0.25f);
    rig.state.SetAnimation(0, "look20", false);
    rig.Step(0.5f);
    rig.Step(0.5f);
    // The replaced "ticks" fades for 0.5 s, during which its time would pass the event at 0.5, yet
    // it reports only its end.
    EXPECT_EQ(notices.Count("event middle ticks"), 0);
    EXPECT_EQ(notices.Count("complete ticks"), 0);
    EXPECT_EQ(notices.Count("end ticks"), 1);
  }
  {
    TestRig rig;
    rig.mixes->DefaultMix = 0.5f;
    NoticeRecorder notices(rig.state);
    rig.state.SetAnimation(0, "ticks", false);
    rig.state.AddAnimation(0, "look20", false, 0);  // takes over at 0.5 and mixes for 0.5
    for (int i = 0; i < 5; ++i) rig.Step(0.25f);
    // Here "ticks" gives way to its own queue at 0.5 and goes on reporting while it fades: its
    // last event and completion come at 1.0, its end one step later at 1.25.
    EXPECT_EQ(notices.Take(), (Lines{"start ticks", "event first ticks", "event middle ticks", "interrupt ticks",
                                     "start look20", "event last ticks", "complete ticks", "end ticks"}));
  }
}

TEST(Listeners, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.AddListener({.Start = [](TrackEntry&) { throw std::runtime_error("boom"); }});
  LogCapture log;
  rig.state.SetAnimation(0, "idle", true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in an animation listener: boom"));
  EXPECT_EQ(notices.Take(), (Lines{"start idle"}));
  // The throwing listener is still registered, so this start throws as well.
  rig.state.SetAnimation(0, "wave", true);  // the state still delivers afterwards
  EXPECT_EQ(notices.Count("start wave"), 1);
}
