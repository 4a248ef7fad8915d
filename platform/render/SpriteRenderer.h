#pragma once
// A picture drawn at its object's transform, tinted by a colour.

#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"

class SpriteRenderer : public Behaviour {
  COMPONENT(SpriteRenderer)

 public:
  SpriteRenderer() { receivesUpdates_ = false; }

  PicturePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // Drawing group (sorting layer) and order within it.
  int sortingLayer = 0;
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;

  // World-space bounds of the drawn picture (centre and size), for hit tests and layout.
  Vector2 boundsCenter() const;
  Vector2 boundsSize() const;
};
