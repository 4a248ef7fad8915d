// Update and Apply of a running character must not allocate once every track is going: a scene
// full of characters poses them all every frame.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every plain form of new and delete is replaced together, so each pair stays matched.
namespace {
void* CountedAllocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* CountedAllocateOrThrow(std::size_t size) {
  if (void* memory = CountedAllocate(size)) return memory;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocateOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {
// A chain of 30 bones, a slot on each, and three animations keying all of them.
std::shared_ptr<SkeletonData> MakeThirtyBoneCharacter() {
  auto data = std::make_shared<SkeletonData>("caterpillar");
  std::string parent;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "bone" + std::to_string(i);
    data->AddBone(name, parent, {.X = 0.2f});
    data->AddSlot(name, name, {.Picture = std::make_shared<Picture>(2, 2)});
    parent = name;
  }
  for (const char* animationName : {"crawl", "wiggle", "blush"}) {
    Animation& animation = data->AddAnimation(animationName);
    for (int i = 0; i < 30; ++i) {
      animation.RotateKeys(i, {{0, 0}, {0.5f, 10.0f + i, KeyCurve::EaseInOut()}, {1, 0}});
      animation.TranslateKeys(i, {{0, {0, 0}}, {1, {0.1f, 0}}});
      animation.ScaleKeys(i, {{0, {1, 1}}, {0.5f, {1.2f, 0.8f}}, {1, {1, 1}}});
      animation.ColorKeys(i, {{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0.5f, 0.5f}}});
    }
    animation.AddEvent(0.25f, "step").AddEvent(0.75f, "step");
  }
  return data;
}
}  // namespace

TEST(Allocation, UpdateAndApplyOfARunningCharacterDoNotAllocate) {
  auto data = MakeThirtyBoneCharacter();
  auto mixes = std::make_shared<AnimationStateData>(data);
  mixes->DefaultMix = 0.3f;
  AnimationState state(mixes);
  Skeleton skeleton(data);
  int events = 0;
  state.AddListener({.Event = [&events](TrackEntry&, const AnimationEvent&) { ++events; }});
  state.SetAnimation(0, "crawl", true);
  state.SetAnimation(1, "wiggle", true)->Alpha = 0.5f;
  state.SetAnimation(2, "blush", true);
  std::vector<SkeletonDrawItem> items;
  const auto frame = [&] {
    state.Update(1.0f / 60);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    skeleton.CollectDrawItems(items);
  };
  for (int i = 0; i < 10; ++i) frame();  // warm up the reused buffers
  // A cross-fade that ends, and its old entry with it, while allocations are counted.
  int ends = 0;
  TrackEntry* crawl = state.SetAnimation(2, "crawl", true);
  crawl->MixingFrom()->Listener.End = [&ends](TrackEntry&) { ++ends; };

  counting = true;
  for (int i = 0; i < 600; ++i) frame();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_GT(events, 20);  // the loops really ran and reported
  EXPECT_EQ(items.size(), 30u);
}
