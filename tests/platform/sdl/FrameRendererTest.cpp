// Whole frames of an engine: cameras mapping the world to pixels, sprites sorted and mirrored,
// cameras drawing into pictures, the interface on top, and text.

#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextMetrics.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/raster/RenderTestSupport.h"

using namespace rendertest;

namespace {
// A screen-space item source standing in for the interface.
class OverlaySource : public DrawSource {
 public:
  DrawQuad quad = ScreenRect(0, 0, 10, 10, Color(0, 1, 0, 1));
  OverlaySource() { DrawSources::Register(this); }
  ~OverlaySource() override { DrawSources::Unregister(this); }
  void CollectDrawItems(DrawList& out) override { out.Add(quad); }
};

class FrameRendererTest : public ::testing::Test {
 protected:
  Engine engine;
  FrameRenderer frame;
  Surface screen;
  Camera* camera = nullptr;
  // 100 x 100 pixels at 100 per unit: one world unit.
  PicturePtr redUnit = Solid(100, 100, kRed);

  void SetUp() override {
    // 200 x 100 pixels showing x in -1..3 and y in -1..1: 50 pixels a unit.
    Screen::SetSize(200, 100);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({1, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color(0, 0, 0, 1);
  }

  SpriteRenderer* Sprite(const char* name, PicturePtr picture, Vector3 position, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = std::move(picture);
    s->sortingOrder = order;
    return s;
  }
  void Render() {
    engine.Step(0.02f);
    frame.Render(screen);
  }
};

TEST_F(FrameRendererTest, CameraMapsWorldUnitsToThePixelsOfTheScreen) {
  Sprite("Red", redUnit, {1, 0, 0});
  Render();
  ASSERT_EQ(screen.width(), 200);
  ASSERT_EQ(screen.height(), 100);
  // The sprite covers x 0.5..1.5, y -0.5..0.5: pixels 75..125 across, 25..75 down.
  EXPECT_TRUE(Near(screen.At(100, 50), kRed, 0));
  EXPECT_TRUE(Near(screen.At(75, 25), kRed, 0));
  EXPECT_TRUE(Near(screen.At(124, 74), kRed, 0));
  EXPECT_TRUE(Near(screen.At(73, 50), kBlack, 0));
  EXPECT_TRUE(Near(screen.At(126, 50), kBlack, 0));
  EXPECT_TRUE(Near(screen.At(100, 23), kBlack, 0));

  // Moving the camera moves the picture the other way.
  camera->transform()->SetLocalPosition({0, 0, -10});
  Render();
  EXPECT_TRUE(Near(screen.At(150, 50), kRed, 0));
  EXPECT_TRUE(Near(screen.At(100, 50), kBlack, 0));
}

TEST_F(FrameRendererTest, SpritesDrawInSortingOrderAndMirrorAboutTheirPivot) {
  auto halves = std::make_shared<Picture>(2, 1);
  halves->at(0, 0) = kRed;
  halves->at(1, 0) = kBlue;
  halves->pixelsPerUnit = 1;  // 2 x 1 units
  SpriteRenderer* top = Sprite("Top", halves, {1, 0, 0}, 5);
  Sprite("Below", Solid(1, 1, kGreen), {1, 0, 0}, 1)->transform()->SetLocalScale({500, 500, 1});
  Render();
  EXPECT_TRUE(Near(screen.At(60, 50), kRed));
  EXPECT_TRUE(Near(screen.At(140, 50), kBlue));
  EXPECT_TRUE(Near(screen.At(10, 50), kGreen, 0));

  top->flipX = true;
  Render();
  EXPECT_TRUE(Near(screen.At(60, 50), kBlue));
  EXPECT_TRUE(Near(screen.At(140, 50), kRed));

  top->sortingOrder = 0;  // now below the green one
  Render();
  EXPECT_TRUE(Near(screen.At(60, 50), kGreen, 0));
}

TEST_F(FrameRendererTest, SpriteMasksCutMaskedSprites) {
  GameObject* maskObject = GameObject::Create("Mask");
  maskObject->transform()->SetLocalPosition({0, 0, 0});  // covers x -0.5..0.5
  maskObject->AddComponent<SpriteMask>()->sprite = redUnit;
  SpriteRenderer* wide = Sprite("Wide", redUnit, {1, 0, 0});
  wide->transform()->SetLocalScale({4, 1, 1});  // x -1..3
  wide->maskInteraction = MaskInteraction::VisibleInsideMask;
  Render();
  EXPECT_TRUE(Near(screen.At(50, 50), kRed, 0));     // x 0
  EXPECT_TRUE(Near(screen.At(150, 50), kBlack, 0));  // x 2
}

TEST_F(FrameRendererTest, TargetCamerasDrawIntoTheirPicturesFirst) {
  auto target = std::make_shared<Picture>(40, 20);
  GameObject* go = GameObject::Create("Picture Camera");
  go->transform()->SetLocalPosition({10, 0, -10});
  auto* pictureCamera = go->AddComponent<Camera>();
  pictureCamera->orthographicSize = 1;
  pictureCamera->targetPicture = target;
  pictureCamera->backgroundColor = Color(0, 1, 0, 0.5f);
  pictureCamera->cullingMask = 1 << 8;
  camera->cullingMask = ~(1 << 8);

  SpriteRenderer* seenThere = Sprite("Far", redUnit, {10, 0, 0});
  seenThere->gameObject()->layer = 8;
  // The screen shows the picture the other camera made, this same frame.
  SpriteRenderer* shown = Sprite("Shown", target, {0, 0, 0});
  shown->transform()->SetLocalScale({100, 100, 1});  // 40 x 20 pixels of picture: 0.4 x 0.2 -> 40 x 20 units
  Render();

  // 40 x 20 pixels of a 4 x 2 view: the red unit is the middle 10 x 10.
  EXPECT_TRUE(Near(target->at(20, 10), kRed, 0));
  EXPECT_TRUE(Near(target->at(2, 2), {0, 255, 0, 128}));  // the camera's own, translucent background
  EXPECT_TRUE(Near(screen.At(100, 50), kRed));            // the picture on screen
  EXPECT_GT(target->version(), 1u);
}

TEST_F(FrameRendererTest, InterfaceItemsDrawOnceOverEveryScreenCamera) {
  OverlaySource overlay;
  GameObject* second = GameObject::Create("Second");
  auto* secondCamera = second->AddComponent<Camera>();
  secondCamera->depth = 5;
  secondCamera->orthographicSize = 1;
  second->transform()->SetLocalPosition({1, 0, -10});
  // A sprite only the second camera draws, over the overlay's corner if the overlay came first.
  Sprite("Red", redUnit, {-1, -1, 0})->transform()->SetLocalScale({2, 2, 1});
  overlay.quad.tint = Color(0, 1, 0, 0.5f);
  Render();
  // Half green over the red both cameras drew: one overlay layer, not two.
  EXPECT_TRUE(Near(screen.At(5, 95), {128, 128, 0, 255}));
}

TEST_F(FrameRendererTest, TextMeshesAreDrawnInTheirColour) {
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetLocalPosition({1, 0, 0});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "Hello";
  text->fontSize = 0.6f;  // 30 pixels
  text->color = Color(1, 1, 0, 1);
  Render();
  int yellow = 0, minX = 1000, maxX = -1;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (const Rgba8 p = screen.At(x, y); p.r > 247 && p.g > 247 && p.b < 8) {
        ++yellow;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  EXPECT_GT(yellow, 100);
  // Centred on x = 100 and as wide as the fonts measure it, less the glyphs' side bearings.
  const float width = TextMetrics::Width("Hello", 30);
  EXPECT_NEAR((minX + maxX) / 2.0f, 100, 4);
  EXPECT_LE(static_cast<float>(maxX - minX), width);
  EXPECT_GE(static_cast<float>(maxX - minX), 0.85f * width);
}

TEST_F(FrameRendererTest, NoCameraStillClearsTheScreenAndDrawsTheInterface) {
  Destroy(camera->gameObject());
  OverlaySource overlay;
  Render();
  EXPECT_TRUE(Near(ScreenPixel(screen, 5, 5), kGreen, 0));
  EXPECT_TRUE(Near(ScreenPixel(screen, 50, 50), kBlack, 0));
}

TEST_F(FrameRendererTest, ScreenFollowsTheEngineScreenSize) {
  Render();
  Screen::SetSize(64, 48);
  Render();
  EXPECT_EQ(screen.width(), 64);
  EXPECT_EQ(screen.height(), 48);
}
}  // namespace

namespace {
// A drawer that rasterizes the polygons it is given into a surface of its own, the way a GPU would
// draw them, and records what it was asked to do.
class ReplayDrawer final : public ScreenDrawer {
 public:
  Surface drawn;
  std::vector<std::string> calls;
  bool refuse = false;
  void Begin(int width, int height) override {
    calls.push_back("Begin");
    drawn.Resize(width, height);
  }
  void Clear(Color color) override {
    calls.push_back("Clear");
    drawn.Clear(color);
  }
  bool Draw(const std::vector<SoftwareRenderer::Polygon>& polygons) override {
    calls.push_back("Draw " + std::to_string(polygons.size()));
    if (refuse) return false;
    Rasterizer r;
    r.Begin(drawn, nullptr);
    for (const auto& p : polygons) r.FillConvex(p.vertices, p.count, p.paint, p.clip);
    return true;
  }
  void ShowSoftware(const Surface& frame) override {
    calls.push_back("ShowSoftware");
    drawn = frame;
  }
};

bool SamePixels(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
  return true;
}

TEST_F(FrameRendererTest, ADrawerGetsTheScreenPassesAsPolygonsAndFallsBackToSoftwareForMasks) {
  Sprite("Red", redUnit, {1, 0, 0});
  Sprite("Blue", Solid(100, 100, kBlue), {1.3f, 0.2f, 0}, 1)->color = Color(1, 1, 1, 0.5f);
  OverlaySource overlay;
  engine.Step(0.02f);
  frame.Render(screen);  // the software frame to compare with
  Surface software = screen;

  ReplayDrawer drawer;
  screen = Surface();
  EXPECT_TRUE(frame.Render(screen, &drawer));
  EXPECT_EQ(drawer.calls, (std::vector<std::string>{"Begin", "Clear", "Draw 3"}));
  EXPECT_TRUE(SamePixels(drawer.drawn, software));
  EXPECT_EQ(screen.width(), 0);  // nothing drawn in software

  // A drawer that refuses gets the software frame instead.
  drawer.calls.clear();
  drawer.refuse = true;
  EXPECT_FALSE(frame.Render(screen, &drawer));
  EXPECT_EQ(drawer.calls, (std::vector<std::string>{"Begin", "Clear", "Draw 3", "ShowSoftware"}));
  EXPECT_TRUE(SamePixels(drawer.drawn, software));

  // Masks need the software renderer: the drawer is not asked to draw at all.
  drawer.calls.clear();
  drawer.refuse = false;
  GameObject* maskObject = GameObject::Create("Mask");
  maskObject->transform()->SetLocalPosition({1, 0, 0});
  maskObject->AddComponent<SpriteMask>()->sprite = redUnit;
  engine.Step(0.02f);
  EXPECT_FALSE(frame.Render(screen, &drawer));
  EXPECT_EQ(drawer.calls, (std::vector<std::string>{"ShowSoftware"}));
  EXPECT_TRUE(SamePixels(drawer.drawn, screen));
}
}  // namespace
