#pragma once
// Lab: the laboratory level. Its sequence is fixed: a lever comes up and pulses until it is pulled;
// the view moves to the mini-game (the maze), which is played; when it is solved a small balloon
// travels out of the machine's pipe; the big balloon is presented and handed to the characters, who
// blow it up one touch at a time until it bursts into bath items (the reward); then the laboratory
// leads on to the game named by GameName through the transition.
//
// The object carrying Lab is the laboratory's view: the scene move tweens its own y (the camera
// rides on it). Lab replaces the level framework's start: its own creation and first frame run
// instead, so the framework's music, narration and Start2 are not used.

#include <string>
#include <vector>

#include "lab/LabReward.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/level/Level.h"

namespace Laboratory {

// A mini-game the laboratory can play: its game name and its template.
struct MinigameLab {
  std::string GameName;
  Ref<GameObject> PrefabToLoad;
};

class Lab : public Level {
  COMPONENT(Lab)

 public:
  static constexpr float kOpeningWait = 1.75f;
  static constexpr float kHandBeat = 0.5f;
  static constexpr float kSceneChangeWait = 1;
  static constexpr int kLeverOrderUp = 50;
  static constexpr int kLeverOrderDown = 6;

  Lab() {
    congratsGap = 40;
    iterations = 5;
    playInstructionOnEnter = true;
  }

  // The live laboratory, or null.
  static Ref<Lab> Laboratory;

  Ref<LabReward> _labReward;
  // The game this laboratory leads to: selects the inventory list, the mini-game and the next scene.
  std::string GameName = "Maze";
  std::vector<MinigameLab> MinigamesLab;
  Ref<GameObject> _overlay;
  Ref<SpriteRenderer> _overlayRender;
  float _overlayAlphaVal = 0;
  // The lever.
  Ref<BoxCollider2D> _palancaCollider;
  // Only y is used: where the view moves for the mini-game.
  Vector3 _loadPrefabPos;
  float _maxTimeMovement = 1;
  Ref<GameObject> _minigamesParent;
  Ref<GameObject> _brightness;
  // True while the mini-game may take input.
  bool InitMinigame = false;
  Ref<GameObject> EndPipePos;
  Ref<GameObject> _parentEndBalloon;
  Ref<GameObject> _bigBalloon;
  Ref<SpriteRenderer> _sparkles;
  Ref<SpriteRenderer> _fondo1;
  Ref<SpriteRenderer> _fondo2;
  std::vector<Ref<ParticleSystem>> _particles;
  // The small balloon that travels out of the pipe.
  Ref<GameObject> _balloonNeeded;
  // Cheers after each blow.
  std::vector<AudioClipPtr> _yeeis;
  AudioClipPtr _surprise, _fanfare, _zoom, _blowUp, _blowExplode, _magic, _spring;
  // Kept with the scene; nothing plays it.
  AudioClipPtr Bubbles;
  Ref<SkeletonAnimation> _rabbit;
  Ref<SkeletonAnimation> _elephant;
  // The character that blows the balloon.
  Ref<BoxCollider2D> _characterCollider;
  int _maxTimesBlowUpBalloon = 3;
  int _indexBalloon = 0;
  Ref<GameObject> _handPrefab;
  Ref<GameObject> _handObject;
  bool _handEnabled = true;
  // The lever's pulse.
  RoutineHandle _loopPalanca;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The lab routine; bound to the touch on the lever.
  void NextStep();
  // Clones and shows the mini-game of GameName, and moves the view to it.
  void StartMinigame();
  // Called once by the mini-game when it is solved.
  void EndMiniGame();
  // One blow; bound to the touch on the blowing character.
  void BlowUpBalloon();

  // Where the laboratory stands, for tests and the developer bench.
  bool ExplosionStarted() const { return explosionStarted_; }
  // True from the end of the mini-game on: the balloon's steps own the characters.
  bool MiniGameEnded() const { return miniGameEnded_; }

 protected:
  void Restart2() override;

 private:
  Routine Opening();
  // The hand points at the middle of the target's touch area.
  Routine HandTutorial(Ref<Collider2D> target);
  Routine LabRoutine();
  Routine EndMiniGameRoutine();
  Routine BalloonScreen();
  Routine BigBalloonPresentation();
  Routine ExplosionRoutine();
  // Plays _zoom and tweens the view's own y to `y` over _maxTimeMovement.
  void MoveScene(float y);
  void DestroyHand();
  GameObject* Lever() const;
  SpriteRenderer* LeverSprite() const;

  RoutineHandle sparklesTurn_;
  bool labStarted_ = false;
  bool miniGameEnded_ = false;
  bool explosionStarted_ = false;
};

}  // namespace Laboratory
