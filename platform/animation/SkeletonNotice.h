#pragma once
// What a SkeletonAnimation tells its listeners after each animation pass: an entry started, was
// interrupted, ended or completed a loop, or one of its animation's events was passed.
//
// A notice is a copy made when the animation state raised it, so it stays meaningful even when
// the entry it describes has ended and been reused; its pointers (animation, event) point into
// the skeleton data and are valid while the listener runs.

#include <functional>
#include <string>

#include "platform/skeleton/Animation.h"

enum class SkeletonNoticeType { Start, Interrupt, End, Complete, Event };

struct SkeletonNotice {
  SkeletonNoticeType Type = SkeletonNoticeType::Start;
  int TrackIndex = 0;
  const ::Animation* Animation = nullptr;
  bool Loop = false;
  // The event passed, for Type == Event; null otherwise.
  const AnimationEvent* Event = nullptr;

  const std::string& AnimationName() const { return Animation ? Animation->Name : NoName(); }
  const std::string& EventName() const { return Event ? Event->Name : NoName(); }

 private:
  static const std::string& NoName() {
    static const std::string none;
    return none;
  }
};

// Callbacks for the kinds of notice; any may be left empty.
struct SkeletonListener {
  std::function<void(const SkeletonNotice&)> Start{}, Interrupt{}, End{}, Complete{}, Event{};
};
