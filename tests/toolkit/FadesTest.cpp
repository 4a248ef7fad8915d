#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeApp.h"
#include "ToolkitFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RawImage.h"
#include "toolkit/fades/ProgressEffects.h"
#include "toolkit/fades/ScreenEffectsCamera.h"

namespace {
using Calls = std::vector<std::string>;

class EffectsTest : public ToolkitTest {
 protected:
  FakeApp app;
  AudioClipPtr cheer = std::make_shared<AudioClip>("cheer", std::vector<float>(480, 0.0f));
  AudioClipPtr buzz = std::make_shared<AudioClip>("buzz", std::vector<float>(480, 0.0f));
  void SetUp() override {
    ToolkitTest::SetUp();
    app.Install();
  }
  ProgressEffects* MakeEffects(bool withTemplate, SpriteRenderer* overlay) {
    auto* go = GameObject::Create("Effects");
    go->transform()->SetLocalPosition({5, 5, 0});
    go->SetActive(false);
    auto* fx = go->AddComponent<ProgressEffects>();
    if (withTemplate) {
      GameObject* templ = GameObject::CreateTemplate("Confetti");
      templ->AddComponent<ParticleSystem>()->main.playOnAwake = false;
      fx->_winParticleSystemPF = templ;
    }
    fx->_winParticlesSoundFX = cheer;
    fx->_wrongOverlay = overlay;
    fx->_maxOverlayAlpha = 0.6f;
    fx->_wrongSoundFX = buzz;
    go->SetActive(true);
    return fx;
  }
};

TEST_F(EffectsTest, BurstEmitsAtThePointWithItsSound) {
  ProgressEffects* fx = MakeEffects(true, nullptr);
  EXPECT_EQ(ProgressEffects::Instance.get(), fx);
  ParticleSystem* emitter = fx->_particleSystem.get();
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->gameObject()->name, "Win Particles");
  EXPECT_EQ(emitter->transform()->parent(), fx->transform());
  EXPECT_EQ(emitter->transform()->position(), Vector3(0, 0, 0));  // at the origin

  fx->WinParticlesBurst({1, 2, 0});
  EXPECT_EQ(emitter->transform()->position(), Vector3(1, 2, 0));
  EXPECT_EQ(emitter->particleCount(), 200);
  EXPECT_EQ(app.calls, (Calls{"PlaySound cheer"}));
  // The second argument turns the sound off. No frame runs between the two bursts, so no particle
  // has aged away and 200 + 200 are counted.
  fx->WinParticlesBurst({0, 0, 0}, false);
  EXPECT_EQ(emitter->particleCount(), 400);
  EXPECT_EQ(app.calls.size(), 1u);

  // A later instance stays alive, unregistered.
  ProgressEffects* second = MakeEffects(false, nullptr);
  EXPECT_EQ(ProgressEffects::Instance.get(), fx);
  Frames(1);
  EXPECT_FALSE(second->gameObject()->IsBeingDestroyed());
}

TEST_F(EffectsTest, BurstWithoutATemplateStillPlaysTheSound) {
  ProgressEffects* fx = MakeEffects(false, nullptr);
  fx->WinParticlesBurst({1, 1, 0});
  // The sound does not depend on an emitter being there.
  EXPECT_EQ(app.calls, (Calls{"PlaySound cheer"}));
  fx->WrongOverlayFlash();  // no overlay: nothing at all
  // The buzz clip is set, so an unchanged count shows that the missing overlay also silences the
  // sound.
  EXPECT_EQ(app.calls.size(), 1u);
}

TEST_F(EffectsTest, WrongOverlayFlashesForPointFourSecondsAndARepeatRestartsIt) {
  auto* overlay = GameObject::Create("Overlay")->AddComponent<SpriteRenderer>();
  // Starts opaque, so the zero alpha below must come from the component, which keeps the red.
  overlay->color = Color(1, 0, 0, 1);
  ProgressEffects* fx = MakeEffects(false, overlay);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  EXPECT_EQ(overlay->color, Color(1, 0, 0, 0));

  fx->WrongOverlayFlash();
  EXPECT_EQ(app.calls, (Calls{"PlaySound buzz"}));
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  Frames(6);  // the 0.1 s rise is over
  EXPECT_NEAR(overlay->color.a, 0.6f, 1e-4f);
  EXPECT_EQ(overlay->color.r, 1);
  Frames(4);  // 0.2 s: the fall starts
  // Now 16 frames, 0.32 s, have passed since the flash began, and the alpha is on its way down
  // from 0.6.
  Frames(6);
  EXPECT_LT(overlay->color.a, 0.5f);
  fx->WrongOverlayFlash(false);  // again during the flash, silently: back to alpha 0
  EXPECT_EQ(overlay->color.a, 0);
  EXPECT_EQ(app.calls.size(), 1u);
  // 6 + 4 + 6 + 4 frames make 0.4 s from the first flash. The repeat is only 0.08 s old, so its
  // start did not cancel the earlier hiding.
  Frames(4);  // the first flash reaches its 0.4 s mark and hides the overlay
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(EffectsTest, ScreenEffectsCameraFollowsTheMainCameraOfEachScene) {
  Screen::SetSize(640, 360);
  SceneManager::Register("Level", [] {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({3, 4, -10});
    go->AddComponent<Camera>()->orthographicSize = 4.2f;
  });
  auto* holder = GameObject::Create("Screen effects");
  DontDestroyOnLoad(holder);
  holder->SetActive(false);
  auto* second = GameObject::Create("Effects camera", holder->transform())->AddComponent<Camera>();
  second->SetEnabled(false);
  auto* image = GameObject::Create("Target", holder->transform())->AddComponent<RawImage>();
  image->color = Color(0, 0, 0, 0.5f);
  auto* sec = holder->AddComponent<ScreenEffectsCamera>();
  sec->cam = second;
  sec->targetImage = image;
  holder->SetActive(true);
  ASSERT_TRUE(sec->texture);
  EXPECT_EQ(sec->texture->width(), 640);
  EXPECT_EQ(sec->texture->height(), 360);
  EXPECT_EQ(second->targetPicture, sec->texture);
  EXPECT_TRUE(second->enabled());
  EXPECT_EQ(image->texture, sec->texture);
  EXPECT_EQ(image->color, Color::white());

  SceneManager::LoadSceneAsync("Level");
  Frames(3);
  EXPECT_FLOAT_EQ(second->orthographicSize, 4.2f);
  EXPECT_EQ(holder->transform()->position(), Vector3(3, 4, -10));
}
}  // namespace
