/*
 * Checks the pose a Skeleton lays over its SkeletonData: local bone values, slot colours and
 * attachments, and the draw order. Tests change these through pointers from FindBone and FindSlot,
 * then call UpdateWorldTransform before reading world positions, since those are not refreshed by
 * writing a local value. CollectDrawItems then turns the visible slots into a list with their
 * transforms. The last test checks Affine2, the transform type, on its own.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "tests/platform/skeleton/TestCharacter.h"

namespace {
// An absolute tolerance is needed because a quarter turn leaves tiny remainders where 0 is
// expected, and EXPECT_FLOAT_EQ, which scales its tolerance with the values, would reject them.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}
}  // namespace

TEST(Skeleton, StartsInTheSetupPose) {
  Skeleton skeleton(MakeTestCharacter());
  ASSERT_EQ(skeleton.Bones().size(), 4u);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->Rotation, 10);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->Y, 1);
  EXPECT_EQ(skeleton.FindSlot("eyes")->Attachment()->Name, "open");
  EXPECT_EQ(skeleton.FindSlot("mud")->Attachment(), nullptr);
  // The draw order holds slot indices: body, head, mud, eyes.
  EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
  EXPECT_EQ(skeleton.FindSlot("hat"), nullptr);
}

TEST(Skeleton, SlotsByNameHaveAReadableAndWritableAlpha) {
  Skeleton skeleton(MakeTestCharacter());
  Slot* mud = skeleton.FindSlot("mud");
  ASSERT_NE(mud, nullptr);
  EXPECT_FLOAT_EQ(mud->Color.a, 0.2f);
  // FindSlot points at the skeleton's own slot, so the write is seen by the next lookup and
  // through the const overload.
  mud->Color.a = 0.75f;
  EXPECT_FLOAT_EQ(skeleton.FindSlot("mud")->Color.a, 0.75f);
  const Skeleton& readOnly = skeleton;
  EXPECT_FLOAT_EQ(readOnly.FindSlot("mud")->Color.a, 0.75f);
}

TEST(Skeleton, SetupPoseResetsBonesSlotsAndDrawOrder) {
  Skeleton skeleton(MakeTestCharacter());
  Bone* head = skeleton.FindBone("head");
  Slot* mud = skeleton.FindSlot("mud");
  Slot* eyes = skeleton.FindSlot("eyes");
  head->Rotation = 45;
  head->ScaleX = 2;
  head->X = 3;
  mud->Color = Color(1, 0, 0, 1);
  ASSERT_TRUE(mud->SetAttachment("mud"));
  ASSERT_TRUE(eyes->SetAttachment(""));
  skeleton.DrawOrder() = {3, 2, 1, 0};

  // The three pointers taken above are read again after each reset, so a reset has to restore the
  // bones and slots in place rather than rebuild them.
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(mud->Color, Color(1, 1, 1, 0.2f));
  EXPECT_EQ(mud->Attachment(), nullptr);
  EXPECT_EQ(eyes->Attachment()->Name, "open");
  EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(head->Rotation, 45);  // bones untouched

  skeleton.SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(head->Rotation, 0);
  EXPECT_FLOAT_EQ(head->ScaleX, 1);
  // X was moved to 3 and returns to 0, while Y comes back as the 1 of the setup pose: the reset
  // restores the authored values, not zeros.
  EXPECT_FLOAT_EQ(head->X, 0);
  EXPECT_FLOAT_EQ(head->Y, 1);

  head->Rotation = 30;
  mud->Color.a = 1;
  skeleton.SetToSetupPose();
  EXPECT_FLOAT_EQ(head->Rotation, 0);
  EXPECT_FLOAT_EQ(mud->Color.a, 0.2f);
}

TEST(Skeleton, UnknownAttachmentNamesAreLogged) {
  LogCapture log;
  Skeleton skeleton(MakeTestCharacter());
  Slot* eyes = skeleton.FindSlot("eyes");
  EXPECT_FALSE(eyes->SetAttachment("sleepy"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Attachment not found in slot eyes: sleepy"));
  // A rejected name leaves the slot showing what it showed before.
  EXPECT_EQ(eyes->Attachment()->Name, "open");
  // The slot has attachments 0 and 1. An index outside them clears the slot, unlike an unknown
  // name, which changes nothing.
  eyes->SetAttachmentIndex(7);
  EXPECT_EQ(eyes->Attachment(), nullptr);
}

TEST(Skeleton, WorldTransformsFollowTheHierarchy) {
  Skeleton skeleton(MakeTestCharacter());
  skeleton.UpdateWorldTransform();
  // Root at 0, body 1 above it and head 1 above the body add up to a height of 2.
  ExpectNear(skeleton.FindBone("head")->WorldPosition(), {0, 2});

  // Turning the body a quarter turn swings the head to its left; the arm keeps its own 10 degrees.
  Bone* body = skeleton.FindBone("body");
  body->Rotation = 90;
  skeleton.UpdateWorldTransform();
  const Bone* head = skeleton.FindBone("head");
  // The head's offset (0, 1) turned by 90 degrees becomes (-1, 0); added to the body's position
  // (0, 1) it gives (-1, 1).
  ExpectNear(head->WorldPosition(), {-1, 1});
  EXPECT_NEAR(head->WorldRotation(), 90, 1e-4);
  EXPECT_NEAR(skeleton.FindBone("arm")->WorldRotation(), 100, 1e-4);
  // The arm's offset (0.5, 0) turns into (0, 0.5), which puts it at (0, 1.5). Its world rotation
  // is the body's 90 plus its own 10.
  ExpectNear(skeleton.FindBone("arm")->WorldPosition(), {0, 1.5f});

  // Scale along the body's own y axis stretches the head's distance from it.
  body->ScaleY = 2;
  skeleton.UpdateWorldTransform();
  // Scale applies before rotation: (0, 1) stretches to (0, 2), turns into (-2, 0) and lands at
  // (-2, 1). The point one unit along the head's x axis is not stretched, because only the body's
  // y is scaled, so it ends at (-2, 2).
  ExpectNear(head->WorldPosition(), {-2, 1});
  ExpectNear(head->World().TransformPoint({1, 0}), {-2, 2});
}

TEST(Skeleton, DrawItemsListVisibleSlotsInDrawOrder) {
  Skeleton skeleton(MakeTestCharacter());
  skeleton.UpdateWorldTransform();
  std::vector<SkeletonDrawItem> items;
  skeleton.CollectDrawItems(items);
  // The mud slot shows nothing in the setup pose.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Slot->Name(), "body");
  EXPECT_EQ(items[1].Attachment->Picture->name, "head");
  EXPECT_EQ(items[2].Attachment->Name, "open");
  // The head picture sits 0.25 above the head bone, which is 2 above the root.
  ExpectNear(items[1].Transform.Translation(), {0, 2.25f});

  Slot* mud = skeleton.FindSlot("mud");
  mud->SetAttachment("mud");
  mud->Color = Color(0.5f, 1, 1, 0.6f);
  skeleton.FindSlot("head")->Color.a = 0;  // invisible: skipped
  skeleton.DrawOrder() = {3, 2, 1, 0};
  // The vector still holds three items from the first call. Finding three again, not six, shows
  // that the list is replaced rather than appended to.
  skeleton.CollectDrawItems(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Slot->Name(), "eyes");
  EXPECT_EQ(items[1].Slot->Name(), "mud");
  // The item carries the slot's current colour, not the one from the setup pose.
  EXPECT_EQ(items[1].Color, Color(0.5f, 1, 1, 0.6f));
  EXPECT_EQ(items[2].Slot->Name(), "body");
}

TEST(Skeleton, CopiesPoseIndependently) {
  Skeleton original(MakeTestCharacter());
  original.FindBone("head")->Rotation = 12;
  Skeleton copy = original;
  copy.FindBone("head")->Rotation = 40;
  copy.FindSlot("mud")->Color.a = 1;
  EXPECT_FLOAT_EQ(original.FindBone("head")->Rotation, 12);
  EXPECT_FLOAT_EQ(original.FindSlot("mud")->Color.a, 0.2f);
  EXPECT_EQ(&copy.FindBone("head")->Data(), &original.FindBone("head")->Data());  // data is shared
}

TEST(Skeleton, WithoutDataIsEmptyAndLogged) {
  LogCapture log;
  // The error is logged by the constructor, so the capture has to exist before it. The calls below
  // must then cope with a skeleton that has no bones or slots.
  Skeleton skeleton(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton made without skeleton data"));
  EXPECT_TRUE(skeleton.Bones().empty());
  std::vector<SkeletonDrawItem> items;
  skeleton.UpdateWorldTransform();
  skeleton.CollectDrawItems(items);
  EXPECT_TRUE(items.empty());
}

TEST(Affine2, ComposesLikeNestedTransforms) {
  const Affine2 outer = Affine2::FromTRS({1, 2}, 90, {2, 2});
  const Affine2 inner = Affine2::FromTRS({1, 0}, 0, {1, 3});
  const Vector2 direct = outer.TransformPoint(inner.TransformPoint({1, 1}));
  // The right-hand transform applies first. Inner takes (1, 1) to (1, 3) by scale and to (2, 3) by
  // its offset; outer scales that to (4, 6), turns it to (-6, 4) and moves it to (-5, 6).
  ExpectNear((outer * inner).TransformPoint({1, 1}), direct);
  ExpectNear(direct, {-5, 6});
  const Affine2 mirrored = Affine2::FromTRS({}, 0, {2, -3});
  // A mirrored matrix could also be read as a half turn with x negative. Scale() keeps x positive
  // and puts the minus sign on y.
  EXPECT_NEAR(mirrored.Scale().x, 2, 1e-6);
  EXPECT_NEAR(mirrored.Scale().y, -3, 1e-6);
}
