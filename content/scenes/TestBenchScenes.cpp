// The developer bench: "TestBench" (start it with --scene TestBench) holds the key tester, and the
// two test overlays it opens. Keys: O, P open the overlays (C closes), Q, W effects, M, N music,
// S, F stop the music, T, Y narration; a click bursts the win particles, G flashes the wrong-move
// overlay and C also starts the count-down.

#include <string>

#include "app/BuildSettings.h"
#include "app/testbench/TestOverlay.h"
#include "app/testbench/Tester.h"
#include "content/ApplicationRoot.h"
#include "content/art/BrandArt.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/sound/Babble.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/ControllerBorrar.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/CountDownObject.h"
#include "content/shell/LevelPieces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
AudioClipPtr Share(AudioClip clip) { return std::make_shared<AudioClip>(std::move(clip)); }

AudioClipPtr Music(Mood mood, uint64_t seed, const char* name) {
  return Share(RenderLoop(ComposeLoop({.mood = mood}, seed)).ToLoopClip(name));
}

// One spoken line per language, made when it is first asked for and released after it is spoken.
void RegisterBenchNarrations() {
  for (std::string_view code : BuildSettings::Languages) {
    std::string path = "Narrations/" + std::string(code) + "/bench";
    if (Resources::Exists(path)) continue;
    Resources::AddFactory<AudioClip>(path, [code = std::string(code)] {
      return Share(Babble("hello little friend, this is " + code, 11, Voice::Narrator()).ToClip("bench"));
    });
  }
}

void Label(Transform* parent, const char* text, Vector2 at, float size) {
  GameObject* go = GameObject::Create("Label", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {1600, 120};
  rt->anchoredPosition = at;
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = Palette::Ink;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
}

// The whole overlay lives under its canvas, which carries the overlay behaviour: closing it takes
// the tint and the panel away with it.
Canvas* OverlayPanel(const char* name, const char* title, Color color) {
  Canvas* canvas = CommonObjects::OverlayCanvas(name, 10);
  CommonObjects::FullScreenImage("Tint", canvas->transform(), Palette::WithAlpha(Palette::Ink, 0.35f));
  Image* panel = CommonObjects::CentredImage("Panel", canvas->transform(), {1000, 500});
  panel->sprite = BrandArt::WhitePixel();
  panel->color = color;
  Label(canvas->transform(), title, {0, 60}, 64);
  Label(canvas->transform(), "press C to close", {0, -80}, 40);
  return canvas;
}
}  // namespace

void BuildTestBenchScene() {
  ApplicationRoot::Create();
  CommonObjects::MainCamera(Palette::Lighter(Palette::Mint, 0.4f));
  RegisterBenchNarrations();

  Canvas* canvas = CommonObjects::OverlayCanvas("BenchCanvas");
  Label(canvas->transform(), "Developer bench", {0, 300}, 72);
  Label(canvas->transform(), "O, P: overlays (C closes)   Q, W: effect, plain and random pitch", {0, 120}, 40);
  Label(canvas->transform(), "M, N: music, plain and crossfaded   S, F: stop music, at once and faded", {0, 40}, 40);
  Label(canvas->transform(), "T, Y: narration, translated and not", {0, -40}, 40);
  Label(canvas->transform(), "Click: a win burst there   G: wrong-move flash   C: count-down", {0, -120}, 40);

  Tester tester;
  tester.effect = Share(SoundEffects::Pop(5).ToClip("pop"));
  tester.music1 = Music(Mood::Happy, 1, "music1");
  tester.music2 = Music(Mood::Playful, 2, "music2");
  tester.narration = Share(Babble("bench", 11, Voice::Narrator()).ToClip("bench"));
  GameObject::Create("Tester")->AddComponent<Tester>(tester);

  // The effects of a level, triggered from the pointer and the keyboard.
  LevelPieces::CreateProgressEffects();
  ControllerBorrar borrar;
  borrar.countDown = CountDownObject::Create();
  GameObject::Create("ControllerBorrar")->AddComponent<ControllerBorrar>(borrar);
}

void BuildTestOverlayScene() {
  Canvas* canvas = OverlayPanel("TestOverlay", "Test overlay", Palette::Lighter(Palette::Yellow, 0.3f));
  TestOverlay overlay;
  overlay.sceneName = "TestOverlay";
  canvas->gameObject()->AddComponent<TestOverlay>(overlay);
}

void BuildTestOverlay2Scene() {
  Canvas* canvas = OverlayPanel("TestOverlay2", "Test overlay 2", Palette::Lighter(Palette::Sky, 0.3f));
  TestOverlay2 overlay;
  overlay.sceneName = "TestOverlay2";
  canvas->gameObject()->AddComponent<TestOverlay2>(overlay);
}
