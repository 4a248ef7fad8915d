#pragma once
// LittleWorm: a worm of the green shampoo's show. Hidden until the show drops it (Fall): it lands
// with a plop and wriggles, and can be touched. A touch (a press on it, released) makes the
// character react, hammers the worm out and, 3 to 7 s and 1 s later, drops it in again. At the
// show's end every dropped worm leaves (AnimationOut(false)) and stays out: a worm still waiting to
// come back no longer does.
//
// Its skeleton plays "inposition" (waiting above its spot), "in" (the drop), "idle" and "out".

#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/physics/BoxCollider2D.h"

class ShampooAnimationGreen;

class LittleWorm : public Behaviour {
  COMPONENT(LittleWorm)

 public:
  LittleWorm() { receivesUpdates_ = false; }

  Ref<SkeletonAnimation> _skeleton;
  Ref<BoxCollider2D> _collider;
  // Dropped once: set by the first fall and never cleared.
  Running<bool> Used = false;
  Ref<ShampooAnimationGreen> _parent;
  AudioClipPtr _fallSFX, _impactSFX, _yieldSFX, _exitSFX, _hammerSFX;

  static constexpr float kLanding = 0.3f;
  static constexpr float kHammer = 0.1f;
  static constexpr float kMinAway = 3, kMaxAway = 7;
  static constexpr float kWaitAbove = 1;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerUp() override;

  Routine Fall();
  Routine AnimationOut(bool isTouch);
  // Touchable now (landed, not out).
  bool touchable() const { return _collider && _collider->enabled(); }

  // The worm's sounds now playing (stopped with it).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 private:
  // The way back of a touched worm, while it waits (the show's end stops it).
  Running<RoutineHandle> _return;
};
