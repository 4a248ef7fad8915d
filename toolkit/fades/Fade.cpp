/*
 * Drives colour flashes on two images that Awake switches off. FadeTo picks the image and starts
 * Flash, a coroutine that changes the colour frame by frame and runs the callbacks after the rise,
 * the hold and the fall.
 */
#include "toolkit/fades/Fade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

Ref<Fade> Fade::_instance;

namespace {
// Below this alpha the start colour counts as transparent and the image is switched off at the end.
constexpr float kVisibleAlpha = 0.05f;

void SwitchOff(const Ref<Image>& image) {
  if (image) image->SetEnabled(false);
}
}  // namespace

void Fade::Awake() {
  if (_instance && _instance.get() != this) Destroy(gameObject());
  else _instance = this;
  SwitchOff(imageStandard);
  SwitchOff(imageAdditive);
}

void Fade::FadeTo(Color start, Color end, Option option, float raise, float duration, Action raiseCallback,
                  Action durationCallback, Action endCallback) {
  Ref<Image> image = option == Option::Standard ? imageStandard : imageAdditive;
  StartRoutine(Flash(image, start, end, raise, duration, std::move(raiseCallback), std::move(durationCallback),
                     std::move(endCallback)));
}

Routine Fade::Flash(Ref<Image> image, Color start, Color end, float raise, float duration, Action raiseCallback,
                    Action durationCallback, Action endCallback) {
  // A raise of 0 would divide by zero, so it jumps to the full blend. With raise 0.3 and d 0.15
  // the factor is 0.5. The image is tested on each call because frames pass in between.
  auto blend = [&image, raise](Color from, Color to, float d) {
    if (image) image->color = Color::Lerp(from, to, raise > 0 ? d / raise : 1.0f);
  };
  if (image) {
    image->color = start;
    image->SetEnabled(true);
  }
  float d = 0;
  // The body runs before the test, so even a raise of 0 takes one frame and shows the end colour.
  do {
    co_await NextFrame();
    d += Time::deltaTime();
    blend(start, end, d);
  } while (d < raise);
  if (raiseCallback) raiseCallback();

  co_await WaitRealtime(duration);
  if (durationCallback) durationCallback();

  d = 0;
  do {
    co_await NextFrame();
    d += Time::deltaTime();
    blend(end, start, d);
  } while (d < raise);
  if (endCallback) endCallback();
  // A start alpha of 0.04 switches the image off; 0.05 or more leaves it on, tinted with start.
  if (start.a < kVisibleAlpha) SwitchOff(image);
}
