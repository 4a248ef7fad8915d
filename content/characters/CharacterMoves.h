#pragma once
// Every animation of the characters, one function each, written once against the shared rig and
// gathered by kind. Internal to content/characters.

#include "content/characters/CharacterRig.h"

namespace CharacterRig::Moves {
// At rest and the plain reactions (RestMoves.cpp).
void Idle(const Rig& r);
void LobbyIdle(const Rig& r);
void LobbyJump(const Rig& r);
void Ok(const Rig& r);
void No(const Rig& r);
void Laugh(const Rig& r);
void Surprise(const Rig& r);
void SurpriseIdle(const Rig& r);
void Cover(const Rig& r);
void Hit(const Rig& r);
void Dodge(const Rig& r);
void Scare(const Rig& r);
void Angry(const Rig& r);
void AngryIdle(const Rig& r);

// Being cute and the five dances (DanceMoves.cpp).
void Cute(const Rig& r);
void Cute2(const Rig& r);
void CuteIdle(const Rig& r);
void Dance(const Rig& r, const char* name, int style);

// Covered in snow or slime (CoatMoves.cpp).
void Cold(const Rig& r);
void IceThrow(const Rig& r);
void IceLaugh(const Rig& r);
void IceHit(const Rig& r);
void IceDodge(const Rig& r);
void SlimeIdle(const Rig& r);
void SlimeHit(const Rig& r);
void SlimeDodge(const Rig& r);
void SlimeDisgust(const Rig& r);
void SlimeDizzy(const Rig& r);
void SlimeNo(const Rig& r);

// Faces, the themed shows and the overlays (ThemedMoves.cpp).
void FaceWater(const Rig& r);
void FaceBurned(const Rig& r);
void FaceLemon(const Rig& r);
void Fly(const Rig& r);
void Space(const Rig& r);
void Gold(const Rig& r);
void IdleWorms(const Rig& r);
void Overlays(const Rig& r);
}  // namespace CharacterRig::Moves
