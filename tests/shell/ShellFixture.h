#pragma once
// A fresh engine with a temporary profile folder, the application root of the game (sound manager,
// tween runner, Main, the wallet) and a main camera; every sound, music start and stop the game asks for is
// written to `sounds` as "sound <clip>", "sound <clip> random", "music <clip>", "stop music".

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/ProfileFixture.h"
#include "app/Transition.h"
#include "content/ApplicationRoot.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "toolkit/AppServices.h"

class ShellTest : public ProfileTest {
 protected:
  struct Heard {
    double time;
    std::string what;
  };
  std::vector<Heard> heard;
  GameObject* root = nullptr;

  void SetUp() override {
    ProfileTest::SetUp();
    // The target of the last transition is kept by the program: a test starts from none, whatever
    // test ran before it.
    Transition::sceneToLoad.clear();
    // The first scene holds the camera and the root together: the wallet takes the camera on its first frame.
    MakeCamera();
    root = ApplicationRoot::Create();
    DontDestroyOnLoad(root);
    Frames(1);
    ListenToSounds();
  }
  void TearDown() override {
    AppServices::Uninstall();
    ProfileTest::TearDown();
  }

  // Wraps the root's sound hooks so that every request is recorded and then played.
  void ListenToSounds() {
    AppServices::Hooks hooks = AppServices::hooks();
    auto play = hooks.PlaySound;
    hooks.PlaySound = [this, play](const AudioClipPtr& c, bool r) {
      Note("sound " + Name(c) + (r ? " random" : ""));
      if (play) play(c, r);
    };
    auto music = hooks.PlayMusic;
    hooks.PlayMusic = [this, music](const AudioClipPtr& c, bool x) {
      Note("music " + Name(c) + (x ? " crossfade" : ""));
      if (music) music(c, x);
    };
    auto stop = hooks.StopMusic;
    hooks.StopMusic = [this, stop](bool f) {
      Note(std::string("stop music") + (f ? " fade" : ""));
      if (stop) stop(f);
    };
    AppServices::Install(std::move(hooks));
  }
  bool NoErrorsOrWarnings() const { return log.texts(LogLevel::Error).empty() && log.texts(LogLevel::Warning).empty(); }
  static std::string Name(const AudioClipPtr& clip) { return clip ? clip->name() : std::string("null"); }
  void Note(std::string what) { heard.push_back({engine.clock().time, std::move(what)}); }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const Heard& h : heard) out.push_back(h.what);
    return out;
  }
  int CountHeard(const std::string& what) const {
    int n = 0;
    for (const Heard& h : heard) n += h.what == what;
    return n;
  }

  Camera* MakeCamera() {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    return camera;
  }
  static Vector2 ScreenOf(Vector2 world) { return Camera::main()->WorldToScreenPoint(Vector3(world)).xy(); }
  void PressAt(Vector2 w) { Input::FeedPointerDown(ScreenOf(w)); }
  void MoveTo(Vector2 w) { Input::FeedPointerMove(ScreenOf(w)); }
  void ReleaseAt(Vector2 w) { Input::FeedPointerUp(ScreenOf(w)); }
};
