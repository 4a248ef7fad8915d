#pragma once
// FinishScreen: the "well done" overlay opened on top of a level when it ends. A big smiling star
// pops in with a cheer, three little stars follow one by one, confetti stars fly out from the middle,
// and a big breathing button closes the overlay (its whole object goes).

#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/AppDefaultButton.h"

class FinishScreen : public Behaviour {
  COMPONENT(FinishScreen)

 public:
  Ref<Transform> _bigStar;
  std::vector<Ref<Transform>> _smallStars;
  // Each flies from the middle out to its own place (its local position in the scene data).
  std::vector<Ref<Transform>> _confetti;
  Ref<AppDefaultButton> _closeButton;
  AudioClipPtr _cheer;
  AudioClipPtr _starSound;

  static constexpr float kStarPop = 0.6f;
  static constexpr float kSmallStarGap = 0.25f;
  static constexpr float kConfettiFlight = 1.1f;
  static constexpr float kButtonDelay = 1.2f;

  void Start() override;
  // Closes the overlay.
  void Close();

 private:
  Routine Entrance();
};
