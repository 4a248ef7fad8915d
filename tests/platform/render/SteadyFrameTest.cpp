// A steady frame of the world's renderers allocates nothing once the lists have grown.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "RenderTestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

TEST_F(EngineTest, SteadyWorldFrameAllocatesNothing) {
  Camera* cam = MakeCamera();
  auto picture = MakePicture(16, 16);
  auto* group = GameObject::Create("group")->AddComponent<SortingGroup>();
  for (int i = 0; i < 50; ++i) {
    // Odd sprites go under the sorting group and even ones stand at the root, with mixed depths
    // and orders, so the sort has grouped and ungrouped items to arrange.
    GameObject* go = GameObject::Create("s", i % 2 ? group->transform() : nullptr);
    go->transform()->SetLocalPosition({i * 0.1f, 0, static_cast<float>(i % 3)});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = picture;
    sr->sortingOrder = i % 7;
  }
  GameObject::Create("mask")->AddComponent<SpriteMask>()->sprite = picture;
  auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
  label->text = "a label long enough to leave the small-string buffer\nand a second line";
  GameObject* mover = GameObject::Create("mover");
  mover->AddComponent<TrailRenderer>()->time = 0.2f;

  DrawList list;
  auto frame = [&](int i) {
    // The mover advances 0.3 a frame and jumps back to 0 every tenth, so it never rests and the
    // trail has a changing path to record.
    mover->transform()->SetLocalPosition({static_cast<float>(i % 10) * 0.3f, 0, 0});
    engine.Step(0.02f);
    CollectFrame(list);
    SortFrame(list, cam, true);
  };
  // Thirty frames of 0.02 s make 0.6 s, three times the trail's lifetime of 0.2 s, so old points
  // are already ageing away before the count is taken.
  for (int i = 0; i < 30; ++i) frame(i);
  ASSERT_GT(list.drawOrder().size(), 50u);

  const long long before = g_allocationCount;
  // Ten frames cover one whole cycle of the mover, including its jump back.
  for (int i = 30; i < 40; ++i) frame(i);
  EXPECT_EQ(g_allocationCount - before, 0);
}

TEST(DrawList, ClearKeepsStorageAndNewItemsStartFresh) {
  DrawList list;
  DrawText& t = list.NewText();
  t.text = "a text longer than any small-string buffer";
  t.bold = true;
  DrawQuad& q = list.NewQuad();
  q.isMask = true;
  // Texts and quads share one sequence counter: the text made first gets 0 and the quad 1, and
  // after Clear it starts at 0 again.
  EXPECT_EQ(list.texts()[0].sequence, 0u);
  EXPECT_EQ(list.quads()[0].sequence, 1u);
  list.Clear();
  EXPECT_TRUE(list.quads().empty());
  EXPECT_TRUE(list.texts().empty());
  DrawText& again = list.NewText();
  EXPECT_TRUE(again.text.empty());
  EXPECT_FALSE(again.bold);
  EXPECT_FALSE(list.NewQuad().isMask);
  EXPECT_EQ(list.texts()[0].sequence, 0u);
}
