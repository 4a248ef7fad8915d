/*
 * Checks the fixed description of a character: bones and slots found by name or index, and
 * animations holding keys and events. Most tests build MakeTestCharacter and read it back or add
 * an animation to it; the bad authoring test fills a SkeletonData of its own. Mistakes do not
 * throw here: a call logs an error and returns -1 or the existing item, or drops the keys, so the
 * tests check both the message and what the data still holds.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "tests/platform/skeleton/TestCharacter.h"

TEST(SkeletonData, BonesKnowTheirParentsAndSetup) {
  auto data = MakeTestCharacter();
  const BoneData* arm = data->FindBone("arm");
  ASSERT_NE(arm, nullptr);
  // A bone refers to its parent by index, so the expected value is looked up by name; -1 marks a
  // bone without a parent.
  EXPECT_EQ(arm->Parent, data->FindBoneIndex("body"));
  EXPECT_FLOAT_EQ(arm->Setup.X, 0.5f);
  EXPECT_FLOAT_EQ(arm->Setup.Rotation, 10);
  // The arm is added without a scale, so this is the default of 1, not 0.
  EXPECT_FLOAT_EQ(arm->Setup.ScaleX, 1);
  EXPECT_EQ(data->FindBone("root")->Parent, -1);
  EXPECT_EQ(data->FindBone("tail"), nullptr);
}

TEST(SkeletonData, SlotsKeepTheirSetupAttachmentAndColour) {
  auto data = MakeTestCharacter();
  const SlotData* head = data->FindSlot("head");
  ASSERT_NE(head, nullptr);
  // SetupAttachment is an index into Attachments, and the lines below read element 0, so a wrong
  // value has to stop the test here.
  ASSERT_EQ(head->SetupAttachment, 0);
  EXPECT_EQ(head->Attachments[0].Name, "head");  // an unnamed setup attachment takes the slot's name
  EXPECT_FLOAT_EQ(head->Attachments[0].Y, 0.25f);
  const SlotData* mud = data->FindSlot("mud");
  EXPECT_EQ(mud->SetupAttachment, -1);  // added with AddAttachment: hidden in the setup pose
  EXPECT_EQ(mud->FindAttachment("mud"), 0);
  EXPECT_FLOAT_EQ(mud->SetupColor.a, 0.2f);
  // The attachment given to AddSlot, "open", takes index 0; "closed" was added later and follows
  // it at 1.
  EXPECT_EQ(data->FindSlot("eyes")->FindAttachment("closed"), 1);
  // Slots are drawn in the order they were added.
  EXPECT_EQ(data->FindSlotIndex("body"), 0);
  EXPECT_EQ(data->FindSlotIndex("eyes"), 3);
}

TEST(SkeletonData, BadAuthoringIsLoggedAndLeavesTheDataUsable) {
  LogCapture log;
  SkeletonData data("bad");
  const int root = data.AddBone("root");
  // A repeated name gives back the index of the first bone, so a caller can go on using the result
  // as a parent.
  EXPECT_EQ(data.AddBone("root"), root);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton bad: bone added twice: root"));
  // No "arm" was added, so "hand" is refused, and the refusals chain: the slot "glove" then has no
  // bone, and the attachment "red" has no slot.
  EXPECT_EQ(data.AddBone("hand", "arm"), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton bad: parent bone not found: arm"));
  EXPECT_EQ(data.AddSlot("glove", "hand"), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton bad: bone not found for slot glove: hand"));
  EXPECT_EQ(data.AddAttachment("glove", {.Name = "red"}), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton bad: slot not found for attachment red: glove"));
  // The attachment passed to AddSlot already counts as one of the slot's own, so adding "happy"
  // again is a duplicate.
  data.AddSlot("face", "root", {.Name = "happy"});
  EXPECT_EQ(data.AddAttachment("face", {.Name = "happy"}), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton bad: attachment added twice to slot face: happy"));
  Animation& first = data.AddAnimation("run");
  // Comparing addresses shows that the second call returns the existing animation itself, not an
  // equal one.
  EXPECT_EQ(&data.AddAnimation("run"), &first);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton bad: animation added twice: run"));
  EXPECT_EQ(data.Bones().size(), 1u);
  EXPECT_EQ(data.Slots().size(), 1u);
  EXPECT_EQ(data.Animations().size(), 1u);
}

TEST(SkeletonData, KeysNamingUnknownPartsAreLoggedAndIgnored) {
  LogCapture log;
  auto data = MakeTestCharacter();
  Animation& animation = data->AddAnimation("broken");
  animation.RotateKeys("tail", {{0, 1}});
  animation.AlphaKeys("hat", {{0, 1}});
  animation.AttachmentKeys("eyes", {{0, "sleepy"}});
  // Bones can also be given by index. The character has bones 0 to 3, so 99 is out of range, and
  // the message shows the number because there is no name to show.
  animation.RotateKeys(99, {{0, 1}});
  // The key lists two of the four slots, so the order would be incomplete and the key is refused
  // as a whole.
  animation.DrawOrderKeys({{0, {"head", "body"}}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation broken: bone not found: tail"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation broken: slot not found: hat"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation broken: attachment not found in slot eyes: sleepy"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation broken: rotate keys for a bone that does not exist (99)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation broken: a draw order key must name every slot once"));
  // Indices 0 to 3 are all the character's bones: the rejected rotate keys must not have landed on
  // a different one.
  for (int bone = 0; bone < 4; ++bone) EXPECT_FALSE(animation.Keys({PoseProperty::BoneRotate, bone}));
  EXPECT_FALSE(animation.Keys({PoseProperty::SlotAttachment, data->FindSlotIndex("eyes")}));
  EXPECT_FALSE(animation.Keys({PoseProperty::DrawOrder, 0}));
  EXPECT_FLOAT_EQ(animation.Duration, 0);
}

TEST(Animation, DurationCoversTheLastKeyOrEventUnlessSetAfterwards) {
  auto data = MakeTestCharacter();
  Animation& animation = data->AddAnimation("walk");
  EXPECT_FLOAT_EQ(animation.Duration, 0);
  // The latest time counts, not the last one listed: taking the final element would give 0.25
  // instead of 0.75.
  animation.RotateKeys("head", {{0.75f, 5}, {0.25f, 1}});  // given out of order
  EXPECT_FLOAT_EQ(animation.Duration, 0.75f);
  animation.AddEvent(1.5f, "step");
  EXPECT_FLOAT_EQ(animation.Duration, 1.5f);
  // Keys that end at 0.5 leave the 1.5 set by the event alone; adding keys can lengthen an
  // animation but does not shorten it.
  animation.AlphaKeys("mud", {{0.5f, 1}});
  EXPECT_FLOAT_EQ(animation.Duration, 1.5f);
  // Assigned after the keys and events, as the test character does for look20, whose single key at
  // 0 would otherwise give it no length.
  animation.Duration = 4;
  EXPECT_FLOAT_EQ(animation.Duration, 4);
  EXPECT_FLOAT_EQ(data->FindAnimation("llegada")->Duration, 3);
}

TEST(Animation, EventsStaySortedByTime) {
  auto data = MakeTestCharacter();
  Animation& animation = data->AddAnimation("walk");
  // "a" at 0.2 moves ahead of "b", while "c" shares the time 0.5 with "b" and stays behind it, so
  // events at equal times keep the order in which they were added. The three extra arguments of
  // "c" become Int, Float and String.
  animation.AddEvent(0.5f, "b").AddEvent(0.2f, "a").AddEvent(0.5f, "c", 3, 2.5f, "text");
  ASSERT_EQ(animation.Events().size(), 3u);
  EXPECT_EQ(animation.Events()[0].Name, "a");
  EXPECT_EQ(animation.Events()[1].Name, "b");
  const AnimationEvent& last = animation.Events()[2];
  EXPECT_EQ(last.Name, "c");
  EXPECT_EQ(last.Int, 3);
  EXPECT_FLOAT_EQ(last.Float, 2.5f);
  EXPECT_EQ(last.String, "text");
}

TEST(Animation, KnowsWhichPropertiesItKeys) {
  auto data = MakeTestCharacter();
  const int head = data->FindBoneIndex("head");
  const int mud = data->FindSlotIndex("mud");
  const Animation* idle = data->FindAnimation("idle");
  // A property is named by its kind and the index of its bone or slot, so rotating the head says
  // nothing about translating it.
  EXPECT_TRUE(idle->Keys({PoseProperty::BoneRotate, head}));
  EXPECT_FALSE(idle->Keys({PoseProperty::BoneTranslate, head}));
  const Animation* mudAnimation = data->FindAnimation("mud");
  EXPECT_TRUE(mudAnimation->Keys({PoseProperty::SlotAlpha, mud}));
  EXPECT_TRUE(mudAnimation->Keys({PoseProperty::SlotAttachment, mud}));
  // Colour and alpha are separate properties: the animation keys the alpha of the mud slot and
  // leaves its rgb unkeyed.
  EXPECT_FALSE(mudAnimation->Keys({PoseProperty::SlotRgb, mud}));
  EXPECT_TRUE(Animation::Empty().Events().empty());
  EXPECT_FLOAT_EQ(Animation::Empty().Duration, 0);
}
