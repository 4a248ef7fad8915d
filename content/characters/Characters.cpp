/*
 * Turns character rigs into shared skeleton assets and lists their animation names by use.
 * Unicorn, Elephant and Rabbit each hold one asset in a function-local static, filled by Make on
 * the first call; the logo's skeletal and flat forms are also kept after first use. The name lists
 * are written by hand, not read from the rigs, so a change to the animations has to be carried
 * over to them.
 */
#include "content/characters/Characters.h"

#include "content/characters/CharacterRig.h"
#include "content/characters/GameLogo.h"

namespace Characters {
namespace {
SkeletonDataAssetPtr Make(CharacterRig::Species species) {
  // Build has to come first, since the animations are written into rig.data, the same data the
  // asset is then created from.
  CharacterRig::Rig rig = CharacterRig::Build(species);
  CharacterRig::AddAnimations(rig);
  auto asset = SkeletonDataAsset::Create(rig.data);
  // Covers the pairs not set below, such as hit back to idle; idle to hit takes 0.08 instead.
  asset->SetDefaultMix(0.2f);
  // Quick reactions cut in fast; settling back to rest is slower and softer.
  for (const char* reaction : {"hit", "ice_hit", "slime_hit", "surprise", "scare", "dodge", "ice_dodge", "slime_dodge"})
    for (const char* rest : {"idle", "lobby_idle", "cold", "slime_idle", "cute_idle"}) asset->SetMix(rest, reaction, 0.08f);
  // Here the rest pose is the target: lobby_jump to idle takes 0.15, laugh to idle 0.35.
  for (const char* rest : {"idle", "lobby_idle", "cute_idle"}) {
    asset->SetMix("lobby_jump", rest, 0.15f);
    asset->SetMix("laugh", rest, 0.35f);
    asset->SetMix("cute", rest, 0.35f);
  }
  return asset;
}
}  // namespace

const std::vector<std::string>& AnimationNames() {
  static const std::vector<std::string> names = {
      // basic
      "idle", "ok", "no", "laugh", "surprise", "surprise_idle", "cover", "hit", "dodge", "scare", "angry", "angry_idle",
      // cute and dance
      "cute", "cute2", "cute_idle", "dance1", "dance2", "dance3", "dance4", "dance5",
      // overlays
      "mud", "ice", "slime", "scubaglasses",
      // snow
      "cold", "ice_throw", "ice_laugh", "ice_hit", "ice_dodge",
      // slime
      "slime_idle", "slime_hit", "slime_dodge", "slime_disgust", "slime_dizzy", "slime_no",
      // faces
      "face_water", "face_burned", "face_lemon",
      // themed: plane, rocket, glitter, worms
      "fly_idle", "fly_surprise", "fly_fall", "space_idle", "space_surprise", "space_dizzy", "gold", "idle_worms",
      // the lobby and the laboratory
      "lobby_idle", "lobby_jump", "bubble1", "bubble2", "bubble3", "bubble4"};
  return names;
}

// Has to agree with the loop flag each Clip is made with: kLoop closes the keys onto the first
// one, while a kOnce clip gets no closing keys and could jump at the wrap.
const std::vector<std::string>& LoopingAnimationNames() {
  static const std::vector<std::string> names = {
      "idle", "no", "surprise_idle", "angry_idle", "cute_idle", "dance1", "dance2", "dance3", "dance4", "dance5",
      "mud", "ice", "slime", "scubaglasses", "cold", "ice_laugh", "slime_idle", "slime_disgust", "slime_dizzy",
      "slime_no", "face_water", "face_burned", "face_lemon", "fly_idle", "space_idle", "space_dizzy", "gold",
      "idle_worms", "lobby_idle"};
  return names;
}

const std::vector<OverlayAnimation>& OverlayAnimations() {
  static const std::vector<OverlayAnimation> overlays = {{"mud", 1},     {"ice", 1},     {"slime", 1},
                                                         {"bubble1", 1}, {"bubble2", 1}, {"bubble3", 1},
                                                         {"bubble4", 1}, {"scubaglasses", 2}};
  return overlays;
}

SkeletonDataAssetPtr Unicorn() {
  static const SkeletonDataAssetPtr asset = Make(CharacterRig::Species::Unicorn);
  return asset;
}

SkeletonDataAssetPtr Elephant() {
  static const SkeletonDataAssetPtr asset = Make(CharacterRig::Species::Elephant);
  return asset;
}

SkeletonDataAssetPtr Rabbit() {
  static const SkeletonDataAssetPtr asset = Make(CharacterRig::Species::Rabbit);
  return asset;
}

PicturePtr GameLogoPicture() {
  static PicturePtr picture;
  // Filled only while null, so a null result from Flat is tried again on the next call.
  if (!picture) picture = GameLogoArt::Flat();
  return picture;
}

SkeletonDataAssetPtr GameLogo() {
  static const SkeletonDataAssetPtr asset = [] {
    auto result = SkeletonDataAsset::Create(GameLogoArt::Build());
    result->SetDefaultMix(0.2f);
    return result;
  }();
  return asset;
}
}  // namespace Characters
