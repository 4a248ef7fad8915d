#pragma once
// Level: the base behaviour of a playable level. It owns the round counter and the finished
// flag, starts the level's music and spoken instruction on its first frame, forwards the frame
// update to the level only while it runs, advances rounds, ends the level (handing it to the
// application root, which saves after a win and opens the finish screen), restarts it, and
// signals a wrong answer with a sound and a red screen flash.
//
// Concrete levels derive from it, declare COMPONENT(TheirType) and override the five hooks.
// A level that replaces the start sequence overrides Start itself.

#include <string>

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"

class Level : public Behaviour {
 public:
  // Name of the scene that holds the level.
  std::string gameName;
  // Round advances before Next ends the level.
  int iterations = 5;
  // Current round, from 0.
  int currentLevel = 0;
  // True once the level has ended: Update2 is no longer called.
  bool gameFinished = false;
  // Outcome given to End.
  bool victory = false;
  bool firstTime = false;
  int score = 0;
  int congratsGap = 40;
  int currentGap = 0;
  // Music of the level.
  AudioClipPtr backgroundSound;
  bool playInstructionOnEnter = true;
  // The spoken instruction; its translated version is played.
  AudioClipPtr instructionSound;

  // The start sequence: reset the counters, restart the music, speak the instruction, Start2.
  void Start() override;
  // Calls Update2 while the level runs.
  void Update() override;

  // Advances a round, or ends the level with a win once currentLevel has reached iterations.
  void Next();
  // Ends the level and hands it to the application root.
  void End(bool won = true);
  // Runs the level again (victory keeps its value).
  void Restart();
  // A wrong answer plays the root's wrongAnswer clip and flashes the screen red; a good one does nothing.
  void Answer(bool good);

 protected:
  virtual void Start2() {}
  virtual void Update2() {}
  virtual void Next2() {}
  virtual void End2() {}
  virtual void Restart2() {}
};
