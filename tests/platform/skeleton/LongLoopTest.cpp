// A looping animation played for an hour: each event fires exactly once per pass, at its place,
// and each pass completes once, whatever the loop length and the frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/skeleton/AnimationState.h"

TEST(LongLoops, EveryEventAndCompleteFiresOncePerPassOverAnHour) {
  struct Row {
    float length;
    int fps;
  };
  const Row rows[] = {{0.4f, 60}, {1.0f / 3, 60}, {0.4f, 50}, {1.0f / 3, 30}, {0.7f, 144}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "loop " << row.length << " s at " << row.fps << " fps");
    auto data = std::make_shared<SkeletonData>("loops");
    data->AddBone("root");
    const std::map<std::string, float> offsets = {{"first", 0}, {"middle", row.length / 2}, {"last", row.length}};
    Animation& loop = data->AddAnimation("loop");
    for (const auto& [name, at] : offsets) loop.AddEvent(at, name);
    AnimationState state(std::make_shared<AnimationStateData>(data));

    // Each notice is checked against the frame that reported it: the k-th firing of an event
    // (and the k-th Complete) lies at k loops plus its offset.
    std::map<std::string, long> fired;
    long misplaced = 0;
    float from = 0, to = 0;
    const double eps = 1e-3;
    auto check = [&](const std::string& what, double offset) {
      const double ideal = static_cast<double>(fired[what]++) * row.length + offset;
      if (ideal < from - eps || ideal > to + eps) ++misplaced;
    };
    state.AddListener({.Complete = [&](TrackEntry&) { check("complete", row.length); },
                       .Event = [&](TrackEntry&, const AnimationEvent& e) { check(e.Name, offsets.at(e.Name)); }});
    TrackEntry* entry = state.SetAnimation(0, "loop", true);
    const float dt = 1.0f / static_cast<float>(row.fps);
    const long frames = 3600L * row.fps;
    for (long i = 0; i < frames; ++i) {
      from = entry->TrackTime;
      to = from + dt;
      state.Update(dt);
    }
    EXPECT_EQ(misplaced, 0);
    const double end = entry->TrackTime;
    auto expectPasses = [&](const std::string& what, double offset) {
      // Passes whose time is at or before the end (either count when the end is right on one).
      const long low = static_cast<long>(std::floor((end - offset - eps) / row.length)) + 1;
      const long high = static_cast<long>(std::floor((end - offset + eps) / row.length)) + 1;
      EXPECT_GE(fired[what], low) << what;
      EXPECT_LE(fired[what], high) << what;
    };
    for (const auto& [name, at] : offsets) expectPasses(name, at);
    expectPasses("complete", row.length);
  }
}
