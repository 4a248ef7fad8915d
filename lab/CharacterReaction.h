#pragma once
// CharacterReaction: a character of the laboratory that answers touches and, left alone, reacts by
// itself now and then. A touch bursts a few celebration particles at it and runs Event (the scene
// binds the blowing of the balloon to it), then ignores touches for _timeToWait seconds. With
// _autoReaction on, every _timeAnim seconds of standing idle ("lobby_idle" on track 0) it plays one
// of _animsNames and goes back to idle. With no names laid out it never reacts.

#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Laboratory {

class CharacterReaction : public Behaviour {
  COMPONENT(CharacterReaction)

 public:
  static constexpr const char* kIdle = "lobby_idle";

  Ref<SkeletonAnimation> _character;
  float _timeToWait = 0.5f;
  float _timeAnim = 3;
  std::vector<std::string> _animsNames;
  bool _autoReaction = false;
  EventList Event;
  bool _wait = false;
  float _time = 0;

  void Update() override;
  void OnPointerDown() override;

  // A random reaction now, back to idle after it.
  void RandomReact();

 private:
  Routine TouchPause();
};

}  // namespace Laboratory
