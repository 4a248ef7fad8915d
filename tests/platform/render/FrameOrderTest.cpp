// The drawing order of a frame: sorting layers, orders, depth, submission, drawing groups and masks;
// and which items a camera draws.

#include <gtest/gtest.h>

#include "RenderTestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

// Builds small scenes of sprites, groups, masks and cameras and checks the sequence in which their
// items are drawn. The fixture's helpers create objects with a sorting layer and order, and
// Order() builds a new frame through the fixture's camera and returns the drawn names, so a test
// can change the scene and ask again. Where names are not enough, tests read the quads, sort one
// list again for different passes, or check the passes planned for several cameras.
class FrameOrderTest : public EngineTest {
 protected:
  Camera* cam = MakeCamera();

  SpriteRenderer* Sprite(const char* name, int layer, int order, float z = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0, 0, z});
    auto* sr = go->AddComponent<SpriteRenderer>();
    // The picture carries the name that Order() reports, so each sprite can be told apart in the
    // result.
    sr->sprite = MakePicture(10, 10, name);
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
  }
  SortingGroup* Group(const char* name, int layer, int order, Transform* parent = nullptr) {
    auto* g = GameObject::Create(name, parent)->AddComponent<SortingGroup>();
    g->sortingLayer = layer;
    g->sortingOrder = order;
    return g;
  }
  std::vector<std::string> Order() {
    DrawList list;
    BuildFrame(*cam, list);
    return DrawnNames(list);
  }
};

TEST_F(FrameOrderTest, LayerThenOrderThenDepthThenSubmission) {
  // Order -100 is the lowest here, yet this sprite comes last: the layer is compared before the
  // order.
  Sprite("layer1", 1, -100);
  Sprite("near5", 0, 5, 0);
  Sprite("far5", 0, 5, 1);  // larger z is farther: drawn first
  Sprite("low", 0, -1);
  Sprite("tieA", 0, 7);
  Sprite("tieB", 0, 7);
  EXPECT_EQ(Order(), (std::vector<std::string>{"low", "far5", "near5", "tieA", "tieB", "layer1"}));
}

TEST_F(FrameOrderTest, DrawingGroupSortsAsOneUnit) {
  SortingGroup* g = Group("group", 0, 3);
  Sprite("inHigh", 0, 100, 0, g->transform());
  Sprite("inLow", 0, -50, 0, g->transform());
  Sprite("before", 0, 2);
  Sprite("after", 0, 4);
  // The members keep their own order inside the group, which sits at order 3.
  EXPECT_EQ(Order(), (std::vector<std::string>{"before", "inLow", "inHigh", "after"}));

  // Switching the group off lets its members sort on their own.
  g->SetEnabled(false);
  // On their own the members compare by -50 and 100 against 2 and 4, so they end up on either side
  // of the loose sprites.
  EXPECT_EQ(Order(), (std::vector<std::string>{"inLow", "before", "after", "inHigh"}));
}

TEST_F(FrameOrderTest, GroupOrderChangesMoveTheWholeGroup) {
  SortingGroup* g = Group("group", 0, 0);
  Sprite("member", 0, 0, 0, g->transform());
  Sprite("loose", 0, 10);
  EXPECT_EQ(Order(), (std::vector<std::string>{"member", "loose"}));
  g->sortingOrder = 60;  // the worm that takes its hole's order
  EXPECT_EQ(Order(), (std::vector<std::string>{"loose", "member"}));
}

TEST_F(FrameOrderTest, GroupsWithEqualKeysStayApartAndNest) {
  SortingGroup* a = Group("a", 0, 0);
  SortingGroup* b = Group("b", 0, 0);
  // The orders 0 to 3 alternate between the groups: if equal group keys merged them, the result
  // would run a0, b1, a2, b3.
  Sprite("a0", 0, 0, 0, a->transform());
  Sprite("b1", 0, 1, 0, b->transform());
  Sprite("a2", 0, 2, 0, a->transform());
  Sprite("b3", 0, 3, 0, b->transform());
  // Nested: inner group at order 5 inside `a`, its member after a2 (order 2) though its own order is 0.
  SortingGroup* inner = Group("inner", 0, 5, a->transform());
  Sprite("a.inner0", 0, 0, 0, inner->transform());
  EXPECT_EQ(Order(), (std::vector<std::string>{"a0", "a2", "a.inner0", "b1", "b3"}));
}

TEST_F(FrameOrderTest, GroupOnTheRendererItselfAndItsDepth) {
  // A group on the sprite's own object counts; the group's depth is its own object's z.
  SpriteRenderer* self = Sprite("self", 0, 0, 0);
  // Without the group, self (order 0) would be drawn before plain (order 1). The group lifts it to
  // 1, the orders tie, and depth decides: plain at 0.5 is farther than 0 and goes first.
  self->gameObject()->AddComponent<SortingGroup>()->sortingOrder = 1;
  Sprite("plain", 0, 1, 0.5f);  // same layer and order, but farther
  EXPECT_EQ(Order(), (std::vector<std::string>{"plain", "self"}));
}

TEST_F(FrameOrderTest, ClonedGroupIsADifferentUnit) {
  SortingGroup* g = Group("g", 0, 0);
  Sprite("m0", 0, 0, 0, g->transform());
  Sprite("m2", 0, 2, 0, g->transform());
  GameObject* copy = Instantiate(g->gameObject());
  // The copy has the same layer, order and depth, so only a unit of its own keeps it apart; a
  // shared one would give m0, m0, m2, m2.
  ASSERT_NE(copy->GetComponent<SortingGroup>()->unit(), g->unit());
  auto order = Order();
  ASSERT_EQ(order.size(), 4u);
  // Each group's two members stay together.
  EXPECT_EQ(order, (std::vector<std::string>{"m0", "m2", "m0", "m2"}));
}

TEST_F(FrameOrderTest, MasksComeFirstAndKeepTheirPicture) {
  Sprite("sprite", 0, -5)->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
  mask->sprite = MakePicture(20, 20, "hole");
  mask->alphaCutoff = 0.5f;
  EXPECT_EQ(Order(), (std::vector<std::string>{"mask:hole", "sprite"}));

  DrawList list;
  BuildFrame(*cam, list);
  const DrawQuad& q = list.quads()[list.drawOrder()[0].index].quad;
  EXPECT_TRUE(q.isMask);
  EXPECT_FLOAT_EQ(q.maskAlphaCutoff, 0.5f);
  EXPECT_NEAR(q.corners[2].x, 0.1f, 1e-5f);

  // The sprite stays in the list with no mask left, although it is set to be visible only inside
  // one: mask interaction does not decide what is listed.
  mask->SetEnabled(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"sprite"}));
}

TEST_F(FrameOrderTest, CameraDrawsOnlyItsLayersAndItsView) {
  Sprite("default", 0, 0)->gameObject()->layer = 0;
  Sprite("ui", 0, 1)->gameObject()->layer = 5;
  SpriteRenderer* far = Sprite("faraway", 0, 2);
  far->transform()->SetLocalPosition({100, 0, 0});  // the view reaches 5 units up and about 8.9 to the side
  EXPECT_EQ(Order(), (std::vector<std::string>{"default", "ui"}));

  cam->cullingMask = 1 << 5;
  EXPECT_EQ(Order(), (std::vector<std::string>{"ui"}));
  cam->cullingMask = ~(1 << 5);
  EXPECT_EQ(Order(), (std::vector<std::string>{"default"}));

  // All layers are on again, so only the view decides: from x = 100 the two sprites at the origin
  // are out of reach and faraway is in front of the camera.
  cam->cullingMask = -1;
  cam->transform()->SetLocalPosition({100, 0, -10});
  EXPECT_EQ(Order(), (std::vector<std::string>{"faraway"}));
}

TEST_F(FrameOrderTest, ScreenSpaceItemsComeLastInSubmissionOrderAndOnlyInTheOverlayPass) {
  struct Source : DrawSource {
    void CollectDrawItems(DrawList& out) override {
      DrawQuad ui;
      ui.screenSpace = true;
      ui.key.order = -1000;  // keys do not matter on the screen
      out.Add(ui);
      DrawText label;
      label.text = "label";
      label.screenSpace = true;
      out.Add(label);
      DrawText world;
      world.text = "world text";
      world.key.order = 100;
      out.Add(world);
    }
  } source;
  // The source is a local, so it must be unregistered before the test returns. The checks in
  // between are EXPECT, which carry on after a failure; a failing ASSERT would return early and
  // skip Unregister.
  DrawSources::Register(&source);
  Sprite("sprite", 0, 0);
  DrawList list;
  BuildFrame(*cam, list, true);
  EXPECT_EQ(DrawnNames(list), (std::vector<std::string>{"sprite", "world text", "solid", "label"}));
  // Sorting again picks from the items already collected: a camera brings in the world items, the
  // flag the screen ones, and a null camera leaves the world out.
  SortFrame(list, cam, false);
  EXPECT_EQ(DrawnNames(list), (std::vector<std::string>{"sprite", "world text"}));
  SortFrame(list, nullptr, true);
  EXPECT_EQ(DrawnNames(list), (std::vector<std::string>{"solid", "label"}));
  DrawSources::Unregister(&source);
}

// Uses the plain fixture because the camera FrameOrderTest makes would add a fourth pass.
TEST_F(EngineTest, PlanFrameDrawsPicturesFirstAndTheOverlayOnce) {
  Camera* a = MakeCamera("a");
  a->depth = 0;
  Camera* b = MakeCamera("b");
  b->depth = -1;
  Camera* c = MakeCamera("c");
  c->depth = 5;
  // Drawing into a picture puts c first despite its depth of 5, the highest; the other two follow
  // by rising depth, b (-1) before a (0).
  c->targetPicture = std::make_shared<Picture>(64, 32);
  std::vector<CameraPass> passes;
  PlanFrame(passes);
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_EQ(passes[0].camera, c);
  EXPECT_EQ(passes[0].target, c->targetPicture.get());
  EXPECT_TRUE(passes[0].clear);
  EXPECT_FALSE(passes[0].overlay);
  EXPECT_EQ(passes[1].camera, b);
  EXPECT_TRUE(passes[1].clear);
  EXPECT_FALSE(passes[1].overlay);
  EXPECT_EQ(passes[2].camera, a);
  EXPECT_FALSE(passes[2].clear);  // draws over b's picture
  EXPECT_TRUE(passes[2].overlay);

  a->gameObject()->SetActive(false);
  b->SetEnabled(false);
  c->gameObject()->SetActive(false);
  // The vector still holds the three earlier passes, so a size of 1 also shows that PlanFrame
  // replaces its contents. With no camera left, one pass without a camera remains to draw the
  // overlay.
  PlanFrame(passes);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].camera, nullptr);
  EXPECT_TRUE(passes[0].overlay);
}

TEST(CameraSeesLayer, MaskBits) {
  EXPECT_TRUE(CameraSeesLayer(-1, 0));
  EXPECT_TRUE(CameraSeesLayer(-1, 31));
  EXPECT_TRUE(CameraSeesLayer(1 << 5, 5));
  EXPECT_FALSE(CameraSeesLayer(1 << 5, 4));
  // Mask -1 has all 32 bits set, yet layers outside 0 to 31 must be refused: shifting a 32-bit
  // value by 32 or by -1 is undefined.
  EXPECT_FALSE(CameraSeesLayer(-1, 32));
  EXPECT_FALSE(CameraSeesLayer(-1, -1));
}
