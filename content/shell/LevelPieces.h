#pragma once
// Pieces every level scene shares, built the same way everywhere:
//
//   GameObject* hand = Instantiate(LevelPieces::HandTemplate());     // the tutorial hand
//   LevelPieces::CreateProgressEffects();                            // win bursts, wrong-move flash
//   LevelPieces::CreateFade();                                       // full-screen colour flashes
//   AppDefaultButton* b = LevelPieces::CreateButton("Play", picture, parent, 0.9f);
//
// Templates are made once per engine and kept (templates live as long as the engine); pictures and
// sounds are made once per run.

#include "platform/animation/SkeletonDataAsset.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Picture.h"

class AppDefaultButton;
class Fade;
class GameObject;
class ParticleSystem;
class ProgressEffects;
class Transform;

namespace LevelPieces {
// The tutorial hand's skeleton: "click" (a tap with a ring under the fingertip), "in" (pressing
// down and holding) and "out" (letting go), all on the bone "hand".
SkeletonDataAssetPtr HandSkeleton();
// Template of the tutorial hand: an object with a Hand whose first child carries the skeleton.
// The fingertip sits at the object's origin.
GameObject* HandTemplate();

// Template of the celebration emitter: stars and confetti shot upwards that fall and fade, emitted
// only on demand (Emit), in world space.
GameObject* WinParticlesTemplate();
// A ProgressEffects object in the scene being built, with the win-burst template and its sound,
// and the wrong-move overlay (a soft red veil over the camera's view) and its sound.
ProgressEffects* CreateProgressEffects(Transform* parent = nullptr);

// A Fade object with its standard and additive full-screen images on a canvas above the scene.
Fade* CreateFade();

// The touch particles of a button: a small puff of sparkles, played on a click. Added as a child
// of `button`.
ParticleSystem* AddTouchParticles(GameObject* button);
// The button's click sound.
AudioClipPtr ClickSound();
AudioClipPtr WinBurstSound();
AudioClipPtr WrongMoveSound();

// A standard world button: an object with a circle hit area of `hitRadius` world units, a child
// sprite showing `picture`, touch particles and the click sound.
AppDefaultButton* CreateButton(const char* name, PicturePtr picture, Transform* parent, float hitRadius);
}  // namespace LevelPieces
