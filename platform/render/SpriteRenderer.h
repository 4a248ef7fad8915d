#pragma once
// A picture drawn at its object's transform, tinted by a colour.

#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"

class SpriteRenderer : public Behaviour {
  COMPONENT(SpriteRenderer)

 public:
  SpriteRenderer() { receivesUpdates_ = false; }

  // Nothing is drawn without a picture.
  PicturePtr sprite;
  Color color = Color::white();
  // Mirror the picture about its pivot.
  bool flipX = false;
  bool flipY = false;
  // Drawing group (sorting layer) and order within it.
  int sortingLayer = 0;
  int sortingOrder = 0;
  // Whether the frame's sprite masks (SpriteMask) clip it.
  MaskInteraction maskInteraction = MaskInteraction::None;
  BlendMode blend = BlendMode::Normal;

  // World-space bounds of the drawn picture (centre and size), for hit tests and layout.
  Vector2 boundsCenter() const;
  Vector2 boundsSize() const;

  // The quad this sprite draws now; false when it draws nothing (no picture).
  bool BuildQuad(DrawQuad& out) const;

  void OnEnable() override;
  void OnDisable() override;
};
