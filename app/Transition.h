#pragma once
// The covering transition between main scenes. Transition::Load opens the additive scene
// "Transition"; its root fades a cover in (the logo grows on it), loads the target in single mode
// behind the cover while the loading indicator turns, and fades the cover out on the new scene.

#include <string>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

class Transition : public Behaviour {
  COMPONENT(Transition)

 public:
  // The scene the next transition loads; "Menu" before any request.
  static std::string sceneToLoad;

  // The full-screen cover (its opacity is faded).
  Ref<CanvasGroup> fadeImage;
  float fadeTime = 0.42f;
  Ref<GameObject> loadingGif;
  Ref<Transform> logo;
  // The logo's scale while the cover is clear.
  Vector3 logoInitialScale{0.6f, 0.6f, 1};
  AudioClipPtr _transitionSFX;

  // Changes to `scene` through the transition: stops every tween, opens "Transition", names the target.
  static void Load(const std::string& scene);

  void Start() override;

 private:
  Routine Sequence();
  void SetCover(float alpha);
};
