#pragma once
// The root behaviour of an overlay scene: registers itself when created, plays its entry
// animation, and on request plays its exit animation, unregisters and removes itself.

#include <string>

#include "platform/core/Behaviour.h"

class OverlayScene : public Behaviour {
  COMPONENT(OverlayScene)

 public:
  // The scene this overlay is the root of.
  std::string sceneName;

  // Entry and exit animations; by default each waits one frame.
  virtual Routine InAnimation();
  virtual Routine OutAnimation();

  void OpenOverlay();
  // Starts the closing routine and returns at once.
  void CloseOverlay();

  void Awake() override;

 protected:
  Routine Opening();
  Routine Closing();
};
