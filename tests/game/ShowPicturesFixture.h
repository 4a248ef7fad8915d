#pragma once
// The shows as the screen shows them: the real "Washing" scene played with a finger at 640 x 360 and
// drawn by the desktop's software renderer. A picker for a listed product (the list swiped until it
// is in view), the frame as a picture (written as a PNG file to FLUMBITS_SHOTS_DIR when that is set,
// to be looked at), and how much of the screen changed between two frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bath/BathFingerFixture.h"
#include "platform/base/PngFile.h"
#include "platform/core/Screen.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/FrameRenderer.h"

class ShowPicturesTest : public BathFingerTest {
 protected:
  FrameRenderer renderer;
  Surface screen;

  void SetUp() override {
    BathFingerTest::SetUp();
    Screen::SetSize(640, 360);
  }

  // Opens the category and swipes its list until the item of that name is in view; null if it is not listed.
  Item* SwipeTo(const char* category, const std::string& name) {
    OpenCategory(category);
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == name + "(Clone)") wanted = item;
    if (!wanted) return nullptr;
    for (int swipe = 0; swipe < 6 && std::fabs(wanted->transform()->position().y) > 2.4f; ++swipe) {
      const bool below = wanted->transform()->position().y < 0;
      const Vector2 from{wanted->transform()->position().x, below ? -1.5f : 1.5f};
      Down(from);
      Glide(from + Vector2{0, below ? 2.5f : -2.5f}, 8);
      Up();
      Steps(30);
    }
    return wanted;
  }
  // Picks the bath salt of that colour; its show, once it has started.
  BathSaltAnimation* PickSalt(const std::string& colour) {
    Item* wanted = SwipeTo("BathSalts", "BathSalt_" + colour);
    if (!wanted) return nullptr;
    Tap(wanted->gameObject());
    if (FramesUntil([this] { return bath()->SummonedItemAnimation != nullptr; }, 300) < 0) return nullptr;
    return bath()->SummonedItemAnimation.get();
  }

  // Draws the frame; written to FLUMBITS_SHOTS_DIR/<name>.png when that is set.
  Picture Shot(const std::string& name) {
    renderer.Render(screen);
    Picture picture;
    screen.CopyTo(picture);
    if (const char* dir = std::getenv("FLUMBITS_SHOTS_DIR")) {
      EXPECT_TRUE(PngFile::Write(picture, std::string(dir) + "/" + name + ".png"));
    }
    return picture;
  }
  // The share of pixels that differ clearly between two frames.
  static double Changed(const Surface& before, const Surface& after) {
    int changed = 0;
    const int w = after.width(), h = after.height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba8 a = before.At(x, y), b = after.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
      }
    return static_cast<double>(changed) / (w * h);
  }
  // Leaves the bath for the menu and waits until it is gone.
  void LeaveBath() {
    SceneManager::LoadSceneAsync("Menu");
    FramesUntil([this] { return !bath(); }, 200);
  }
};
