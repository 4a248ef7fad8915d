#pragma once
// The bath's hand-held products. Each arrives from below the screen, starts its show, and is dragged
// onto the character by the child:
//
// Sponge: while it is held on the character it scrubs (its looping sound, its bubbles), takes the
// mud off, turns the bubbles and the sponge foam to its colour and drives its show's contact
// phases; let go or moved off, it stops. Its sound channel goes with it.
//
// Shampoo: held on the character, the bottle tilts over a quarter of a second and only then pours;
// let go, it tilts back and the pouring stops.

#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/particles/ParticleSystem.h"

class AudioSource;
class Collider2D;

class Sponge : public BathItem {
  COMPONENT(Sponge)

 public:
  Sponge() = default;
  // A copy makes its own sound channel when it wakes.
  Sponge(const Sponge& o)
      : BathItem(o), _bathType(o._bathType), _bubbles(o._bubbles), _spongeSFX(o._spongeSFX), _desiredPos(o._desiredPos) {}

  BathManager::BathItemColor _bathType = BathManager::BathItemColor::DEFAULT;
  Ref<ParticleSystem> _bubbles;
  bool _clicked = false;
  bool _inside = false;
  // A contact with the character began (Play) and has not ended yet (Stop).
  bool _touching = false;
  AudioClipPtr _spongeSFX;
  Ref<AudioSource> _spongeAS;
  Vector2 _desiredPos{-2, 1};

  static constexpr Vector3 kArrival{-2, -5, 0};
  static constexpr float kArrivalTime = 0.3f;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void ApplyEffects() override { InstantiateAnimatedObject(); }

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  void Play();
  void Stop();
};

class Shampoo : public BathItem {
  COMPONENT(Shampoo)

 public:
  BathManager::BathItemColor _bathType = BathManager::BathItemColor::DEFAULT;
  // The tilt while pouring, in degrees, and the seconds it takes.
  float _rotation = 120;
  float _velocityRot = 0.25f;
  Ref<ParticleSystem> _particle;
  Vector2 _desiredPos{-2, 0.86f};
  RoutineHandle _corStop, _corPlay;
  bool _clicked = false;
  bool _inside = false;

  static constexpr Vector3 kArrival{-2, -5, 0};
  static constexpr float kArrivalTime = 0.3f;

  void Awake() override;
  void Start() override;
  void ApplyEffects() override { InstantiateAnimatedObject(); }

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
  RoutineHandle _liquid;
};
