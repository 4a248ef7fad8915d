#pragma once
// TouchAnswer: a touch that nothing else wants still gets an answer at once. A character giggles and
// wiggles: one of its reactions on track 0 of its skeleton, back to its rest animation after it, a
// voice, and a quick squash of its body. A piece of decor wobbles (a squash and a rock that die
// down) and plays a small sound.
//
// A touch is answered only when it is free: `Claimed` (set by the scene) says that a show or a step
// owns the object now, and a character with a skeleton answers only from its rest animation, so a
// pose a show gave it is never broken. Touches during an answer are ignored.

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class TouchAnswer : public Behaviour {
  COMPONENT(TouchAnswer)

 public:
  static constexpr float kWobbleTime = 0.45f;
  static constexpr float kWobbleTurns = 2.5f;

  // The character's skeleton, or none for decor.
  Ref<SkeletonAnimation> _skeleton;
  // The animation a character rests in (looping), and the reactions it picks from.
  std::string _rest = "idle";
  std::vector<std::string> _reactions;
  // One is played per answer.
  std::vector<AudioClipPtr> _sounds;
  // What wobbles: this object's own transform when none is given.
  Ref<Transform> _wobble;
  // The wobble's squash (a share of the scale) and rock (degrees) at its start.
  float _squash = 0.12f;
  float _rock = 8;
  // Touches are ignored for this long after an answer.
  float _pause = 0.5f;
  // True while something else owns the object (a running show, a step waiting on it).
  std::function<bool()> Claimed;
  // Set on a part of the object with a touch area of its own (a character's face): its touches are
  // answered by that answer.
  Ref<TouchAnswer> _answerer;

  void Awake() override;
  void Update() override;
  void OnPointerDown() override;

  // Whether a touch now would be answered.
  bool Free() const;
  // Answers now, as a touch would (when the touch is free); true when it answered.
  bool Answer();
  // How many touches were answered, and when the last one was (game time; negative before any).
  int Answers() const { return answers_; }
  float LastAnswerTime() const { return lastAnswer_; }
  bool Wobbling() const { return wobbleTime_ >= 0; }

 private:
  Transform* Target() const;

  Vector3 restScale_{1, 1, 1};
  float restAngle_ = 0;
  float wobbleTime_ = -1;
  float lastAnswer_ = -1;
  int answers_ = 0;
};
