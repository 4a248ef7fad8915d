#pragma once
// Shower: one shower head of the bath. Pressed, it hides its bubbles, pops a burst at the first
// bubble, turns its spray and spray area on, and lets the character's sponge area meet the spray;
// dragged, it plays its spray sound back to back; let go, it stops spraying. When the spray reaches
// the character, the character reacts (each shower its own way); shower 2 also puts scuba glasses on
// after half a second of spraying, which stay on for as long again as the spray went beyond that.
//
// The spray area is a trigger on a child object with a ShowerSpray, which hands its contacts here.

#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"

class BoxCollider2D;
class Collider2D;
class DragObject;
class SkeletonAnimation;

class Shower : public Behaviour {
  COMPONENT(Shower)

 public:
  Shower() = default;
  // A copy takes its own tweens and drag behaviour on its first frame.
  Shower(const Shower& o)
      : Behaviour(o),
        _index(o._index),
        _particle(o._particle),
        _bubbles(o._bubbles),
        _colDucha(o._colDucha),
        _col(o._col),
        _skeleton(o._skeleton),
        _sound(o._sound),
        _block(o._block),
        _canMakeSounds(o._canMakeSounds) {}

  int _index = 0;
  Ref<ParticleSystem> _particle;
  std::vector<Ref<GameObject>> _bubbles;
  std::vector<RoutineHandle> _cors;
  Ref<BoxCollider2D> _colDucha;
  Ref<BoxCollider2D> _col;
  Ref<SkeletonAnimation> _skeleton;
  AudioClipPtr _sound;
  bool _block = false;
  Ref<DragObject> _drag;
  bool _playSound = false;
  bool _canMakeSounds = true;
  float _timer = 0;

  static constexpr float kTimerMax = 2.65f;
  static constexpr float kGlassesAfter = 0.5f;
  static constexpr float kHideTime = 0.15f;
  static constexpr float kShowTime = 0.25f;
  static constexpr float kPopDelay = 0.2f;
  // Shower 2's head animations start a quarter of the way in.
  static constexpr float kHeadStart = 0.25f;
  // Steps of 0.02f add up a hair short of their decimal sum: 25 of them make the half second.
  static constexpr float kTimerSlack = 1e-4f;

  void Start() override;
  void FixedUpdate() override { stayCounted_ = false; }
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  void Dissappear();
  void Appear();
  void Block(bool b);

  // The spray area's contacts with other colliders.
  void SprayEnter(Collider2D* other);
  void SprayStay(Collider2D* other, float dt);
  void SprayExit(Collider2D* other);

 private:
  void Show(bool show);
  void ScaleBubbles(float scale, float time, int curve);
  void StartEffect();
  void StopEffect();
  void PlayHead(const char* animation);
  Routine DelayParticle();
  Routine CheckSound();
  Routine Delay();
  Routine AllowGulps(float seconds);
  RoutineHandle glasses_;
  // The spray may lie over several "Player" areas; the timer counts each physics step once.
  bool stayCounted_ = false;
};

// On the spray area's object: hands its trigger contacts to the shower that owns it.
class ShowerSpray : public Behaviour {
  COMPONENT(ShowerSpray)

 public:
  ShowerSpray() { receivesUpdates_ = false; }
  Ref<Shower> shower;

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
};
