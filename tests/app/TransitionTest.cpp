#include <algorithm>

#include "ProfileFixture.h"
#include "app/LoadingGif.h"
#include "app/ManagerScenes.h"
#include "app/ManagerSound.h"
#include "app/Splash.h"
#include "app/Transition.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
// What the transition scene holds: a cover with a logo and the loading indicator.
void BuildTransitionScene() {
  auto* root = GameObject::Create("Transition");
  auto* cover = GameObject::Create("Cover", root->transform());
  auto* group = cover->AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* logo = GameObject::Create("Logo", cover->transform());
  auto* gif = GameObject::Create("Loading", cover->transform());
  gif->AddComponent<LoadingGif>();
  Transition proto;
  proto.fadeImage = group;
  proto.loadingGif = gif;
  proto.logo = logo->transform();
  proto.logoInitialScale = {0.5f, 0.5f, 1};
  root->AddComponent<Transition>(proto);
}

class TransitionTest : public ProfileTest {
 protected:
  Ref<CanvasGroup> cover;
  void SetUp() override {
    ProfileTest::SetUp();
    Transition::sceneToLoad = "Menu";
    auto* root = GameObject::Create("Root");
    root->AddComponent<ManagerSound>();
    root->AddComponent<CodeAnimation>();
    DontDestroyOnLoad(root);
    ManagerScenes::Initialize();
    SceneManager::Register("Transition", BuildTransitionScene);
    SceneManager::Register("Target", [] { GameObject::Create("target"); });
    SceneManager::Register("Old", [] { GameObject::Create("old"); });
    SceneManager::LoadSceneAsync("Old");
    Frames(1);
  }
  CanvasGroup* Cover() {
    if (!cover)
      if (auto* go = GameObject::Find("Cover")) cover = go->GetComponent<CanvasGroup>();
    return cover.get();
  }
};
}  // namespace

TEST_F(TransitionTest, CoversLoadsBehindTheCoverAndUncovers) {
  EXPECT_EQ(Transition::sceneToLoad, "Menu");
  Transition::Load("Target");
  EXPECT_EQ(Transition::sceneToLoad, "Target");
  Frames(1, 0.02f);  // the transition scene arrives
  ASSERT_NE(Cover(), nullptr);
  Frames(1, 0.02f);  // its first frame: fully transparent
  EXPECT_FLOAT_EQ(Cover()->alpha, 0.0f);
  std::vector<float> alphas;
  bool targetBeforeOpaque = false;
  while (Cover()->alpha < 1.0f && alphas.size() < 100) {
    engine.Step(0.02f);
    alphas.push_back(Cover()->alpha);
    if (Cover()->alpha < 1.0f && GameObject::Find("target")) targetBeforeOpaque = true;
  }
  EXPECT_FALSE(targetBeforeOpaque);
  // About 0.42 s of fading at 0.02 s per frame.
  EXPECT_NEAR(alphas.size(), 21, 1);
  for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]);
  // The loading indicator shows while the target loads, and the old scene goes.
  EXPECT_TRUE(GameObject::Find("Loading") != nullptr || GameObject::Find("target") != nullptr);
  Frames(4, 0.02f);
  EXPECT_NE(GameObject::Find("target"), nullptr);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_EQ(ManagerScenes::activeScene, "Target");
  EXPECT_EQ(GameObject::Find("Loading"), nullptr);  // hidden again
  Frames(30, 0.02f);
  EXPECT_EQ(GameObject::Find("Transition"), nullptr);  // it removed itself
  EXPECT_NE(GameObject::Find("Root"), nullptr);
}

TEST_F(TransitionTest, LoadStopsTweensOfTheOldScene) {
  auto* mover = GameObject::Find("old");
  ASSERT_NE(mover, nullptr);
  auto handle = CodeAnimation::Animate(mover->transform(), 5, CodeAnimation::CurveType::LINEAR, 0, std::nullopt, std::nullopt,
                                       std::nullopt, 10.0f);
  Frames(5, 0.02f);
  float x = mover->transform()->localPosition.x;
  EXPECT_GT(x, 0);
  Transition::Load("Target");
  EXPECT_TRUE(handle.done());
  Frames(3, 0.02f);
  EXPECT_FLOAT_EQ(mover->transform()->localPosition.x, x);
}

TEST_F(TransitionTest, UnknownTargetUncoversTheCurrentSceneAgain) {
  Transition::Load("Nowhere");
  Frames(2, 0.02f);
  ASSERT_NE(Cover(), nullptr);
  float highest = 0;
  for (int frame = 0; frame < 60 && Cover(); ++frame) {
    highest = std::max(highest, Cover()->alpha);
    engine.Step(0.02f);
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);  // it did cover the screen
  EXPECT_EQ(GameObject::Find("Transition"), nullptr);  // and then took itself away
  EXPECT_NE(GameObject::Find("old"), nullptr);
  EXPECT_EQ(ManagerScenes::activeScene, "Old");
  EXPECT_EQ(log.texts(LogLevel::Error),
            (std::vector<std::string>{"Transition: there is no scene named 'Nowhere'; staying in the current scene"}));
  // A later transition to a real scene works as usual.
  Transition::Load("Target");
  Frames(60, 0.02f);
  EXPECT_NE(GameObject::Find("target"), nullptr);
  EXPECT_EQ(GameObject::Find("Transition"), nullptr);
}

namespace {
SkeletonDataAssetPtr PanelCharacter() {
  auto data = std::make_shared<SkeletonData>();
  data->AddBone("root");
  data->AddAnimation("llegada").Duration = 3;
  data->AddAnimation("idle").Duration = 2;
  auto asset = SkeletonDataAsset::Create(data);
  asset->SetDefaultMix(0.2f);
  return asset;
}
}  // namespace

TEST_F(TransitionTest, SplashShowsBothPanelsThenGoesToTheLobby) {
  SceneManager::Register("Lobby", [] { GameObject::Create("lobby"); });
  auto* canvas = GameObject::Create("Canvas");
  auto* fg = GameObject::Create("Foreground", canvas->transform())->AddComponent<Image>();
  auto* panel = GameObject::Create("Panel", canvas->transform());
  panel->SetActive(false);
  auto* anim = GameObject::Create("PanelLogo", panel->transform())->AddComponent<SkeletonAnimation>();
  anim->skeletonDataAsset = PanelCharacter();
  auto* vantor = GameObject::Create("Vantor", canvas->transform());
  vantor->SetActive(false);
  Splash proto;
  proto.foreground = fg;
  proto.panel = panel;
  proto.panelAnimation = anim;
  proto.logoVantor = vantor;
  GameObject::Create("Splash")->AddComponent<Splash>(proto);

  Frames(1, 0.1f);  // first frame: the sequence starts
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(fg->color.a, 1.0f);
  ASSERT_NE(anim->AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(anim->AnimationState().GetCurrent(0)->Animation->Name, "llegada");
  Frames(5, 0.1f);  // 0.5 s of fading
  EXPECT_NEAR(fg->color.a, 0.0f, 1e-4f);
  Frames(18, 0.1f);  // "idle" takes over 1 s before "llegada" ends, less the mix: at 1.8 s
  EXPECT_EQ(anim->AnimationState().GetCurrent(0)->Animation->Name, "idle");
  Frames(27, 0.1f);  // 4 s held, 0.5 s back to white
  EXPECT_NEAR(fg->color.a, 1.0f, 1e-4f);
  EXPECT_TRUE(panel->activeSelf());
  Frames(6, 0.1f);  // the 0.5 s hold, then the partner's logo
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(vantor->activeSelf());
  Frames(5, 0.1f);
  EXPECT_NEAR(fg->color.a, 0.0f, 1e-4f);
  EXPECT_EQ(Transition::sceneToLoad, "Menu");
  // The partner's logo is held 3 s from the end of that fade (the frame before this one):
  // still there and no transition one frame before, the transition at 3 s.
  Frames(28, 0.1f);
  EXPECT_EQ(Transition::sceneToLoad, "Menu");
  EXPECT_TRUE(vantor->activeSelf());
  EXPECT_NEAR(fg->color.a, 0.0f, 1e-4f);
  Frames(1, 0.1f);
  EXPECT_EQ(Transition::sceneToLoad, "Lobby");
  Frames(20, 0.1f);
  EXPECT_NE(GameObject::Find("lobby"), nullptr);
  EXPECT_EQ(GameObject::Find("Splash"), nullptr);
}
