#pragma once
// A small character for the skeleton tests, and a recorder of animation state notices.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

inline PicturePtr TestPicture(const char* name) {
  auto picture = std::make_shared<Picture>(4, 4, Rgba8{255, 255, 255, 255});
  picture->name = name;
  return picture;
}

// Bones root > body > head, body > arm; slots body, head, mud (hidden overlay, setup alpha 0.2),
// eyes (attachments "open" in setup and "closed"). Animations:
//   idle    1 s, head 0 -> 20 -> 0 degrees, event "blink" at 0.5
//   wave    1 s, arm +0 -> +90 degrees
//   look20, look40   1 s, head held at 20 and 40 degrees
//   llegada 3 s, body slides from x -3 to 0
//   mud     1 s, the mud overlay shown at alpha 1
//   blink   1 s, eyes closed from 0.25 to 0.5
//   ticks   1 s, events "first" at 0, "middle" at 0.5 (payload 7, 1.5, "half"), "last" at 1
inline std::shared_ptr<SkeletonData> MakeTestCharacter() {
  auto data = std::make_shared<SkeletonData>("kid");
  data->AddBone("root");
  data->AddBone("body", "root", {.Y = 1});
  data->AddBone("head", "body", {.Y = 1});
  data->AddBone("arm", "body", {.X = 0.5f, .Rotation = 10});
  data->AddSlot("body", "body", {.Picture = TestPicture("body")});
  data->AddSlot("head", "head", {.Picture = TestPicture("head"), .Y = 0.25f});
  data->AddSlot("mud", "body", {}, Color(1, 1, 1, 0.2f));
  data->AddAttachment("mud", {.Name = "mud", .Picture = TestPicture("mud")});
  data->AddSlot("eyes", "head", {.Name = "open", .Picture = TestPicture("open")});
  data->AddAttachment("eyes", {.Name = "closed", .Picture = TestPicture("closed")});

  data->AddAnimation("idle").RotateKeys("head", {{0, 0}, {0.5f, 20}, {1, 0}}).AddEvent(0.5f, "blink");
  data->AddAnimation("wave").RotateKeys("arm", {{0, 0}, {1, 90}});
  data->AddAnimation("look20").RotateKeys("head", {{0, 20}}).Duration = 1;
  data->AddAnimation("look40").RotateKeys("head", {{0, 40}}).Duration = 1;
  data->AddAnimation("llegada").TranslateKeys("body", {{0, {-3, 0}}, {3, {0, 0}}});
  Animation& mud = data->AddAnimation("mud");
  mud.AttachmentKeys("mud", {{0, "mud"}}).AlphaKeys("mud", {{0, 1}});
  mud.Duration = 1;
  data->AddAnimation("blink").AttachmentKeys("eyes", {{0.25f, "closed"}, {0.5f, "open"}}).Duration = 1;
  data->AddAnimation("ticks")
      .AddEvent(0, "first")
      .AddEvent(0.5f, "middle", 7, 1.5f, "half")
      .AddEvent(1, "last");
  return data;
}

// A state and a skeleton of the test character.
struct TestRig {
  std::shared_ptr<SkeletonData> data = MakeTestCharacter();
  std::shared_ptr<AnimationStateData> mixes = std::make_shared<AnimationStateData>(data);
  AnimationState state{mixes};
  Skeleton skeleton{data};

  void Step(float seconds) {
    state.Update(seconds);
    state.Apply(skeleton);
  }
  float HeadRotation() { return skeleton.FindBone("head")->Rotation; }
  float ArmRotation() { return skeleton.FindBone("arm")->Rotation; }
  float MudAlpha() { return skeleton.FindSlot("mud")->Color.a; }
  std::string CurrentName(int track) {
    const TrackEntry* entry = state.GetCurrent(track);
    return entry ? entry->Animation->Name : "none";
  }
};

// Records every notice of a state as "start idle", "event blink idle", ...
class NoticeRecorder {
 public:
  explicit NoticeRecorder(AnimationState& state) {
    state.AddListener({
        .Start = [this](TrackEntry& entry) { Add("start", entry); },
        .Interrupt = [this](TrackEntry& entry) { Add("interrupt", entry); },
        .End = [this](TrackEntry& entry) { Add("end", entry); },
        .Complete = [this](TrackEntry& entry) { Add("complete", entry); },
        .Event = [this](TrackEntry& entry, const AnimationEvent& event) { Add("event " + event.Name, entry); },
    });
  }

  std::vector<std::string> lines;

  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

 private:
  void Add(const std::string& what, const TrackEntry& entry) { lines.push_back(what + " " + entry.Animation->Name); }
};
