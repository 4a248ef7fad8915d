// Once pictures and text are cached, drawing a frame allocates nothing beyond what planning the
// camera passes takes (that is the drawing data's business, measured here on its own), whether it
// is drawn in one band or in several.

#include <gtest/gtest.h>

#include "../render/AllocationCounter.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Frame.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/FrameRenderer.h"

namespace {
TEST(SteadyFrameTest, DrawingAFrameAllocatesNothing) {
  Engine engine;
  Screen::SetSize(320, 180);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto target = std::make_shared<Picture>(64, 32);
  GameObject* pictureCamera = GameObject::Create("Picture Camera");
  pictureCamera->AddComponent<Camera>()->targetPicture = target;

  auto picture = std::make_shared<Picture>(32, 32, Rgba8{200, 100, 50, 255});
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetLocalPosition({i * 0.4f - 4, (i % 5) * 0.5f - 1, 0});
    go->transform()->SetLocalEulerAngles({0, 0, i * 17.0f});
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = i == 7 ? target : picture;
    s->color = Color(1, 1, 1, i % 3 ? 1.0f : 0.5f);
    s->maskInteraction = i % 4 == 0 ? MaskInteraction::VisibleInsideMask : MaskInteraction::None;
  }
  GameObject::Create("Mask")->AddComponent<SpriteMask>()->sprite = picture;
  auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
  label->text = "Steady\nframes";
  label->color = Color::black();

  // In one band and in several: the bands' threads are started on the first frames and reused.
  // (The count is per thread; the calling thread draws a band too, with the same code the
  // helpers run.)
  for (int bands : {1, 4}) {
    FrameRenderer frame;
    frame.renderer().SetBandCount(bands);
    Surface screen;
    for (int i = 0; i < 3; ++i) {
      engine.Step(0.02f);
      frame.Render(screen);
    }
    std::vector<CameraPass> passes;
    PlanFrame(passes);
    long long planning = 0, during = 0;
    for (int i = 0; i < 10; ++i) {
      engine.Step(0.02f);
      long long before = g_allocationCount;
      PlanFrame(passes);
      planning += g_allocationCount - before;
      before = g_allocationCount;
      frame.Render(screen);
      during += g_allocationCount - before;
    }
    EXPECT_EQ(during, planning) << bands << " bands";
    EXPECT_GT(frame.renderer().pictures().size(), 0u);
  }
}
}  // namespace
