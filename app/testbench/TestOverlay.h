#pragma once
// The developer bench's two test overlays: both close on key C. The first one's exit takes a second.

#include "app/OverlayScene.h"

class TestOverlay : public OverlayScene {
  COMPONENT(TestOverlay)

 public:
  Routine InAnimation() override;
  Routine OutAnimation() override;
  void Update() override;
};

class TestOverlay2 : public OverlayScene {
  COMPONENT(TestOverlay2)

 public:
  void Update() override;
};
