#pragma once
// Worm: one worm of the garden game. Placed in a hole (Init), it rises one unit in _appearTime with
// a rustle of the bush, can be hit from 0.85 of that on, and sinks again 2 or 3 s after it came; its
// turn ends _appearTime - 0.05 s into the sink. Hit, it bursts, whacks and cries, the character
// reacts, and it sinks over 2 s. Its turn ends once (NextWorm): hiding it stops its routines.

#include <optional>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"

class Guacamole;

class Worm : public Behaviour {
  COMPONENT(Worm)

 public:
  // The share of the rise after which the worm can be hit.
  static constexpr float kTouchableFrom = 0.85f;
  static constexpr float kHitSink = 2;
  static constexpr float kTurnEndsBeforeSink = 0.05f;

  Worm() { receivesUpdates_ = false; }

  Running<Ref<Guacamole>> _guacamoleGame;
  Ref<BoxCollider2D> _coll;
  float _appearTime = 1;
  AudioClipPtr _hit;
  AudioClipPtr _wormYield;
  Ref<SkeletonAnimation> _bodySkeleton;
  AudioClipPtr _bushShaken;
  Ref<ParticleSystem> _hitWorm;
  Running<std::optional<int>> IndexPos;
  Running<bool> _appeared;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown() override;

  void Init(Vector2 pos, Transform* parent, int sortingOrder, Guacamole* guaca, std::optional<int> indexPos);

 private:
  Routine Appearing();
  Routine Hidding();
  Routine Hit();
  void PlayBody(const char* animation);
  // Moves the worm by dy from where it stands, over `time`.
  void Slide(float dy, float time, int curve);

  Running<RoutineHandle> _tween;
  Running<std::vector<Ref<AudioSource>>> _sounds;
};
