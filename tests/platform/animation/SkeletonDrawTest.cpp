// What a SkeletonAnimation draws: one quad per visible slot, at world corners made of the bone,
// attachment and object transforms, in the skeleton's draw order, with its sort key and tint.

#include <gtest/gtest.h>

#include "TestSkeletons.h"
#include "platform/core/Camera.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Corners run in the picture's own order: bottom left, bottom right, top right, top left before
// any transform. A turned or mirrored quad keeps these indices, so comparing by index also checks
// orientation, not just the area covered.
struct Corners {
  Vector2 c[4];
};

void ExpectCorners(const DrawQuad& q, const Corners& want, const char* what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.corners[i].x, want.c[i].x, 1e-4f) << what << " corner " << i;
    EXPECT_NEAR(q.corners[i].y, want.c[i].y, 1e-4f) << what << " corner " << i;
  }
}

// Matches by picture pointer against every attachment in the skeleton data, shown or not, and
// keeps the list's collection order. A picture shared by two attachments would be returned twice.
// The pointers reach into `list`, so use them before it is filled again.
std::vector<const DrawQuad*> QuadsOf(const DrawList& list, const SkeletonAnimation& s) {
  std::vector<const DrawQuad*> out;
  const auto& slots = s.skeleton().Data().Slots();
  for (const auto& item : list.quads())
    for (const SlotData& slot : slots)
      for (const SlotAttachment& a : slot.Attachments)
        if (a.Picture.get() == item.quad.picture) out.push_back(&item.quad);
  return out;
}

// The character at (2, 3, 5), scaled 2: the shadow on the root at the origin (0.1 units square),
// the body 1 x 0.5 centred on its bone at (1, 0), the arm 0.2 x 0.4 from its bottom left corner
// at (1, 1), turned 90 degrees.
const Corners kShadow{{{1.9f, 2.9f}, {2.1f, 2.9f}, {2.1f, 3.1f}, {1.9f, 3.1f}}};
const Corners kBody{{{3, 2.5f}, {5, 2.5f}, {5, 3.5f}, {3, 3.5f}}};
// The bone lands at (4, 5). After the 90 degree turn the 0.2 width runs up (0.4 in world units)
// and the 0.4 height runs left (0.8), hence 5.4 and 3.2.
const Corners kArm{{{4, 5}, {4, 5.4f}, {3.2f, 5.4f}, {3.2f, 5}}};

// Reflects x about the vertical line at `axis`: with axis 2, x = 3 becomes 1. The corners are not
// reordered, so the winding reverses.
Corners MirroredX(const Corners& c, float axis) {
  Corners out = c;
  for (Vector2& p : out.c) p.x = 2 * axis - p.x;
  return out;
}
Corners MirroredY(const Corners& c, float axis) {
  Corners out = c;
  for (Vector2& p : out.c) p.y = 2 * axis - p.y;
  return out;
}

class SkeletonDrawTest : public EngineTest {
 protected:
  SkeletonAnimation* kid = nullptr;
  DrawList list;

  void SetUp() override {
    kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
    kid->transform()->SetLocalPosition({2, 3, 5});
    kid->transform()->SetLocalScale({2, 2, 1});
  }
  // Gathers without a camera and without advancing time, so a test sees exactly the state it has
  // just set. Repeated calls reuse `list`, and the counts expected from them rely on CollectFrame
  // starting it afresh.
  std::vector<const DrawQuad*> Collect() {
    CollectFrame(list);
    return QuadsOf(list, *kid);
  }
};
}  // namespace

TEST_F(SkeletonDrawTest, VisibleSlotsAtTheirWorldCornersInDrawOrder) {
  kid->sortingLayer = 3;
  kid->sortingOrder = 7;
  kid->gameObject()->layer = 5;
  kid->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto quads = Collect();  // before any frame: the setup pose
  // An assertion that ends the test, since the indexing below would run past a shorter vector.
  ASSERT_EQ(quads.size(), 3u);  // the mud slot shows nothing
  EXPECT_EQ(quads[0]->picture->name, "shadow");
  EXPECT_EQ(quads[1]->picture->name, "body");
  EXPECT_EQ(quads[2]->picture->name, "arm");
  ExpectCorners(*quads[0], kShadow, "shadow");
  ExpectCorners(*quads[1], kBody, "body");
  ExpectCorners(*quads[2], kArm, "arm");
  for (const DrawQuad* q : quads) {
    EXPECT_EQ(q->key.group, 3);
    EXPECT_EQ(q->key.order, 7);
    // The depth is the object's z from SetUp.
    EXPECT_FLOAT_EQ(q->key.depth, 5);
    EXPECT_EQ(q->cullingGroup, 5);
    EXPECT_EQ(q->maskInteraction, MaskInteraction::VisibleInsideMask);
    EXPECT_FALSE(q->screenSpace);
  }
}

TEST_F(SkeletonDrawTest, QuadsFollowThePoseOfTheFrame) {
  // The single frame lands exactly on the last key at 0.25 s, where the body is 1 unit up; the
  // shadow hangs on the root and stays put.
  kid->AnimationState().SetAnimation(0, "jump", false);
  Frames(1, 0.25f);  // the body and the arm on it are 1 unit higher, world 2 units
  auto quads = Collect();
  ASSERT_EQ(quads.size(), 3u);
  Corners body = kBody, arm = kArm;
  for (Vector2& p : body.c) p.y += 2;
  for (Vector2& p : arm.c) p.y += 2;
  ExpectCorners(*quads[0], kShadow, "shadow");
  ExpectCorners(*quads[1], body, "body");
  ExpectCorners(*quads[2], arm, "arm");
}

TEST_F(SkeletonDrawTest, FlipsMirrorAboutTheObjectOrigin) {
  struct Case {
    bool flipX, flipY;
  };
  // The unflipped case is left out, and the labels below count on that: without flipX they say
  // "y".
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    kid->flipX = c.flipX;
    kid->flipY = c.flipY;
    auto quads = Collect();
    ASSERT_EQ(quads.size(), 3u);
    Corners body = kBody, arm = kArm;
    // The axis is the object's x, not the bone's or the picture's centre, so the body moves from
    // 3..5 to -1..1.
    if (c.flipX) body = MirroredX(body, 2), arm = MirroredX(arm, 2);
    if (c.flipY) body = MirroredY(body, 3), arm = MirroredY(arm, 3);
    ExpectCorners(*quads[1], body, c.flipX ? (c.flipY ? "body xy" : "body x") : "body y");
    ExpectCorners(*quads[2], arm, c.flipX ? (c.flipY ? "arm xy" : "arm x") : "arm y");
  }
}

TEST_F(SkeletonDrawTest, NegativeObjectScaleMirrorsLikeFlip) {
  kid->transform()->SetLocalScale({-2, 2, 1});
  auto quads = Collect();
  ASSERT_EQ(quads.size(), 3u);
  ExpectCorners(*quads[1], MirroredX(kBody, 2), "body");
  ExpectCorners(*quads[2], MirroredX(kArm, 2), "arm");
}

TEST_F(SkeletonDrawTest, TintIsComponentColourTimesSlotColourAndInvisibleSlotsAreLeftOut) {
  kid->color = Color(1, 0.5f, 0.25f, 0.8f);
  // Only the alpha matters for leaving the slot out; its red of 0.5 never reaches a checked tint.
  kid->FindSlot("arm")->Color = Color(0.5f, 1, 1, 0);  // fully transparent: not drawn
  auto quads = Collect();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0]->tint, Color(1, 0.5f, 0.25f, 0.4f));  // the shadow's setup alpha is 0.5
  EXPECT_EQ(quads[1]->tint, Color(1, 0.5f, 0.25f, 0.8f));

  // The component's alpha multiplies into each slot's, so zero here hides them all.
  kid->color.a = 0;
  EXPECT_TRUE(Collect().empty());
}

TEST_F(SkeletonDrawTest, DrawOrderOfTheSkeletonIsTheSubmissionOrder) {
  // The entries are slot indices in setup order, with the empty mud slot listed too.
  kid->Skeleton().DrawOrder() = {2, 0, 1, 3};  // arm, shadow, body, mud
  auto quads = Collect();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0]->picture->name, "arm");
  EXPECT_EQ(quads[1]->picture->name, "shadow");
  EXPECT_EQ(quads[2]->picture->name, "body");

  // Sorted for a camera: the skeleton's slots stay together in that order between sprites of
  // lower and higher sorting orders.
  auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->transform()->SetLocalPosition({3, 3, -10});
  auto* below = GameObject::Create("below")->AddComponent<SpriteRenderer>();
  below->sprite = SizedPicture(10, 10, {0.5f, 0.5f}, "below");
  below->transform()->SetLocalPosition({3, 3, 0});
  below->sortingOrder = -1;
  // The copy takes over the position and the order of -1, so its picture and order are replaced
  // below. Both sprites share z 0, which leaves the sorting order to put them on opposite sides of
  // the skeleton.
  auto* above = Instantiate(below);
  above->sprite = SizedPicture(10, 10, {0.5f, 0.5f}, "above");
  above->sortingOrder = 1;
  BuildFrame(*camera, list);
  std::vector<std::string> order;
  // `ref.index` counts into the quads only for entries that are not text.
  for (const DrawItemRef& ref : list.drawOrder())
    if (!ref.isText) order.push_back(list.quads()[ref.index].quad.picture->name);
  EXPECT_EQ(order, (std::vector<std::string>{"below", "arm", "shadow", "body", "above"}));
}

TEST_F(SkeletonDrawTest, DrawingGroupsOfTheObjectEnterTheSortKey) {
  auto* group = kid->gameObject()->AddComponent<SortingGroup>();
  group->sortingLayer = 2;
  group->sortingOrder = 9;
  auto quads = Collect();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0]->key.groupCount, 1);
  EXPECT_EQ(quads[0]->key.groups[0].order, 9);
  EXPECT_EQ(quads[0]->key.groups[0].unit, group->unit());
}

TEST_F(SkeletonDrawTest, SwitchedOffOrDestroyedSkeletonsDrawNothing) {
  kid->SetEnabled(false);
  EXPECT_TRUE(Collect().empty());
  kid->SetEnabled(true);
  // Drawing again once enabled shows that the empty result came from the switch.
  EXPECT_EQ(Collect().size(), 3u);
  kid->gameObject()->SetActive(false);
  EXPECT_TRUE(Collect().empty());
  // Active again before the destroy, so that inactivity cannot explain the empty list at the end.
  kid->gameObject()->SetActive(true);
  Destroy(kid->gameObject());
  Frames(1);
  // Collect would go through `kid`, which is gone by now, so the list is filled directly and its
  // total count checked.
  list.Clear();
  CollectFrame(list);
  EXPECT_EQ(list.quads().size(), 0u);
}
