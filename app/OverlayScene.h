#pragma once
// The root behaviour of an overlay scene: registers itself when created, plays its entry
// animation, and on request plays its exit animation, unregisters and destroys the root of its
// tree with everything under it. An overlay scene builds all its objects under that one root.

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
