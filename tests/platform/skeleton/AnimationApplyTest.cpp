/*
 * Poses a skeleton directly through Animation::Apply, with no animation state in between, and
 * checks what lands on bones, slots and the draw order. Bone rotation and translation keys add to
 * the setup values, while slot colour keys replace them. BeginPose opens a pose pass: the first
 * blend after it starts from the setup pose and a later one from what the pass has written, so the
 * order of calls decides the result.
 */
#include <gtest/gtest.h>

#include "tests/platform/skeleton/TestCharacter.h"

TEST(AnimationApply, BoneKeysAreRelativeToTheSetupPose) {
  auto data = MakeTestCharacter();
  Animation& pose = data->AddAnimation("pose");
  pose.RotateKeys("arm", {{0, 0}, {1, 30}});
  pose.TranslateKeys("arm", {{0, {0, 0}}, {1, {1, -1}}});
  pose.ScaleKeys("arm", {{0, {2, 3}}});
  Skeleton skeleton(data);
  pose.Apply(skeleton, 0.5f);
  const Bone* arm = skeleton.FindBone("arm");
  // Half way between the keys the rotation is 15, added to the arm's setup 10. X adds 0.5 to a
  // setup of 0.5 in the same way.
  EXPECT_FLOAT_EQ(arm->Rotation, 10 + 15);
  EXPECT_FLOAT_EQ(arm->X, 0.5f + 0.5f);
  EXPECT_FLOAT_EQ(arm->Y, -0.5f);
  EXPECT_FLOAT_EQ(arm->ScaleX, 2);
  EXPECT_FLOAT_EQ(arm->ScaleY, 3);
}

TEST(AnimationApply, SlotColourAndAlphaKeysAreAbsolute) {
  auto data = MakeTestCharacter();
  Animation& tint = data->AddAnimation("tint");
  tint.ColorKeys("body", {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}});
  tint.AlphaKeys("mud", {{0, 0.5f}});
  Skeleton skeleton(data);
  tint.Apply(skeleton, 0.25f);
  const Color body = skeleton.FindSlot("body")->Color;
  // A quarter of the way from red to blue leaves 0.75 red and 0.25 blue, and alpha falls from 1 to
  // 0.75.
  EXPECT_FLOAT_EQ(body.r, 0.75f);
  EXPECT_FLOAT_EQ(body.b, 0.25f);
  EXPECT_FLOAT_EQ(body.a, 0.75f);
  EXPECT_FLOAT_EQ(skeleton.FindSlot("mud")->Color.a, 0.5f);
  EXPECT_FLOAT_EQ(skeleton.FindSlot("mud")->Color.r, 1);  // alpha keys leave the tint alone
}

TEST(AnimationApply, AWeightBlendsFromTheSetupPose) {
  auto data = MakeTestCharacter();
  Skeleton skeleton(data);
  skeleton.FindBone("head")->Rotation = 90;  // replaced: the blend starts from the setup value
  data->FindAnimation("look40")->Apply(skeleton, 0, 0.25f);
  // A quarter of the way from the setup 0 to 40 is 10; starting from the stale 90 would give 77.5.
  EXPECT_FLOAT_EQ(skeleton.FindBone("head")->Rotation, 10);
  // Within one pose pass a second animation blends from what the first one wrote.
  skeleton.BeginPose();
  data->FindAnimation("look20")->Apply(skeleton, 0, 1);
  data->FindAnimation("look40")->Apply(skeleton, 0, 0.5f);
  // Half way from the 20 already written to 40 is 30; a blend from the setup 0 would give 20.
  EXPECT_FLOAT_EQ(skeleton.FindBone("head")->Rotation, 30);
}

TEST(AnimationApply, RotationsBlendTheShortWayRound) {
  auto data = MakeTestCharacter();
  data->AddAnimation("left").RotateKeys("head", {{0, 170}});
  data->AddAnimation("right").RotateKeys("head", {{0, -170}});
  Skeleton skeleton(data);
  skeleton.BeginPose();
  data->FindAnimation("left")->Apply(skeleton, 0, 1);
  data->FindAnimation("right")->Apply(skeleton, 0, 0.5f);
  // From 170 the short way to -170 is 20 degrees, so half of it ends at 180. Plain averaging would
  // give 0.
  EXPECT_NEAR(Mathf::WrapAngle(skeleton.FindBone("head")->Rotation), 180, 1e-3);
}

TEST(AnimationApply, AttachmentsSwitchFromTheirFirstKeyOn) {
  auto data = MakeTestCharacter();
  Skeleton skeleton(data);
  const Animation* blink = data->FindAnimation("blink");
  Slot* eyes = skeleton.FindSlot("eyes");
  const auto shown = [eyes] { return eyes->Attachment() ? eyes->Attachment()->Name : "none"; };
  eyes->SetAttachment("");  // before the first key the timeline leaves the slot alone
  blink->Apply(skeleton, 0.1f);
  EXPECT_EQ(shown(), "none");
  blink->Apply(skeleton, 0.3f);
  EXPECT_EQ(shown(), "closed");
  blink->Apply(skeleton, 0.6f);
  EXPECT_EQ(shown(), "open");
  // At weight 0 an attachment is the one below: in a new pose pass, the setup attachment.
  eyes->SetAttachment("");
  skeleton.BeginPose();
  blink->Apply(skeleton, 0.3f, 0);
  EXPECT_EQ(shown(), "open");
  // Later in the same pass, what the pass wrote so far is below.
  eyes->SetAttachment("");
  blink->Apply(skeleton, 0.3f, 0);
  EXPECT_EQ(shown(), "none");
}

TEST(AnimationApply, DrawOrderKeysReorderTheSlots) {
  auto data = MakeTestCharacter();
  // Keys name the slots, but DrawOrder holds setup indices: body 0, head 1, mud 2, eyes 3. The
  // first key therefore reads back as 3, 1, 0, 2.
  data->AddAnimation("turn").DrawOrderKeys({{0.5f, {"eyes", "head", "body", "mud"}}, {1, {"head", "body", "mud", "eyes"}}});
  Skeleton skeleton(data);
  const Animation* turn = data->FindAnimation("turn");
  turn->Apply(skeleton, 0.2f);
  EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3}));
  turn->Apply(skeleton, 0.7f);
  EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{3, 1, 0, 2}));
  turn->Apply(skeleton, 1);
  EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{1, 0, 2, 3}));
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(AnimationApply, PropertiesNoTimelineKeysKeepTheirValues) {
  auto data = MakeTestCharacter();
  Skeleton skeleton(data);
  skeleton.FindBone("arm")->Rotation = 77;
  skeleton.FindSlot("body")->Color.a = 0.4f;
  data->FindAnimation("idle")->Apply(skeleton, 0.5f);
  EXPECT_FLOAT_EQ(skeleton.FindBone("head")->Rotation, 20);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->Rotation, 77);
  EXPECT_FLOAT_EQ(skeleton.FindSlot("body")->Color.a, 0.4f);
}
