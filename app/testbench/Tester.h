#pragma once
// The developer bench's keyboard tester: keys open the test overlays and play sounds through the
// sound manager, the same way the game does.
//   O, P: open overlay "TestOverlay" / "TestOverlay2"
//   Q, W: effect, plain / with random pitch       M, N: music1 plain / music2 with crossfade
//   S, F: stop music at once / with a fade-out    T, Y: narration translated / untranslated

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"

class Tester : public Behaviour {
  COMPONENT(Tester)

 public:
  AudioClipPtr effect;
  AudioClipPtr music1;
  AudioClipPtr music2;
  AudioClipPtr narration;

  void Update() override;
};
