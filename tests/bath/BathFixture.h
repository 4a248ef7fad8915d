#pragma once
// A small bath built in code: the sound manager, the screen fade, a controller with its character
// (a skeleton of every animation name the bath uses, each 1 s long), the snowball parent, and
// helpers to make clips, hand templates and skeletons. Tests of the real "Washing" scene use
// WashingSceneFixture.h instead.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ManagerSound.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "toolkit/SkeletonWatch.h"
#include "toolkit/ToolkitFixture.h"
#include "toolkit/fades/Fade.h"
#include "toolkit/hand/Hand.h"

inline const std::vector<const char*>& BathAnimationNames() {
  static const std::vector<const char*> names = {
      "idle", "ok", "no", "laugh", "surprise", "surprise_idle", "cover", "hit", "dodge", "scare", "angry",
      "angry_idle", "cute", "cute2", "cute_idle", "dance1", "dance2", "dance3", "dance4", "dance5", "mud", "ice",
      "slime", "scubaglasses", "cold", "ice_throw", "ice_laugh", "ice_hit", "ice_dodge", "slime_idle", "slime_hit",
      "slime_dodge", "slime_disgust", "slime_dizzy", "slime_no", "face_water", "face_burned", "face_lemon",
      "fly_idle", "fly_surprise", "fly_fall", "space_idle", "space_surprise", "space_dizzy", "gold", "idle_worms"};
  return names;
}

// Long enough that a one-shot still sounds when a test counts it.
inline AudioClipPtr TestClip(const std::string& name, float seconds = 3) {
  return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.0f));
}

inline std::vector<AudioClipPtr> TestClips(const std::string& name, int n) {
  std::vector<AudioClipPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(TestClip(name + std::to_string(i)));
  return out;
}

// The name playing on a track of a skeleton, or "" when the track is empty.
inline std::string Playing(SkeletonAnimation* skeleton, int track) {
  const TrackEntry* e = skeleton ? skeleton->AnimationState().GetCurrent(track) : nullptr;
  return e && e->Animation ? e->Animation->Name : std::string();
}

// A tutorial hand template: the Hand on the root, its skeleton ("click", "in", "out") on a child.
inline GameObject* MakeHandTemplate() {
  GameObject* root = GameObject::CreateTemplate("Hand");
  GameObject* art = GameObject::Create("HandArt", root->transform());
  art->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("hand", {{"click", 0.3f}, {"in", 0.3f}, {"out", 0.3f}}));
  root->AddComponent<Hand>();
  return root;
}

class BathTest : public ToolkitTest {
 protected:
  ManagerSound* sound = nullptr;
  Fade* fade = nullptr;
  Image* flash = nullptr;
  Washing::Controller* controller = nullptr;
  Character* character = nullptr;
  SkeletonAnimation* skeleton = nullptr;
  Transform* snowBalls = nullptr;

  void SetUp() override {
    ToolkitTest::SetUp();
    sound = GameObject::Create("Sound")->AddComponent<ManagerSound>();
    Canvas* canvas = GameObject::Create("FadeCanvas")->AddComponent<Canvas>();
    GameObject* image = GameObject::Create("Flash", canvas->transform());
    flash = image->AddComponent<Image>();
    Fade f;
    f.imageStandard = flash;
    fade = GameObject::Create("Fade")->AddComponent<Fade>(f);
    snowBalls = GameObject::Create("SnowBalls")->transform();
  }

  // The character with its voice sets (each of `voices` clips); the controller made first.
  void MakeBath(int voices = 3, Vector2 rangeTime = {1, 1}) {
    GameObject* level = GameObject::Create("Level");
    Washing::Controller c;
    c.ParentSnowBall = snowBalls;
    controller = level->AddComponent<Washing::Controller>(c);
    GameObject* body = GameObject::Create("Character");
    std::vector<std::pair<const char*, float>> animations;
    for (const char* n : BathAnimationNames()) animations.push_back({n, 1.0f});
    skeleton = body->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("bather", animations));
    body->AddComponent<CapsuleCollider2D>();
    Character ch;
    ch._rangeTime = rangeTime;
    ch._throwBallHit = TestClip("throwhit");
    ch._laughs = TestClips("laugh", voices);
    ch._sad = TestClips("sad", voices);
    ch._scare = TestClips("scare", voices);
    ch._yeahs = TestClips("yeah", voices);
    ch._surprise = TestClips("surprise", voices);
    ch._ohs = TestClips("oh", voices);
    ch._disgust = TestClips("disgust", voices);
    ch._rainbows = TestClips("rainbow", voices);
    ch._waws = TestClips("waw", voices);
    ch._glups = TestClips("glup", voices);
    GameObject* ball = GameObject::CreateTemplate("SnowBall");
    ball->AddComponent<SpriteRenderer>();
    GameObject::Create("Trail", ball->transform())->AddComponent<TrailRenderer>();
    ch._prefab = ball;
    GameObject* left = GameObject::Create("TrailLeft", body->transform());
    GameObject* right = GameObject::Create("TrailRight", body->transform());
    ch._trailLeft = left->AddComponent<TrailRenderer>();
    ch._trailRight = right->AddComponent<TrailRenderer>();
    character = body->AddComponent<Character>(ch);
    controller->Character = character;
  }

  int Voices() const { return sound->_effectsSource->oneShotCount(); }

  // A main camera at the origin showing 10 units of height, for tests that touch with a finger.
  Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = 5;
    return camera;
  }
  static Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(Vector3(world)).xy(); }

  // Frames of 1/32 s, exact in binary, so that a timed step lands on a frame.
  static constexpr float kDt = 1.0f / 32;
  double Now() const { return engine.clock().time; }
  // Steps frames of kDt up to the last frame before `t` seconds of game time.
  void Before(double t) {
    while (Now() + kDt < t - 1e-9) engine.Step(kDt);
  }
  // Steps on to the first frame at or after `t`.
  void At(double t) {
    Before(t);
    if (Now() < t - 1e-9) engine.Step(kDt);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
};
