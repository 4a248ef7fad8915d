#include "app/Transition.h"

#include "app/ManagerScenes.h"
#include "app/ManagerSound.h"
#include "platform/base/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "toolkit/tween/CodeAnimation.h"

std::string Transition::sceneToLoad = "Menu";

void Transition::Load(const std::string& scene) {
  CodeAnimation::StopAll();
  ManagerScenes::LoadSceneAdditive("Transition");
  // The transition scene is ready on a later frame, after this assignment.
  sceneToLoad = scene;
}

void Transition::Start() { StartRoutine(Sequence()); }

void Transition::SetCover(float alpha) {
  if (fadeImage) fadeImage->alpha = Mathf::Clamp01(alpha);
}

Routine Transition::Sequence() {
  ManagerSound::PlaySound(_transitionSFX);
  // The cover must outlive the single-mode load below.
  DontDestroyOnLoad(gameObject());
  if (loadingGif) loadingGif->SetActive(false);
  if (logo) {
    logo->SetLocalScale(logoInitialScale);
    CodeAnimation::Animate(logo, fadeTime, CodeAnimation::CurveType::OUT_QUAD, 0, 1.0f, 1.0f, 1.0f);
  }
  // Cover in: the first frame shows it fully transparent.
  float t = 0;
  do {
    SetCover(fadeTime > 0 ? t / fadeTime : 1);
    t += Time::deltaTime();
    co_await NextFrame();
  } while (t < fadeTime);
  SetCover(1);

  if (SceneManager::IsRegistered(sceneToLoad)) {
    // Only now, behind a full cover, does the new scene load.
    std::shared_ptr<AsyncOperation> load = ManagerScenes::LoadScene(sceneToLoad);
    load->allowSceneActivation = false;
    if (loadingGif) loadingGif->SetActive(true);
    while (load->progress() < 0.9f) co_await NextFrame();
    load->allowSceneActivation = true;
    while (load->progress() < 1.0f) co_await NextFrame();
  } else {
    // Such a load would never end and the cover would stay up for good: the scene that is
    // there is uncovered again instead.
    Log::Error("Transition: there is no scene named '" + sceneToLoad + "'; staying in the current scene");
  }

  if (loadingGif) loadingGif->SetActive(false);
  if (logo) {
    logo->SetLocalScale(Vector3::one());
    CodeAnimation::Animate(logo, fadeTime, CodeAnimation::CurveType::OUT_QUAD, 0, logoInitialScale.x, logoInitialScale.y,
                           logoInitialScale.z);
  }
  t = 0;
  do {
    SetCover(fadeTime > 0 ? 1 - t / fadeTime : 0);
    t += Time::deltaTime();
    co_await NextFrame();
  } while (t < fadeTime);
  SetCover(0);
  Destroy(gameObject());
}
