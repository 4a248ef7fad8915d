// Where a sprite's quad lands: picture size from pixels per unit, pivot, transform, mirroring.

#include <gtest/gtest.h>

#include "RenderTestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The slack of 1e-4 absorbs rounding in the turned case, where the sine and cosine of 90 degrees
// are not exact in floats; the label and index tell which corner failed.
void ExpectNear(Vector2 a, Vector2 b, const char* what, int i) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what << " " << i;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what << " " << i;
}

// One transform and flip setting with the quad it must give. corners[i] and uv[i] belong together,
// so reordering one without the other describes a mirrored picture.
struct QuadCase {
  const char* name;
  Vector2 pivot;
  Vector3 position, scale, euler;
  bool flipX, flipY;
  Vector2 corners[4];  // bottom-left, bottom-right, top-right, top-left
  Vector2 uv[4];
};

constexpr Vector2 kPlainUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}  // namespace

class SpriteQuadTest : public EngineTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(SpriteQuadTest, CornersAndPictureCoordinates) {
  const QuadCase& c = GetParam();
  // 100 x 50 pixels at 100 pixels per unit: one unit wide, half a unit high.
  auto picture = MakePicture(100, 50, "p", 100, c.pivot);
  GameObject* go = GameObject::Create("sprite");
  go->transform()->SetLocalPosition(c.position);
  go->transform()->SetLocalScale(c.scale);
  go->transform()->SetLocalEulerAngles(c.euler);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = picture;
  sr->flipX = c.flipX;
  sr->flipY = c.flipY;
  DrawQuad q;
  // This stops the test when no quad is built, since the comparisons below would then say nothing
  // about the sprite.
  ASSERT_TRUE(sr->BuildQuad(q));
  EXPECT_EQ(q.picture, picture.get());
  for (int i = 0; i < 4; ++i) {
    ExpectNear(q.corners[i], c.corners[i], "corner", i);
    ExpectNear(q.uv[i], c.uv[i], "uv", i);
  }
}

// With the centre pivot the corners begin at 0.5 and 0.25 either side of the origin; scale (2, 3)
// makes that 1 and 0.75. A quarter turn maps (x, y) to (-y, x), so corner 0 goes from (-0.5,
// -0.25) to (0.25, -0.5) and keeps its index and uv. A flip leaves the corners listed from the
// bottom left and swaps the uv instead: mirrored in X, corner 0 reads u = 1 rather than 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteQuadTest,
    ::testing::Values(
        QuadCase{"centred", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, false, false,
                 {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}},
                 {kPlainUv[0], kPlainUv[1], kPlainUv[2], kPlainUv[3]}},
        QuadCase{"bottomLeftPivotMoved", {0, 0}, {2, 3, 0}, {1, 1, 1}, {0, 0, 0}, false, false,
                 {{2, 3}, {3, 3}, {3, 3.5f}, {2, 3.5f}},
                 {kPlainUv[0], kPlainUv[1], kPlainUv[2], kPlainUv[3]}},
        QuadCase{"scaled", {0.5f, 0.5f}, {0, 0, 0}, {2, 3, 1}, {0, 0, 0}, false, false,
                 {{-1, -0.75f}, {1, -0.75f}, {1, 0.75f}, {-1, 0.75f}},
                 {kPlainUv[0], kPlainUv[1], kPlainUv[2], kPlainUv[3]}},
        QuadCase{"turnedQuarter", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 90}, false, false,
                 {{0.25f, -0.5f}, {0.25f, 0.5f}, {-0.25f, 0.5f}, {-0.25f, -0.5f}},
                 {kPlainUv[0], kPlainUv[1], kPlainUv[2], kPlainUv[3]}},
        QuadCase{"flipXCentred", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, true, false,
                 {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}},
                 {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        // Mirrored about a pivot at the left edge: the picture now lies to the left of it.
        QuadCase{"flipXCornerPivot", {0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, true, false,
                 {{-1, 0}, {0, 0}, {0, 0.5f}, {-1, 0.5f}},
                 {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        QuadCase{"flipYCentred", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, false, true,
                 {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}},
                 {{0, 1}, {1, 1}, {1, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SpriteQuadFollowsParentsAndPixelsPerUnit) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({1, 1, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  auto* sr = child->AddComponent<SpriteRenderer>();
  sr->sprite = MakePicture(64, 32, "p", 32);  // 2 x 1 units
  sr->color = {1, 0, 0, 0.5f};
  DrawQuad q;
  ASSERT_TRUE(sr->BuildQuad(q));
  // Centre at 1 + 2 * 1 = 3; half extents doubled to 2 x 1.
  EXPECT_NEAR(q.corners[0].x, 1.0f, 1e-5f);
  // The child's y is 0, so the centre stays at the parent's 1; the half height of 0.5 doubles to 1
  // and the quad runs from 0 to 2.
  EXPECT_NEAR(q.corners[0].y, 0.0f, 1e-5f);
  EXPECT_NEAR(q.corners[2].x, 5.0f, 1e-5f);
  EXPECT_NEAR(q.corners[2].y, 2.0f, 1e-5f);
  EXPECT_EQ(q.tint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(EngineTest, OnlyActiveEnabledSpritesWithPicturesAreDrawn) {
  Camera* cam = MakeCamera();
  // Each picture takes its object's name, which lets DrawnNames show which sprite a quad came
  // from.
  auto add = [](const char* name) {
    auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sr->sprite = MakePicture(10, 10, name);
    return sr;
  };
  add("shown");
  add("disabled")->SetEnabled(false);
  add("hidden")->gameObject()->SetActive(false);
  add("noPicture")->sprite = nullptr;
  SpriteRenderer* destroyed = add("destroyed");
  SpriteRenderer* toggled = add("toggled");
  toggled->SetEnabled(false);
  toggled->SetEnabled(true);
  // An engine frame runs between this call and BuildFrame, so the check sees the scene after the
  // destruction has been through a step.
  Destroy(destroyed->gameObject());
  Frames(1);

  DrawList list;
  BuildFrame(*cam, list);
  // Comparing the whole vector also fails on a sprite drawn twice, as could happen if enabling it
  // again registered it a second time. No sorting order is set here, so the sprites are expected
  // in the order they were created.
  EXPECT_EQ(DrawnNames(list), (std::vector<std::string>{"shown", "toggled"}));
}

TEST_F(EngineTest, SpriteCarriesMaskInteractionBlendAndLayer) {
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  sr->sprite = MakePicture(4, 4);
  sr->maskInteraction = MaskInteraction::VisibleInsideMask;
  sr->blend = BlendMode::Additive;
  // The object's layer is expected in the quad's cullingGroup, while the mask and screen-space
  // flags must stay false for a world sprite.
  sr->gameObject()->layer = 5;
  DrawQuad q;
  ASSERT_TRUE(sr->BuildQuad(q));
  EXPECT_EQ(q.maskInteraction, MaskInteraction::VisibleInsideMask);
  EXPECT_EQ(q.blend, BlendMode::Additive);
  EXPECT_EQ(q.cullingGroup, 5);
  EXPECT_FALSE(q.isMask);
  EXPECT_FALSE(q.screenSpace);
}
