#pragma once
// The bath's hand-held products (HandProduct: each arrives from below the screen, starts its show, is
// dragged onto the character by the child and glides back to its resting place when let go):
//
// Sponge: while it is held on the character it scrubs (its looping sound, its bubbles), takes the
// mud off, turns the bubbles and the sponge foam to its colour and drives its show's contact
// phases; let go or moved off, it stops. Its sound channel goes with it.
//
// Shampoo: held on the character, the bottle tilts over a quarter of a second and only then pours;
// let go, it tilts back and the pouring stops.

#include "bath/BathManager.h"
#include "bath/HandProduct.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"

class AudioSource;
class Collider2D;

class Sponge : public HandProduct {
  COMPONENT(Sponge)

 public:
  Sponge() : HandProduct({-2, 1}) {}

  Ref<ParticleSystem> _bubbles;
  // A contact with the character began (Play) and has not ended yet (Stop).
  Running<bool> _touching = false;
  AudioClipPtr _spongeSFX;
  // The scrubbing loop's own channel; each copy makes its own when it wakes.
  Running<Ref<AudioSource>> _spongeAS;

  void Awake() override;
  void OnDisable() override;

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  void Play();
  void Stop();
};

class Shampoo : public HandProduct {
  COMPONENT(Shampoo)

 public:
  Shampoo() : HandProduct({-2, 0.86f}) {}

  // The tilt while pouring, in degrees, and the seconds it takes.
  float _rotation = 120;
  float _velocityRot = 0.25f;
  Ref<ParticleSystem> _particle;
  Running<RoutineHandle> _corStop, _corPlay;

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  void Play();
  void Stop();

 private:
  Routine WaitingLiquid(float val, bool particles);
  // The one liquid routine waiting: each tilt replaces the last one's.
  Running<RoutineHandle> _liquid;
};
