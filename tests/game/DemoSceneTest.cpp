// The demo scene plays by itself: things move, the bunny turns, a line is logged each second,
// and a frame of it is a full picture.

#include <gtest/gtest.h>

#include <set>

#include "game/Scenes.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/FrameRenderer.h"

namespace {
TEST(DemoSceneTest, PlaysByItself) {
  Engine engine;
  LogCapture log;
  RegisterScenes();
  ASSERT_TRUE(SceneManager::IsRegistered("Demo"));
  SceneManager::LoadSceneAsync("Demo");
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  GameObject* ball = GameObject::Find("Ball");
  GameObject* bunny = GameObject::Find("Bunny");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(bunny, nullptr);
  const Vector3 ballStart = ball->transform()->position();
  EXPECT_FALSE(bunny->GetComponent<SpriteRenderer>()->flipX);

  bool turned = false;
  for (int frame = 0; frame < 200; ++frame) {
    engine.Step(1.0f / 60);
    turned |= bunny->GetComponent<SpriteRenderer>()->flipX;
  }
  EXPECT_NE(ball->transform()->position(), ballStart);
  EXPECT_TRUE(turned);  // it walked to its right end and turned back (drawn mirrored)
  EXPECT_EQ(log.Count("Demo: a ball, a bunny, a star and two clouds in a meadow"), 1);
  int reports = 0;
  for (const std::string& line : log.texts(LogLevel::Info))
    reports += line.rfind("Demo ", 0) == 0 && line.find(" s: ball bounces ") != std::string::npos;
  EXPECT_EQ(reports, 3);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
  EXPECT_TRUE(log.texts(LogLevel::Warning).empty());

  Screen::SetSize(320, 180);
  FrameRenderer frame;
  Surface screen;
  frame.Render(screen);
  std::set<uint32_t> colours;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) colours.insert(screen.row(y)[x]);
  EXPECT_GT(colours.size(), 200u);
}
}  // namespace
