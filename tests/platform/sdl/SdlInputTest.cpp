// SDL events as the engine's input: the pointer from the mouse or the newest finger (y flipped to
// the bottom-left origin), and keys. The rules for small hands are in SmallHandsTest.cpp.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/sdl/SdlInput.h"

namespace {
// Hand-built SDL events go through Feed into SdlInput::Handle, the engine is stepped by Frame, and
// the outcome is read from the static Input. Handle's return value is checked as well: it is true
// when the event was taken as input and false when it was ignored. Pointer and key state carry
// over from one step to the next inside a test, so the order of events and frames matters, while
// the fixture gives each test a fresh engine and input. The key table at the end needs no engine
// and calls KeyFromSdl directly.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// Here x and y are fractions of the window, as SDL reports touches, not pixels as in the mouse
// helpers. The touchId stays zero from the initializer, so the event does not count as a copy of
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  Engine engine;
  SdlInput input;
  static constexpr int kWidth = 200, kHeight = 100;
  // The window size goes in with the event because Handle needs it twice: to turn finger fractions
  // into pixels and to flip y.
  bool Feed(const SDL_Event& e) { return input.Handle(e, kWidth, kHeight); }
  void Frame() { engine.Step(0.02f); }
};

TEST_F(SdlInputTest, MouseButtonIsThePointerWithTheOriginAtTheBottomLeft) {
  // On a window 100 pixels high, y 20 from the top becomes 100 - 1 - 20 = 79 from the bottom. The
  // 1 keeps both ends inside the window: row 0 becomes 99 and row 99 becomes 0, as the next two
  // steps check.
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 79, 0));

  EXPECT_TRUE(Feed(MouseMotion(50, 0)));
  Frame();
  // The press is reported for one step only, while the held state lasts until the release.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 99, 0));

  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 60, 99)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(60, 0, 0));
}

TEST_F(SdlInputTest, OtherButtonsAndSdlsMouseCopiesOfTouchesAreIgnored) {
  EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)));
  // SDL can send a touch a second time as a mouse event marked SDL_TOUCH_MOUSEID. Taking both
  // would make one touch count as two pointers.
  EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(Feed(MouseMotion(10, 20, SDL_TOUCH_MOUSEID)));
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Had one of the three events been taken, the pointer would have moved to (10, 79).
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

TEST_F(SdlInputTest, TheNewestFingerIsThePointerAndTheMouseIsOneMore) {
  // 0.25 of 200 is x 50; 0.5 of 100 is row 50 from the top, so 100 - 1 - 50 = 49 from the bottom.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 49, 0));

  // A second finger takes over: the first is lifted where it is, the press comes the frame after.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 49, 0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(180, 9, 0));

  // The mouse moving with its button up leaves a held pointer alone; the old finger's moves and lift
  // too (it is near where it lost the pointer).
  EXPECT_TRUE(Feed(MouseMotion(190, 90)));
  // True only means that the event was a pointer event of interest. The position checked below
  // shows that it did not move the pointer, which finger 8 still holds.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 7, 0.26f, 0.5f)));
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 7, 0.26f, 0.5f)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(180, 9, 0));

  // The mouse button is the newest "finger" now.
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 10)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 89, 0));
  EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 20, 10)));
  // Finger 8 lost the pointer to the mouse and lifts in the same step as the button. One release
  // is seen, and the extra frame after it shows that the pointer is not pressed again.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, SdlsFingerCopiesOfTheMouseAreIgnored) {
  SDL_Event copy = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  // The reverse of the touch copies above: SDL marks fingers it makes up from the mouse with this
  // touch id.
  copy.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(Feed(copy));
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, AFingerAtTheWindowsEdgeIsOnItsLastPixel) {
  // Finger positions run from 0 to 1 inclusive; 1 is the last pixel, not one past it.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 3, 1.0f, 1.0f)));
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector3(kWidth - 1, 0, 0));
  // Without the limit, 1.0 would give x 200, one past the last column 199. The top edge, 0.0,
  // becomes 100 - 1 - 0 = 99.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 3, 1.0f, 0.0f)));
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector3(kWidth - 1, kHeight - 1, 0));
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 3, 0.0f, 1.0f)));
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

TEST_F(SdlInputTest, KeysGoDownOnceAndUpAgainWithoutRepeats) {
  EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE)));
  // SDL flags the repeats of a held key. They are refused, so holding a key does not look like
  // pressing it again.
  EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE, true)));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Feed(Key(SDL_KEYUP, SDLK_SPACE)));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT)));  // not an engine key
}

TEST(KeyFromSdlTest, MapsTheKeysTheGameReads) {
  // Letters and digits are sampled at both ends and in between. The Android back key shares
  // Escape, and keys paired with None are those the engine does not know, which Handle then
  // refuses.
  const std::pair<SDL_Keycode, KeyCode> table[] = {
      {SDLK_a, KeyCode::A},          {SDLK_m, KeyCode::M},           {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},     {SDLK_5, KeyCode::Alpha5},      {SDLK_9, KeyCode::Alpha9},
      {SDLK_SPACE, KeyCode::Space},  {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_RETURN, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_F1, KeyCode::F1},       {SDLK_F11, KeyCode::F11},
      {SDLK_F12, KeyCode::F12},      {SDLK_LSHIFT, KeyCode::None},   {SDLK_F13, KeyCode::None},
      {SDLK_KP_1, KeyCode::None},
  };
  for (auto [sdl, key] : table) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}
}  // namespace
