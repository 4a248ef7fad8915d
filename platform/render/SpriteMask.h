#pragma once
// A picture whose alpha marks where masked sprites may show: sprites with VisibleInsideMask draw
// only inside the frame's masks, those with VisibleOutsideMask only outside them. The mask itself
// draws no colour.

#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"

class SpriteMask : public Behaviour {
  COMPONENT(SpriteMask)

 public:
  SpriteMask() { receivesUpdates_ = false; }

  PicturePtr sprite;
  // Pixels with alpha above this count as inside the mask.
  float alphaCutoff = 0.2f;

  // The mask quad now; false without a picture.
  bool BuildQuad(DrawQuad& out) const;

  void OnEnable() override;
  void OnDisable() override;
};
