// What interface elements add to the frame: quads and lines in hierarchy order after the world,
// group opacity, fills, raw pictures, labels, world-space canvases and canvas order.

#include <gtest/gtest.h>

#include <algorithm>

#include "UITestHelpers.h"
#include "platform/core/Camera.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {
// Builds small interface scenes, turns them into a DrawList and checks the order, geometry, tint
// and text of what came out. Elements are recognised by the name of their picture, so each
// helper-made image gets a picture named after itself. A test changes the scene, calls Build to
// lay it out and collect it, then looks through the draw order, whose entries index either the
// quads or the texts. Results describe the last Build or sort, so a later change to the scene
// shows only after another one.
PicturePtr Named(const char* name, int w = 8, int h = 8) {
  auto p = std::make_shared<Picture>(w, h, Rgba8{255, 255, 255, 255});
  p->name = name;
  return p;
}
// The default size and position put the image at x 590..690 and y 310..410 on an overlay canvas
// covering the 1280 x 720 screen.
Image* AddImage(const char* name, Transform* parent, Vector2 size = {100, 100}, Vector2 at = {0, 0}) {
  auto* image = MakeRect(name, parent, size, at)->gameObject()->AddComponent<Image>();
  image->sprite = Named(name);
  return image;
}
}  // namespace

class UIDrawTest : public EngineTest {
 protected:
  Camera* cam = nullptr;
  // Created by the member initialiser, after the EngineTest base is constructed and before SetUp
  // adds the camera.
  Canvas* canvas = MakeOverlayCanvas();
  DrawList list;

  void SetUp() override {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetLocalPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
  }
  // The frame has to come first: it lays out the elements, and the corners collected afterwards
  // depend on that.
  void Build() {
    Frames(1);
    BuildFrame(*cam, list);
  }
  // Follows the draw order rather than the storage order. Texts get a prefix, and quads without a
  // picture all appear as "solid".
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const DrawItemRef& r : list.drawOrder()) {
      if (r.isText) out.push_back("text:" + list.texts()[r.index].text.text);
      else out.push_back(list.quads()[r.index].quad.picture ? list.quads()[r.index].quad.picture->name : "solid");
    }
    return out;
  }
  // Returns the first match in draw order, as a reference into the list, so look it up again after
  // each Build. A missing name fails the test without stopping it; the static quad keeps the
  // returned reference valid.
  const DrawQuad& QuadNamed(const std::string& name) {
    for (const DrawItemRef& r : list.drawOrder())
      if (!r.isText && list.quads()[r.index].quad.picture && list.quads()[r.index].quad.picture->name == name)
        return list.quads()[r.index].quad;
    static DrawQuad none;
    ADD_FAILURE() << "no quad " << name;
    return none;
  }
};

TEST_F(UIDrawTest, HierarchyOrderAfterTheWorld) {
  Image* back = AddImage("back", canvas->transform());
  AddImage("child", back->transform());
  AddImage("front", canvas->transform());
  auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  sr->sprite = Named("worldSprite");
  // Even a high sorting order does not lift a world sprite above the overlay canvas.
  sr->sortingOrder = 1000;
  AddImage("disabled", canvas->transform())->SetEnabled(false);
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"worldSprite", "back", "child", "front"}));
  const DrawQuad& q = QuadNamed("front");
  EXPECT_TRUE(q.screenSpace);
  EXPECT_NEAR(q.corners[0].x, 590, 1e-3f);
  EXPECT_NEAR(q.corners[2].y, 410, 1e-3f);

  // Moving a sibling to the front draws it last.
  back->transform()->SetAsLastSibling();
  Build();
  // The child moves along with its parent and is still drawn right after it.
  EXPECT_EQ(Names(), (std::vector<std::string>{"worldSprite", "front", "back", "child"}));
}

TEST_F(UIDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  auto* panel = MakeRect("panel", canvas->transform());
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Image* a = AddImage("a", panel->transform());
  a->color = {1, 1, 1, 0.8f};
  auto* inner = MakeRect("inner", panel->transform());
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  AddImage("b", inner->transform());
  auto* own = MakeRect("own", panel->transform());
  auto* ownGroup = own->gameObject()->AddComponent<CanvasGroup>();
  ownGroup->alpha = 0.9f;
  ownGroup->ignoreParentGroups = true;
  AddImage("c", own->transform());
  Build();
  // Group alphas multiply with the image's own: 0.5 * 0.8 = 0.4 for "a", and 0.5 * 0.5 = 0.25 for
  // "b". "c" ignores the outer group and keeps 0.9.
  EXPECT_NEAR(QuadNamed("a").tint.a, 0.4f, 1e-5f);
  EXPECT_NEAR(QuadNamed("b").tint.a, 0.25f, 1e-5f);
  EXPECT_NEAR(QuadNamed("c").tint.a, 0.9f, 1e-5f);
  group->alpha = 0;  // the transition's cover faded out
  Build();
  // A fully transparent image still adds its quad; the lookup would fail otherwise.
  EXPECT_NEAR(QuadNamed("a").tint.a, 0, 1e-6f);
  // A disabled group stops counting, which leaves the image's own 0.8.
  group->SetEnabled(false);
  Build();
  EXPECT_NEAR(QuadNamed("a").tint.a, 0.8f, 1e-5f);
}

TEST_F(UIDrawTest, FilledAndAspectKeepingImages) {
  Image* bar = AddImage("bar", canvas->transform(), {200, 20});
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.25f;
  Image* fromRight = AddImage("fromRight", canvas->transform(), {200, 20});
  fromRight->type = Image::Type::Filled;
  fromRight->fillOrigin = 1;
  fromRight->fillAmount = 0.5f;
  Image* logo = AddImage("logo", canvas->transform(), {100, 100});
  logo->sprite = Named("logo", 200, 100);
  logo->preserveAspect = true;
  Image* empty = AddImage("empty", canvas->transform());
  empty->type = Image::Type::Filled;
  empty->fillAmount = 0;
  Build();
  const DrawQuad& b = QuadNamed("bar");
  EXPECT_NEAR(b.corners[0].x, 540, 1e-3f);
  // A quarter of 200 is 50, so the bar ends at 540 + 50, and its picture is cut at the same
  // fraction instead of being squeezed. Corner 1 of a quad is on the right edge, unlike corner 1
  // from GetWorldCorners.
  EXPECT_NEAR(b.corners[1].x, 590, 1e-3f);
  EXPECT_NEAR(b.uv[1].x, 0.25f, 1e-6f);
  const DrawQuad& r = QuadNamed("fromRight");
  // Fill origin 1 keeps the right half: the left edge moves to the middle and the picture starts
  // at 0.5.
  EXPECT_NEAR(r.corners[0].x, 640, 1e-3f);
  EXPECT_NEAR(r.uv[0].x, 0.5f, 1e-6f);
  const DrawQuad& l = QuadNamed("logo");
  // A 200 x 100 picture in a 100 x 100 rectangle shrinks to 100 x 50, centred on y 360.
  EXPECT_NEAR(l.corners[0].y, 335, 1e-3f);
  EXPECT_NEAR(l.corners[2].y, 385, 1e-3f);
  EXPECT_NEAR(l.corners[2].x - l.corners[0].x, 100, 1e-3f);
  const auto names = Names();
  // Unlike zero alpha, a zero fill adds no quad at all.
  EXPECT_EQ(std::count(names.begin(), names.end(), "empty"), 0);
}

TEST_F(UIDrawTest, SolidImageAndRawImageOfACameraPicture) {
  Image* solid = AddImage("solid", canvas->transform());
  solid->sprite = nullptr;
  solid->color = {1, 0, 0, 0.5f};
  solid->blend = BlendMode::Additive;
  auto* raw = MakeRect("raw", canvas->transform())->gameObject()->AddComponent<RawImage>();
  auto target = std::make_shared<Picture>(1280, 720);
  target->name = "cameraPicture";
  raw->texture = target;
  raw->uvRect = {0.25f, 0, 0.5f, 1};
  Build();
  // Taken by position because a quad without a picture has no name to find. It is first since
  // nothing in the world is drawn here.
  const DrawQuad& q = list.quads()[list.drawOrder()[0].index].quad;
  EXPECT_EQ(q.picture, nullptr);
  EXPECT_EQ(q.tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(q.blend, BlendMode::Additive);
  const DrawQuad& r = QuadNamed("cameraPicture");
  EXPECT_EQ(r.picture, target.get());
  EXPECT_NEAR(r.uv[0].x, 0.25f, 1e-6f);
  // uvRect holds x, y, width and height, so the right edge is 0.25 + 0.5.
  EXPECT_NEAR(r.uv[2].x, 0.75f, 1e-6f);
}

TEST_F(UIDrawTest, TextLinesAlignedInTheirRectangle) {
  auto* label = MakeRect("label", canvas->transform(), {200, 100})->gameObject()->AddComponent<Text>();
  label->text = "Hi";
  label->fontSize = 20;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = {0, 1, 0, 1};
  auto* rich = MakeRect("rich", canvas->transform(), {400, 100}, {0, -200})->gameObject()->AddComponent<Text>();
  rich->richText = true;
  rich->text = "<b>7</b> x\n<color=#FF0000>8</color> =";
  rich->fontSize = 10;
  rich->alignment = TextAnchor::UpperLeft;
  Build();
  // One text for the label and four for the rich one, which is split at each change of style and
  // at the line break. The assertion stops the test before the indexing below could run past the
  // end.
  ASSERT_EQ(list.texts().size(), 5u);
  const DrawText& hi = list.texts()[0].text;
  EXPECT_EQ(hi.text, "Hi");
  EXPECT_TRUE(hi.screenSpace);
  EXPECT_EQ(hi.align, TextAlign::Center);
  EXPECT_NEAR(hi.position.x, 640, 1e-3f);
  EXPECT_NEAR(hi.position.y, 360, 1e-3f);
  EXPECT_FLOAT_EQ(hi.size, 20);
  EXPECT_EQ(hi.color, (Color{0, 1, 0, 1}));
  // The question on two lines: "7" bold then " x"; "8" red then " =".
  const DrawText& seven = list.texts()[1].text;
  const DrawText& times = list.texts()[2].text;
  const DrawText& eight = list.texts()[3].text;
  EXPECT_EQ(seven.text, "7");
  EXPECT_TRUE(seven.bold);
  EXPECT_EQ(times.text, " x");
  // A run starts where the previous one on its line ended.
  EXPECT_NEAR(times.position.x - seven.position.x, 5.5f, 1e-3f);
  EXPECT_NEAR(seven.position.y - eight.position.y, 12, 1e-3f);
  EXPECT_EQ(eight.text, "8");
  EXPECT_EQ(eight.color, (Color{1, 0, 0, 1}));
  EXPECT_NEAR(seven.position.x, 440, 1e-3f);  // the left edge of the 400-wide rectangle

  label->text = "";
  Build();
  // Only the label drops out; the four rich runs remain.
  EXPECT_EQ(list.texts().size(), 4u);
}

TEST_F(UIDrawTest, WorldSpaceCanvasDrawsInTheWorldAsOneUnit) {
  GameObject* go = GameObject::Create("worldCanvas");
  go->transform()->SetLocalPosition({2, 1, 0});
  go->transform()->SetLocalScale({0.01f, 0.01f, 1});
  go->layer = 5;
  auto* world = go->AddComponent<Canvas>();
  world->renderMode = Canvas::RenderMode::WorldSpace;
  world->sortingOrder = 3;
  world->rectTransform()->sizeDelta = {200, 100};
  Image* fill = AddImage("fill", go->transform(), {0, 0});
  // Size zero with anchors from 0 to 1 makes the image cover the whole canvas.
  fill->rectTransform()->anchorMin = {0, 0};
  fill->rectTransform()->anchorMax = {1, 1};
  fill->gameObject()->layer = 5;
  auto* below = GameObject::Create("below")->AddComponent<SpriteRenderer>();
  below->sprite = Named("below");
  below->sortingOrder = 2;
  auto* above = GameObject::Create("above")->AddComponent<SpriteRenderer>();
  above->sprite = Named("above");
  above->sortingOrder = 4;
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"below", "fill", "above"}));
  const DrawQuad& q = QuadNamed("fill");
  EXPECT_FALSE(q.screenSpace);
  // 200 x 100 units at scale 0.01 are 2 x 1 world units around (2, 1), so x runs 1..3 and y
  // 0.5..1.5.
  EXPECT_NEAR(q.corners[0].x, 1, 1e-4f);
  EXPECT_NEAR(q.corners[0].y, 0.5f, 1e-4f);
  EXPECT_NEAR(q.corners[2].x, 3, 1e-4f);
  EXPECT_NEAR(q.corners[2].y, 1.5f, 1e-4f);
  EXPECT_EQ(q.cullingGroup, 5);
  cam->cullingMask = ~(1 << 5);
  // Sorting again is enough to apply the new mask: the collected quads stay, but those on layer 5
  // are left out of the draw order.
  SortFrame(list, cam, true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"below", "above"}));
}

TEST_F(UIDrawTest, OverlayCanvasesDrawBySortingOrderAndNestedCanvasesBelongToTheirRoot) {
  Canvas* top = MakeOverlayCanvas("top");
  top->sortingOrder = 5;
  AddImage("onTop", top->transform());
  AddImage("onBase", canvas->transform());
  // A canvas inside a canvas is drawn as part of it.
  auto* inner = MakeRect("innerCanvas", canvas->transform());
  // The 100 has no effect against other canvases: "inInner" is still drawn before "onTop", whose
  // canvas has order 5.
  inner->gameObject()->AddComponent<Canvas>()->sortingOrder = 100;
  AddImage("inInner", inner->transform());
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"onBase", "inInner", "onTop"}));
  top->sortingOrder = -1;
  Build();
  EXPECT_EQ(Names(), (std::vector<std::string>{"onTop", "onBase", "inInner"}));
}
