#pragma once
// A small character for the animation component tests, and behaviours that record what they hear.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonDataAsset.h"
#include "platform/core/Engine.h"

inline PicturePtr SizedPicture(int width, int height, Vector2 pivot, const char* name) {
  auto picture = std::make_shared<Picture>(width, height, Rgba8{255, 255, 255, 255});
  picture->pixelsPerUnit = 100;
  picture->pivot = pivot;
  picture->name = name;
  return picture;
}

// Bones root > body (at 1, 0) > arm (at 0, 1, turned 90 degrees).
// Slots, back to front: shadow (on root, 10x10 px, setup alpha 0.5), body (100x50 px = 1 x 0.5
// units, centred), arm (20x40 px = 0.2 x 0.4 units, pivot at its bottom left), mud (nothing shown).
// Animations:
//   walk    0.5 s  body turns 0 -> 30 -> 0 degrees; event "step" at 0.25
//   jump    0.25 s body moves up 0 -> 1
//   double  0.5 s  events "first" and "second", both at 0.25
//   fade    1 s    body slot alpha held at 0
//   wave    1 s    arm +0 -> +90 degrees
inline std::shared_ptr<SkeletonData> MakeTestSkeletonData(const std::string& name = "kid") {
  auto data = std::make_shared<SkeletonData>(name);
  data->AddBone("root");
  data->AddBone("body", "root", {.X = 1});
  data->AddBone("arm", "body", {.Y = 1, .Rotation = 90});
  data->AddSlot("shadow", "root", {.Picture = SizedPicture(10, 10, {0.5f, 0.5f}, "shadow")}, Color(1, 1, 1, 0.5f));
  data->AddSlot("body", "body", {.Picture = SizedPicture(100, 50, {0.5f, 0.5f}, "body")});
  data->AddSlot("arm", "arm", {.Picture = SizedPicture(20, 40, {0, 0}, "arm")});
  data->AddSlot("mud", "body");
  data->AddAnimation("walk").RotateKeys("body", {{0, 0}, {0.25f, 30}, {0.5f, 0}}).AddEvent(0.25f, "step");
  data->AddAnimation("jump").TranslateKeys("body", {{0, {0, 0}}, {0.25f, {0, 1}}});
  Animation& twin = data->AddAnimation("double");
  twin.AddEvent(0.25f, "first").AddEvent(0.25f, "second");
  twin.Duration = 0.5f;
  data->AddAnimation("fade").AlphaKeys("body", {{0, 0}}).Duration = 1;
  data->AddAnimation("wave").RotateKeys("arm", {{0, 0}, {1, 90}});
  return data;
}

inline SkeletonDataAssetPtr MakeTestAsset(const std::string& name = "kid") {
  return SkeletonDataAsset::Create(MakeTestSkeletonData(name));
}

// Records the animation events it hears as "label:name".
class EventRecorder : public Behaviour {
  COMPONENT(EventRecorder)

 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "rec";
  void OnAnimationEvent(const std::string& name) override {
    if (journal) journal->push_back(label + ":" + name);
  }
};

inline const char* NoticeName(SkeletonNoticeType type) {
  switch (type) {
    case SkeletonNoticeType::Start: return "start";
    case SkeletonNoticeType::Interrupt: return "interrupt";
    case SkeletonNoticeType::End: return "end";
    case SkeletonNoticeType::Complete: return "complete";
    case SkeletonNoticeType::Event: return "event";
  }
  return "?";
}

// A listener that writes every notice into `journal` as "kind animation[/event]@frame".
inline SkeletonListener JournalListener(std::vector<std::string>& journal) {
  auto note = [&journal](const SkeletonNotice& n) {
    std::string line = std::string(NoticeName(n.Type)) + " " + n.AnimationName();
    if (n.Event) line += "/" + n.EventName();
    journal.push_back(line + "@" + std::to_string(Engine::current().clock().frameCount));
  };
  return {.Start = note, .Interrupt = note, .End = note, .Complete = note, .Event = note};
}
