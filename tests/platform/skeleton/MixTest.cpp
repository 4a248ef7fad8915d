/*
 * Checks how a track passes from one entry to the next over a mix, and how higher tracks blend
 * over lower ones. A test sets mix times on the rig, switches animations, steps, and reads the
 * resulting pose from the skeleton. The new entry keeps the old one linked through MixingFrom, and
 * the old one's weight falls as the mix advances. The link outlasts the moment the mix is full:
 * the old entry is dropped, and its end reported, on the following step. Most switches here come
 * after a step because an entry that was never shown is not mixed from.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "tests/platform/skeleton/TestCharacter.h"

using Lines = std::vector<std::string>;

TEST(Mix, CrossFadingTwoPosesPassesStraightBetweenThem) {
  TestRig rig;
  rig.mixes->SetMix("look20", "look40", 1);
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "look20", true);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
  TrackEntry* look40 = rig.state.SetAnimation(0, "look40", true);
  EXPECT_FLOAT_EQ(look40->MixDuration, 1);
  rig.Step(0.5f);
  EXPECT_FLOAT_EQ(look40->MixRatio(), 0.5f);
  // Half way from 20 to 40 is 30. Fading the old pose down to 10 first and then blending half way
  // to 40 would give 25.
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 30);  // no dip towards the setup pose on the way
  rig.Step(0.5f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 40);
  EXPECT_NE(look40->MixingFrom(), nullptr);
  EXPECT_EQ(notices.Count("end look20"), 0);
  rig.Step(0.25f);
  EXPECT_EQ(look40->MixingFrom(), nullptr);
  EXPECT_EQ(notices.Count("end look20"), 1);
}

TEST(Mix, WhatOnlyTheOldEntryKeyedFadesBackToTheSetupPose) {
  TestRig rig;
  rig.mixes->SetMix("wave", "look20", 1);
  rig.state.SetAnimation(0, "wave", false);
  rig.Step(1);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 100);
  rig.state.SetAnimation(0, "look20", false);
  rig.Step(0.25f);
  // "wave" turns the arm 90 past its setup 10. A quarter into the mix 0.75 of that is left, 77.5
  // in all, while the head has gained a quarter of its 20.
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10 + 90 * 0.75f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20 * 0.25f);
  rig.Step(0.75f);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
}

TEST(Mix, WithoutAMixTheOldPoseIsGoneAtOnce) {
  TestRig rig;
  rig.state.SetAnimation(0, "wave", false);
  rig.Step(1);
  rig.state.SetAnimation(0, "look20", false);
  // The mix time is zero by default, so the first step after the switch already shows nothing of
  // "wave".
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.ArmRotation(), 10);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
}

TEST(Mix, AnEmptyAnimationMixesATrackOutAndThenTheTrackIsEmpty) {
  TestRig rig;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "idle", true);
  rig.state.SetAnimation(1, "mud", true);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.MudAlpha(), 1);
  EXPECT_EQ(rig.skeleton.FindSlot("mud")->Attachment()->Name, "mud");

  // The empty animation has no keys of its own, so as its mix advances the old entry's values fall
  // back to the setup pose.
  TrackEntry* empty = rig.state.SetEmptyAnimation(1, 0.5f);
  EXPECT_EQ(rig.CurrentName(1), "<empty>");
  EXPECT_FLOAT_EQ(empty->MixDuration, 0.5f);
  // The alpha goes down evenly from the animation's 1 to the setup 0.2 over the mix.
  for (const float expected : {0.8f, 0.6f, 0.4f}) {
    // Each step is a quarter of the 0.5 s mix and takes off a quarter of the 0.8 between 1 and
    // 0.2.
    rig.Step(0.125f);
    EXPECT_NEAR(rig.MudAlpha(), expected, 1e-5f);
    EXPECT_EQ(rig.skeleton.FindSlot("mud")->Attachment()->Name, "mud");  // shown while it fades
    EXPECT_EQ(rig.CurrentName(1), "<empty>");
  }
  rig.Step(0.125f);
  EXPECT_NEAR(rig.MudAlpha(), 0.2f, 1e-6f);
  // With the mix full the old entry weighs 0, and the slot returns to its setup attachment, which
  // is none.
  EXPECT_EQ(rig.skeleton.FindSlot("mud")->Attachment(), nullptr);
  // One step after the mix is full both "mud" and the empty entry end, leaving the track without a
  // current entry.
  rig.Step(0.125f);
  EXPECT_EQ(rig.state.GetCurrent(1), nullptr);
  EXPECT_EQ(notices.Count("end mud"), 1);
  EXPECT_EQ(notices.Count("end <empty>"), 1);
  EXPECT_EQ(rig.CurrentName(0), "idle");  // the track below plays on
  rig.Step(0.125f);
  EXPECT_NEAR(rig.MudAlpha(), 0.2f, 1e-6f);
}

TEST(Mix, AQueuedEmptyAnimationFadesOutTheEndOfAOneShot) {
  TestRig rig;
  rig.state.SetAnimation(1, "mud", false);
  TrackEntry* empty = rig.state.AddEmptyAnimation(1, 0.5f, 0);
  EXPECT_FLOAT_EQ(empty->Delay, 0.5f);  // its 1 s end, less the mix
  rig.Step(0.25f);
  rig.Step(0.25f);
  EXPECT_EQ(rig.state.GetCurrent(1), empty);
  // The empty entry takes over exactly at 0.5 with no mix time behind it, so the alpha has not
  // begun to fall.
  EXPECT_NEAR(rig.MudAlpha(), 1, 1e-6f);
  rig.Step(0.25f);
  EXPECT_NEAR(rig.MudAlpha(), 0.6f, 1e-6f);
  rig.Step(0.25f);
  EXPECT_NEAR(rig.MudAlpha(), 0.2f, 1e-6f);
  rig.Step(0.25f);
  EXPECT_EQ(rig.state.GetCurrent(1), nullptr);
}

TEST(Mix, HigherTracksPoseOverLowerOnes) {
  TestRig rig;
  rig.state.SetAnimation(0, "look20", true);
  TrackEntry* top = rig.state.SetAnimation(1, "look40", true);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 40);
  top->Alpha = 0.5f;
  rig.Step(0.25f);
  // Half way from the lower track's 20 to 40; blending from the setup 0 would give 20.
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 30);
  top->Alpha = 1;
  // Mixing the top track out returns to the lower track's pose, not to the setup pose.
  rig.state.SetEmptyAnimation(1, 0.5f);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 30);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
  rig.Step(0.25f);
  EXPECT_EQ(rig.state.GetCurrent(1), nullptr);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
}

TEST(Mix, AHigherTrackBlendsFromTheSetupPoseWhereNoLowerTrackPoses) {
  TestRig rig;
  rig.state.SetAnimation(0, "wave", true);
  TrackEntry* top = rig.state.SetAnimation(1, "look40", true);
  top->Alpha = 0.5f;
  rig.skeleton.FindBone("head")->Rotation = 300;  // a stale value must not leak into the blend
  // Repeated steps show that the blend does not feed on its own result: starting from the last
  // pose, the head would creep on from 20 to 30 and 35.
  for (int i = 0; i < 3; ++i) {
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);
  }
}

TEST(Mix, SettingDuringAMixKeepsThePoseContinuous) {
  TestRig rig;
  rig.mixes->DefaultMix = 0.5f;
  rig.state.SetAnimation(0, "look20", true);
  rig.Step(0.25f);
  rig.state.SetAnimation(0, "look40", true);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 30);
  TrackEntry* wave = rig.state.SetAnimation(0, "wave", true);
  // Applied without an update, so the new mix stands at 0 and the earlier blend must show
  // unchanged.
  rig.state.Apply(rig.skeleton);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 30);  // nothing jumps at the moment of the switch
  EXPECT_EQ(wave->MixingFrom()->MixingFrom()->Animation->Name, "look20");
  rig.Step(0.25f);
  // The inner mix runs on and reaches 40 while the outer one is half done, which gives 20. An
  // inner blend frozen at 30 would give 15.
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);  // the whole earlier blend fades with the new mix
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 0);
  rig.Step(0.25f);
  EXPECT_EQ(wave->MixingFrom(), nullptr);
}

TEST(Mix, AnEntryNeverShownIsReplacedOutright) {
  TestRig rig;
  rig.mixes->DefaultMix = 0.5f;
  NoticeRecorder notices(rig.state);
  rig.state.SetAnimation(0, "idle", true);
  rig.Step(0.25f);
  rig.state.SetAnimation(0, "look20", false);
  TrackEntry* look40 = rig.state.SetAnimation(0, "look40", false);
  // "look20" was set and replaced with no step between, so the mix starts from "idle", the last
  // entry shown. "look20" is interrupted and ended before "look40" starts.
  ASSERT_NE(look40->MixingFrom(), nullptr);
  EXPECT_EQ(look40->MixingFrom()->Animation->Name, "idle");
  EXPECT_EQ(notices.Take(), (Lines{"start idle", "interrupt idle", "start look20", "interrupt look20", "end look20",
                                   "start look40"}));
}

TEST(Mix, PairMixesOverrideTheDefault) {
  auto data = MakeTestCharacter();
  AnimationStateData mixes(data);
  const Animation* idle = data->FindAnimation("idle");
  const Animation* wave = data->FindAnimation("wave");
  mixes.DefaultMix = 0.2f;
  EXPECT_FLOAT_EQ(mixes.GetMix(idle, wave), 0.2f);
  EXPECT_TRUE(mixes.SetMix("idle", "wave", 0.4f));
  EXPECT_FLOAT_EQ(mixes.GetMix(idle, wave), 0.4f);
  EXPECT_FLOAT_EQ(mixes.GetMix(wave, idle), 0.2f);  // one way only
  // An explicit 0 is a mix time of its own and does not fall back to the default of 0.2.
  EXPECT_TRUE(mixes.SetMix("idle", "wave", 0));
  EXPECT_FLOAT_EQ(mixes.GetMix(idle, wave), 0);
  EXPECT_FLOAT_EQ(mixes.GetMix(nullptr, wave), 0.2f);

  LogCapture log;
  EXPECT_FALSE(mixes.SetMix("idle", "fly", 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation not found: fly"));
}

TEST(Mix, ResettingATrackClearsItAndRestoresTheSetupPose) {
  TestRig rig;
  rig.state.SetAnimation(0, "idle", true);
  rig.state.SetAnimation(1, "mud", true);
  rig.Step(0.25f);
  EXPECT_FLOAT_EQ(rig.MudAlpha(), 1);
  rig.state.ClearTrack(1);
  // Clearing the track stops the posing but leaves the last values on the skeleton, so the setup
  // pose has to be restored separately.
  rig.skeleton.SetToSetupPose();
  EXPECT_FLOAT_EQ(rig.MudAlpha(), 0.2f);
  EXPECT_EQ(rig.skeleton.FindSlot("mud")->Attachment(), nullptr);
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 0);
  rig.Step(0.25f);
  EXPECT_EQ(rig.CurrentName(0), "idle");
  EXPECT_FLOAT_EQ(rig.HeadRotation(), 20);  // track 0 poses again at 0.5 s
  EXPECT_FLOAT_EQ(rig.MudAlpha(), 0.2f);
}
