// The cost of a scene's characters per frame: 20 skeletons of 30 bones, each posed from a looping
// animation (Update, Apply, UpdateWorldTransform) and turned into draw items. Time per iteration
// is the time of one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frame.h"

namespace {
constexpr int kCharacters = 20;
constexpr int kBones = 30;
constexpr float kFrame = 1 / 60.0f;

// A chain of bones, a slot with a picture on each, and two animations keying every bone.
std::shared_ptr<SkeletonData> MakeCharacter() {
  auto data = std::make_shared<SkeletonData>("caterpillar");
  auto picture = std::make_shared<Picture>(16, 16, Rgba8{255, 255, 255, 255});
  std::string parent;
  for (int i = 0; i < kBones; ++i) {
    const std::string name = "bone" + std::to_string(i);
    data->AddBone(name, parent, {.X = 0.2f});
    data->AddSlot(name, name, {.Picture = picture});
    parent = name;
  }
  for (const char* animationName : {"crawl", "wiggle"}) {
    Animation& animation = data->AddAnimation(animationName);
    for (int i = 0; i < kBones; ++i) {
      animation.RotateKeys(i, {{0, 0}, {0.5f, 10.0f + i, KeyCurve::EaseInOut()}, {1, 0}});
      animation.TranslateKeys(i, {{0, {0, 0}}, {1, {0.1f, 0}}});
      animation.ScaleKeys(i, {{0, {1, 1}}, {0.5f, {1.2f, 0.8f}}, {1, {1, 1}}});
      animation.ColorKeys(i, {{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0.5f, 1}}});
    }
    animation.AddEvent(0.25f, "step").AddEvent(0.75f, "step");
  }
  return data;
}

// The runtime alone: state, skeleton and the draw-item list of each character.
void BM_Skeletons_Runtime(benchmark::State& state) {
  auto data = MakeCharacter();
  auto mixes = std::make_shared<AnimationStateData>(data);
  std::vector<std::unique_ptr<AnimationState>> states;
  std::vector<Skeleton> skeletons;
  for (int i = 0; i < kCharacters; ++i) {
    states.push_back(std::make_unique<AnimationState>(mixes));
    states.back()->SetAnimation(0, i % 2 ? "crawl" : "wiggle", true);
    states.back()->Update(0.05f * static_cast<float>(i));  // out of step with each other
    skeletons.emplace_back(data);
  }
  std::vector<SkeletonDrawItem> items;
  size_t drawn = 0;
  for (auto _ : state) {
    drawn = 0;
    for (int i = 0; i < kCharacters; ++i) {
      states[static_cast<size_t>(i)]->Update(kFrame);
      states[static_cast<size_t>(i)]->Apply(skeletons[static_cast<size_t>(i)]);
      skeletons[static_cast<size_t>(i)].UpdateWorldTransform();
      skeletons[static_cast<size_t>(i)].CollectDrawItems(items);
      drawn += items.size();
    }
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["draw_items"] = static_cast<double>(drawn);
}

// The same characters as scene objects: the engine frame (the animation system's pass with its
// notices) and the frame's quads collected from every draw source.
void BM_Skeletons_Scene(benchmark::State& state) {
  Engine engine;
  auto asset = SkeletonDataAsset::Create(MakeCharacter());
  int events = 0;
  for (int i = 0; i < kCharacters; ++i) {
    auto* character = SkeletonAnimation::NewSkeletonAnimationGameObject(asset);
    character->transform()->SetLocalPosition({static_cast<float>(i % 5) * 2, static_cast<float>(i / 5) * 2, 0});
    character->AnimationName = i % 2 ? "crawl" : "wiggle";
    character->loop = true;
    character->Initialize(true);
    character->AnimationState().GetCurrent(0)->TrackTime = 0.05f * static_cast<float>(i);
    character->AddListener({.Event = [&events](const SkeletonNotice&) { ++events; }});
  }
  DrawList list;
  engine.Step(kFrame);
  CollectFrame(list);
  for (auto _ : state) {
    engine.Step(kFrame);
    CollectFrame(list);
    benchmark::DoNotOptimize(list.quads().data());
  }
  state.counters["quads"] = static_cast<double>(list.quads().size());
  state.counters["events_per_frame"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
}  // namespace

BENCHMARK(BM_Skeletons_Runtime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Skeletons_Scene)->Unit(benchmark::kMicrosecond);
