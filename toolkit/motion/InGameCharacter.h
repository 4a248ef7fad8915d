#pragma once
// InGameCharacter: a cartoon character that pops in from a corner of the screen to react to a win,
// a loss or a touch, then hides again. On creation it picks one of its skeleton assets at random,
// creates a SkeletonAnimation of it under this object playing "idle", and places it at its hiding
// point (a missing asset is logged and leaves the character out). A reaction that comes while
// another plays is ignored; the clips of each reaction are played in turn, in order.
//
// Win ("ok") and lose ("wrong"): slide to the show point (OUT_CUBIC, _animationSpeed), play the
// reaction once and go back to "idle", stay _expostitionTime, slide back (IN_CUBIC). Touch: "ok"
// once then "idle", for 1.1 seconds. Touches reach it through InGameCharacterTouch on the character.

#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonDataAsset.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class InGameCharacter : public Behaviour {
  COMPONENT(InGameCharacter)

 public:
  enum class AnchorX { Left = 0, Center = 1, Right = 2 };
  enum class AnchorY { Top = 0, Center = 1, Bottom = 2 };

  static constexpr float kTouchReactionTime = 1.1f;

  InGameCharacter() { receivesUpdates_ = false; }

  // The skeletal animation created (on an object of its own, a child of this one).
  Ref<SkeletonAnimation> _character;
  std::vector<SkeletonDataAssetPtr> _possibleCharacters;
  AnchorX _anchorX = AnchorX::Left;
  AnchorY _anchorY = AnchorY::Bottom;
  Vector3 _hidePositionOriginal{-10, -13, 0};
  Vector3 _showPositionOriginal{-4.4f, -1.3f, 0};
  float _scale = 1;
  Vector3 _hidePosition, _showPosition;
  int _winAudioClipIndex = 0;
  std::vector<AudioClipPtr> _winAudioClips;
  int _loseAudioClipIndex = 0;
  std::vector<AudioClipPtr> _loseAudioClips;
  int _touchAudioClipIndex = 0;
  std::vector<AudioClipPtr> _touchAudioClips;
  float _expostitionTime = 1;
  float _animationSpeed = 0.2f;
  bool _touchable = false;
  bool _animating = false;

  void Awake() override;

  void StartWinAnimation();
  void StartLoseAnimation();
  void StartTouchAnimation();

  // Scales the character to the camera, recomputes the show and hide points and hides it.
  void Reset();

 private:
  bool BeginReaction(const std::vector<AudioClipPtr>& clips, int& index);
  void SetReaction(const char* animation);
  void RecomputePositions();
  Routine ShowReaction(const char* animation);
  Routine TouchReaction();
};

// On the character's object: passes touches to the InGameCharacter of the parent object.
class InGameCharacterTouch : public Behaviour {
  COMPONENT(InGameCharacterTouch)

 public:
  InGameCharacterTouch() { receivesUpdates_ = false; }

  Ref<InGameCharacter> _parent;

  void Awake() override;
  void OnPointerDown() override;
};
