#pragma once
// Fade: tints the whole screen with a colour that rises, holds and falls back (the red flash of a
// wrong answer, a coloured flash when the character is hit). One live instance, Fade::_instance;
// a later copy destroys its own object when created.
//
// A flash sets the image to `start` and switches it on; over `raise` seconds (from the next frame)
// it blends to `end`, holds `duration` seconds of real time, blends back over `raise` seconds, and
// switches the image off again if `start` is (nearly) transparent. Two flashes on one image run
// side by side; the later one in a frame decides the colour.

#include <functional>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

class Fade : public Behaviour {
  COMPONENT(Fade)

 public:
  enum class Option { Standard = 0, Additive = 1, Both = 2 };
  using Action = std::function<void()>;

  Fade() { receivesUpdates_ = false; }

  static Ref<Fade> _instance;

  // Full-screen images: normal blending for Standard, additive blending for the other options.
  Ref<Image> imageStandard;
  Ref<Image> imageAdditive;

  void Awake() override;

  // Starts the flash on the fade object and returns at once.
  void FadeTo(Color start, Color end, Option option, float raise = 0.3f, float duration = 1,
              Action raiseCallback = {}, Action durationCallback = {}, Action endCallback = {});

 private:
  Routine Flash(Ref<Image> image, Color start, Color end, float raise, float duration, Action raiseCallback,
                Action durationCallback, Action endCallback);
};
