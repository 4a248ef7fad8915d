#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FakeApp.h"
#include "ToolkitFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/drag/DropObject.h"

namespace {
using Calls = std::vector<std::string>;

class DragTest : public ToolkitTest {
 protected:
  FakeApp app;
  AudioClipPtr pick = std::make_shared<AudioClip>("pick", std::vector<float>(480, 0.0f));
  AudioClipPtr drop = std::make_shared<AudioClip>("drop", std::vector<float>(480, 0.0f));

  void SetUp() override {
    ToolkitTest::SetUp();
    app.Install();
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }

  // Lets the tests speak in world units, whatever the screen size and camera scale are.
  Vector2 ScreenOf(Vector2 world) { return Camera::main()->WorldToScreenPoint(Vector3(world)).xy(); }
  void PressAt(Vector2 w) { Input::FeedPointerDown(ScreenOf(w)); }
  void MoveTo(Vector2 w) { Input::FeedPointerMove(ScreenOf(w)); }
  void ReleaseAt(Vector2 w) { Input::FeedPointerUp(ScreenOf(w)); }
  // Press at `from`, drag to `to` over a few frames, and let go there.
  void DragAndRelease(Vector2 from, Vector2 to) {
    // Each pointer event gets at least one frame of its own, so press, move and release are not
    // handled together.
    PressAt(from);
    Frames(1);
    MoveTo(to);
    Frames(3);
    ReleaseAt(to);
    Frames(1);
  }

  DragObject* Draggable(Vector3 at, int id, GameObject* templ = nullptr, bool anywhere = false) {
    auto* go = GameObject::Create("Draggable");
    go->transform()->SetLocalPosition(at);
    go->SetActive(false);
    auto* d = go->AddComponent<DragObject>();
    d->Id = id;
    d->_soundPick = pick;
    d->_soundDrop = drop;
    d->_differentDragObject = templ;
    d->AllowClickAnywhere = anywhere;
    d->OnDrop->Add([this] { app.calls.push_back("draggable OnDrop"); });
    go->SetActive(true);
    return d;
  }
  DropObject* Target(Vector3 at, int id, GameObject* appear = nullptr) {
    auto* go = GameObject::Create("Target");
    go->transform()->SetLocalPosition(at);
    go->SetActive(false);
    auto* t = go->AddComponent<DropObject>();
    t->Id = id;
    t->_objectToAppear = appear;
    t->OnDrop->Add([this] { app.calls.push_back("target OnDrop"); });
    go->SetActive(true);
    return t;
  }
};

TEST_F(DragTest, DropOnAMatchingTargetRunsSoundsAndActionsInOrder) {
  GameObject* prize = GameObject::Create("Prize");
  prize->SetActive(false);
  DragObject* d = Draggable({-3, 0, 0}, 1);
  DropObject* target = Target({3, 0, 0}, 1, prize);
  EXPECT_TRUE(d->Col->isTrigger());
  EXPECT_EQ(d->_rb->bodyType, RigidbodyType2D::Kinematic);

  PressAt({-3, 0});
  Frames(1);
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick"}));
  MoveTo({3, 0.2f});
  Frames(3);
  EXPECT_NEAR(d->transform()->position().x, 3, 1e-4f);  // follows the pointer at its own depth
  EXPECT_NEAR(d->transform()->position().y, 0.2f, 1e-4f);
  EXPECT_TRUE(d->_isWellPlaced);
  EXPECT_EQ(d->CurrentDragable.get(), target);
  ReleaseAt({3, 0.2f});
  Frames(1);
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick", "PlaySound drop", "draggable OnDrop", "target OnDrop"}));
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_EQ(d->transform()->position(), Vector3(-3, 0, 0));  // back at the start while hidden
  EXPECT_TRUE(prize->activeSelf());
  EXPECT_FALSE(target->_canInteract);
  EXPECT_FALSE(d->_canStartDrag);  // dropped: presses stay forbidden

  // Brought back by someone else: a second drop there does nothing at the target.
  prize->SetActive(false);
  d->gameObject()->SetActive(true);
  d->_canStartDrag = true;
  app.calls.clear();
  Frames(1);
  DragAndRelease({-3, 0}, {3, 0});
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick", "PlaySound drop", "draggable OnDrop"}));
  EXPECT_FALSE(prize->activeSelf());
}

TEST_F(DragTest, AWrongTargetSendsItGlidingBackAndRefusesPressesUntilTheGlideEnds) {
  DragObject* d = Draggable({-3, 0, 0}, 1);
  Target({3, 0, 0}, 2);
  DragAndRelease({-3, 0}, {3, 0});
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick"}));
  EXPECT_FALSE(d->_isWellPlaced);
  EXPECT_TRUE(d->gameObject()->activeSelf());

  // Half way through the glide: the press is refused and its drag moves nothing.
  float previous = d->transform()->position().x;
  // 20 frames are 0.4 s, well inside the one-second glide, so x must shrink in each of them.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    float x = d->transform()->position().x;
    EXPECT_LT(x, previous);  // always on its way back
    previous = x;
  }
  // Aimed at the object's current place, so the press would hit it; only the running glide can be
  // the reason for the refusal.
  PressAt({previous, 0});
  Frames(1);
  MoveTo({4, 4});
  Frames(2);
  // Still only the first pick sound. Had the drag been accepted, there would be a second one and y
  // would be near 4.
  EXPECT_EQ(app.calls.size(), 1u);
  EXPECT_LT(d->transform()->position().y, 1e-3f);
  ReleaseAt({4, 4});
  Frames(1);

  // With the frames already run since the release, 1 + 20 + 1 + 2 + 1, this makes 55 frames or 1.1
  // s.
  Frames(30);  // the glide's second has passed
  EXPECT_NEAR(d->transform()->position().x, -3, 0.05f);
  EXPECT_TRUE(d->_canStartDrag);
  PressAt(d->transform()->position().xy());
  Frames(1);
  EXPECT_EQ(app.calls.back(), "PlaySound pick");
  EXPECT_FALSE(d->_canStartDrag);
}

// The glide back takes the return time; a negative one counts by its absolute value.
TEST_F(DragTest, TheGlideBackTakesTheReturnTimeAlsoWhenItIsNegative) {
  Target({3, 0, 0}, 2);
  for (float returnTime : {0.6f, -0.6f, -1.2f}) {
    SCOPED_TRACE(returnTime);
    DragObject* d = Draggable({-3, 0, 0}, 1);
    d->_returnToStartTime = returnTime;
    DragAndRelease({-3, 0}, {3, 0});
    // Rounded, not cut off, because 0.6f / 0.02f may come out just under 30 and lose a frame.
    const int frames = static_cast<int>(std::lround(std::fabs(returnTime) / 0.02f));
    Frames(frames / 2);  // half way: on its way, and presses still refused
    const float x = d->transform()->position().x;
    EXPECT_GT(x, -2.9f);
    EXPECT_LT(x, 2.9f);
    EXPECT_FALSE(d->_canStartDrag);
    // For 0.6 s: 1 frame inside DragAndRelease, 15 for the first half and 13 here make 29 of 30.
    Frames(frames / 2 - 2);  // one frame before the end
    EXPECT_FALSE(d->_canStartDrag);
    Frames(3);
    EXPECT_NEAR(d->transform()->position().x, -3, 0.02f);
    EXPECT_TRUE(d->_canStartDrag);
    // The target serves all three passes, but each pass needs a fresh draggable at the start point
    // with no old one lying under the pointer.
    Destroy(d->gameObject());
    Frames(1);
  }
}

TEST_F(DragTest, WithoutTheGlideBackTheObjectStaysAndCanBePressedAgain) {
  DragObject* d = Draggable({-3, 0, 0}, 1);
  d->_returnToStartAfterMove = false;
  // No target exists in this test, so the object is let go over nothing.
  DragAndRelease({-3, 0}, {1, 1});
  Frames(5);
  EXPECT_NEAR(d->transform()->position().x, 1, 1e-4f);
  EXPECT_TRUE(d->_canStartDrag);
}

TEST_F(DragTest, ATemplateHandsOutCopiesThatFollowTheFinger) {
  GameObject* templ = GameObject::CreateTemplate("Sponge");
  // The template itself carries no DragObject, so the copy's component, Id and actions checked
  // below must come from the stack.
  DragObject* stack = Draggable({-3, 0, 0}, 4, templ);
  Target({3, 0, 0}, 4);

  PressAt({-3, 0});
  Frames(1);
  DragObject* copy = stack->_dragableChild.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Id, 4);
  // Compares the pointers: one list is shared, so an action added to the stack later reaches the
  // copy too.
  EXPECT_EQ(copy->OnDrop, stack->OnDrop);  // the same actions, not a copy of them
  EXPECT_EQ(copy->_dragableParent.get(), stack);
  EXPECT_FALSE(copy->_canStartDrag);
  MoveTo({0, 2});
  Frames(2);
  EXPECT_NEAR(copy->transform()->position().y, 2, 1e-4f);
  EXPECT_EQ(stack->transform()->position(), Vector3(-3, 0, 0));  // the stack stays
  ReleaseAt({0, 2});  // away from any target: the copy vanishes where it was let go
  Frames(1);
  // The stack's reference to the copy reads as empty once the copy is gone, which frees the stack
  // for the next press.
  EXPECT_FALSE(stack->_dragableChild);
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick"}));
  EXPECT_TRUE(stack->_canStartDrag);

  DragAndRelease({-3, 0}, {3, 0});
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick", "PlaySound pick", "PlaySound drop", "draggable OnDrop", "target OnDrop"}));
  EXPECT_TRUE(stack->gameObject()->activeSelf());  // not hidden: a copy was out
  EXPECT_FALSE(stack->_dragableChild);
  Frames(1);
  // Searches the engine's whole object list, since an empty _dragableChild alone would not show
  // that the copies were really destroyed.
  int copies = 0;
  for (GameObject* go : engine.AllObjects())
    if (go->name == "Sponge(Clone)") ++copies;
  EXPECT_EQ(copies, 0);
}

TEST_F(DragTest, ClickAnywhereUsesTheWideBoxWhileIdleAndTheSmallOneWhileHeld) {
  DragObject* d = Draggable({0, 0, 0}, 1, nullptr, true);
  EXPECT_EQ(d->Col->size(), Vector2(20, 20));
  PressAt({4, 3});  // far from the object, inside the wide box
  Frames(1);
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick"}));
  EXPECT_EQ(d->Col->size(), Vector2(1, 1));
  MoveTo({-2, 1});
  Frames(2);
  EXPECT_NEAR(d->transform()->position().x, -2, 1e-4f);
  EXPECT_NEAR(d->transform()->position().y, 1, 1e-4f);
  EXPECT_FLOAT_EQ(d->transform()->position().z, -0.1f);
  ReleaseAt({-2, 1});
  Frames(1);
  EXPECT_EQ(d->Col->size(), Vector2(20, 20));
}

TEST_F(DragTest, BlockFreezesADragButTheReleaseStillRuns) {
  DragObject* d = Draggable({-3, 0, 0}, 1);
  PressAt({-3, 0});
  Frames(1);
  MoveTo({-1, 0});
  Frames(2);
  // Never lifted in this test, so both the glide back and the refused press below happen while
  // blocked.
  d->Block(true);
  MoveTo({2, 2});
  Frames(3);
  EXPECT_NEAR(d->transform()->position().x, -1, 1e-4f);
  ReleaseAt({2, 2});
  // 1.2 s, enough for the one-second glide.
  Frames(60);
  EXPECT_NEAR(d->transform()->position().x, -3, 0.05f);  // glided back
  // While blocked, presses are ignored.
  PressAt({-3, 0});
  Frames(1);
  EXPECT_EQ(app.calls, (Calls{"PlaySound pick"}));
  d->ChangeStartPosition({5, 5, 0});
  EXPECT_EQ(d->_startPosition, Vector3(5, 5, 0));
}

TEST_F(DragTest, ACloneOfADraggableGetsItsOwnDropActions) {
  DragObject* d = Draggable({-3, 0, 0}, 1);
  GameObject* copy = Instantiate(d->gameObject());
  auto* cloned = copy->GetComponent<DragObject>();
  ASSERT_NE(cloned, nullptr);
  // Unlike a copy handed out by a stack, a clone has a separate list, filled with the same single
  // action.
  EXPECT_NE(cloned->OnDrop, d->OnDrop);
  EXPECT_EQ(cloned->OnDrop->size(), 1u);
}
}  // namespace
