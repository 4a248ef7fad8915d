#pragma once
// FullScreenCountDown: a full-screen count-down that pops in its items one per second (say "3",
// "2", "1", "go"), each with a sound (the last one with its own), and then runs _onEndCountDown and
// hides itself. The count-down object is the one this behaviour sits on. After the end the last
// item stays switched on inside the hidden object; a new start hides every item first.

#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class FullScreenCountDown : public Behaviour {
  COMPONENT(FullScreenCountDown)

 public:
  std::vector<Ref<GameObject>> _countDownItems;
  EventList _onEndCountDown;
  // Seconds of each item's pop-in (the items still come one per second).
  float _timePerItem = 1;
  AudioClipPtr _soundEffect;
  AudioClipPtr _finalSoundEffect;
  int _currentItem = -1;
  bool _counting = false;

  static constexpr float kSecondsPerItem = 1;

  void Awake() override;
  // Ignored while a count-down runs.
  void StartCountDown();

 private:
  void HideItems();
  Routine CountDown();
};
