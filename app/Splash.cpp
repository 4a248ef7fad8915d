/*
 * Plays the opening as one routine whose waits set the timing: the second logo is switched on
 * after about 5.5 seconds (0.5 + 4 + 0.5 + 0.5), and the lobby transition starts about 3.5 seconds
 * later.
 */
#include "app/Splash.h"

#include "app/ManagerSound.h"
#include "app/Transition.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void Splash::Start() { StartRoutine(Sequence()); }

Routine Splash::FadeForeground(float fromAlpha, float toAlpha) {
  const Color from{1, 1, 1, fromAlpha}, to{1, 1, 1, toAlpha};
  float t = 0;
  while (t < kFadeTime) {
    co_await NextFrame();
    t += Time::deltaTime();
    if (foreground) foreground->color = Color::Lerp(from, to, t / kFadeTime);
  }
}

Routine Splash::Sequence() {
  if (panelAnimation) {
    auto& state = panelAnimation->AnimationState();
    state.SetAnimation(0, "llegada", false);
    // "idle" takes over one second before "llegada" ends, less the mix.
    state.AddAnimation(0, "idle", false, -1);
  }
  hideWallet.Invoke();
  if (foreground) foreground->color = Color::white();
  if (panel) panel->SetActive(true);
  ManagerSound::PlaySound(wobblecrestyeah);

  co_await FadeForeground(1, 0);
  co_await Wait(4);
  co_await FadeForeground(0, 1);
  co_await Wait(0.5f);

  // Swapped while the foreground is opaque white, so the change is not seen.
  if (panel) panel->SetActive(false);
  if (logoVantor) logoVantor->SetActive(true);

  co_await FadeForeground(1, 0);
  co_await Wait(3);
  // No fade to white comes first: Transition brings its own cover.
  Transition::Load("Lobby");
}
