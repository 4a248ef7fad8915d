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

// A 0.4 s loop whose events lie on the frame boundaries of 0.1 s frames, played for a whole day:
// every pass delivers its events and its Complete once, in order, each in the frame of its time
// (by the elapsed time, summed exactly). Other frame rates are played over the last seconds of such
// a day (and of its 24th minute), the track time set there: its steps must still count at that size.
TEST(LongLoops, LoopEndEventsStayOnceAndInOrderForADayAtAnyFrameRate) {
  constexpr double kDay = 86400;
  struct Row {
    float dt;
    double from;  // about where the row starts: at the start of the pass before it
    long frames;
  };
  const Row rows[] = {{0.1f, 0, 864000}, {1.0f / 60, kDay - 4, 480}, {1.0f / 240, kDay - 4, 1920},
                      {1.0f / 30, kDay - 4, 240}, {0.02f, 1440 - 4, 400}};
  const float length = 0.4f;
  const std::vector<std::pair<std::string, float>> offsets = {
      {"start", 0}, {"a", 0.1f}, {"b", 0.2f}, {"c", 0.3f}, {"end", length}};
  for (const Row& row : rows) {
    const double firstPass = std::floor(row.from / length);
    const double from = firstPass * length;
    SCOPED_TRACE(testing::Message() << "frames of " << row.dt << " s from " << from << " s");
    auto data = std::make_shared<SkeletonData>("day");
    data->AddBone("root");
    Animation& loop = data->AddAnimation("loop");
    for (const auto& [name, at] : offsets) loop.AddEvent(at, name);
    AnimationState state(std::make_shared<AnimationStateData>(data));
    std::vector<std::string> expected;
    for (const auto& [name, at] : offsets) expected.push_back(name);
    expected.push_back("complete");

    // The notices in the order they came, each checked against the frame that reported it.
    long notices = 0, outOfOrder = 0, misplaced = 0;
    double frameFrom = from, frameTo = from;
    size_t next = 0;
    auto note = [&](const std::string& what, double offset) {
      if (what != expected[next]) ++outOfOrder;
      const double pass = firstPass + static_cast<double>(notices / 6);
      const double ideal = pass * length + offset;
      if (ideal < frameFrom - 1e-6 || ideal > frameTo + 1e-6) ++misplaced;
      ++notices;
      next = (next + 1) % expected.size();
    };
    state.AddListener({.Complete = [&](TrackEntry&) { note("complete", length); },
                       .Event = [&](TrackEntry&, const AnimationEvent& e) {
                         for (const auto& [name, at] : offsets)
                           if (name == e.Name) note(name, at);
                       }});
    TrackEntry* entry = state.SetAnimation(0, "loop", true);
    entry->TrackTime = from;
    state.Update(0);  // the first update takes the events at its start time too
    for (long i = 0; i < row.frames; ++i) {
      frameFrom = from + static_cast<double>(i) * row.dt;
      frameTo = from + static_cast<double>(i + 1) * row.dt;
      state.Update(row.dt);
    }
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(misplaced, 0);
    // Every notice of the run came: each one whose time lies in it.
    const double last = from + static_cast<double>(row.frames) * row.dt;
    long due = 0;
    for (double pass = firstPass; pass * length <= last; ++pass) {
      for (const auto& [name, at] : offsets) due += pass * length + at <= last;
      due += pass * length + length <= last;  // the Complete
    }
    EXPECT_EQ(notices, due);
  }
}
