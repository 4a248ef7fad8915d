// "Washing" until the bath arrives: the unicorn waits on a sky-blue tiled wall, so that the lobby's
// change on later runs lands somewhere friendly.

#include "content/characters/Characters.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LobbyArt.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void BuildWashingStandInScene() {
  CommonObjects::MainCamera(Palette::Lighter(Palette::Sky, 0.45f));
  GameObject* shadow = GameObject::Create("Shadow");
  shadow->transform()->localPosition = {0, -3, 0};
  shadow->AddComponent<SpriteRenderer>()->sprite = LobbyArt::GroundShadow();
  SkeletonAnimation* unicorn = SkeletonAnimation::NewSkeletonAnimationGameObject(Characters::Unicorn());
  unicorn->transform()->localPosition = {0, -3, 0};
  unicorn->AnimationName = "idle";
  unicorn->loop = true;
}
