// Every animation of each character, added to its rig in one order (the order its data lists them).

#include "content/characters/CharacterMoves.h"

#include "content/characters/CharacterRig.h"

namespace CharacterRig {
using namespace Moves;

// Writes the whole set into one rig, whose bones, slots, slot lists and species must be in place
// beforehand. Each function's clips are complete when it returns and none reads another's, so the
// order of the calls matters only for the order in which the animations are added.
void AddAnimations(const Rig& r) {
  Idle(r);
  LobbyIdle(r);
  LobbyJump(r);
  Ok(r);
  No(r);
  Laugh(r);
  Surprise(r);
  SurpriseIdle(r);
  Cover(r);
  Hit(r);
  Dodge(r);
  Scare(r);
  Angry(r);
  AngryIdle(r);
  Cute(r);
  Cute2(r);
  CuteIdle(r);
  // The name and the style number are passed separately; keep them in step here, since Dance
  // doesn't check them.
  Dance(r, "dance1", 1);
  Dance(r, "dance2", 2);
  Dance(r, "dance3", 3);
  Dance(r, "dance4", 4);
  Dance(r, "dance5", 5);
  Cold(r);
  IceThrow(r);
  IceLaugh(r);
  IceHit(r);
  IceDodge(r);
  SlimeIdle(r);
  SlimeHit(r);
  SlimeDodge(r);
  SlimeDisgust(r);
  SlimeDizzy(r);
  SlimeNo(r);
  FaceWater(r);
  FaceBurned(r);
  FaceLemon(r);
  // This call adds three animations, as Space does, and Overlays adds eight: mud, ice, slime,
  // scubaglasses and the four bubbles.
  Fly(r);
  Space(r);
  Gold(r);
  IdleWorms(r);
  Overlays(r);
}
}  // namespace CharacterRig
