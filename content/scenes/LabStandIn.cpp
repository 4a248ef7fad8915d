// "Lab" until the laboratory arrives: the elephant waits in a lilac room, so that the lobby's change
// on a first run lands somewhere friendly.

#include "content/characters/Characters.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LobbyArt.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void BuildLabStandInScene() {
  CommonObjects::MainCamera(Palette::Lighter(Palette::Lilac, 0.35f));
  GameObject* shadow = GameObject::Create("Shadow");
  shadow->transform()->localPosition = {0, -3, 0};
  shadow->AddComponent<SpriteRenderer>()->sprite = LobbyArt::GroundShadow();
  SkeletonAnimation* elephant = SkeletonAnimation::NewSkeletonAnimationGameObject(Characters::Elephant());
  elephant->transform()->localPosition = {0, -3, 0};
  elephant->AnimationName = "cute_idle";
  elephant->loop = true;
}
