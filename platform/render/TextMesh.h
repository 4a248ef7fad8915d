#pragma once
// Text standing in the world at its object's transform (a label on a scene object). Lines break
// at '\n'; the anchor says which point of the text block sits on the object.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextLayout.h"

class TextMesh : public Behaviour {
  COMPONENT(TextMesh)

 public:
  TextMesh() { receivesUpdates_ = false; }

  std::string text;
  float fontSize = 0.5f;  // em height in world units (before the object's scale)
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1;
  bool bold = false;
  bool italic = false;
  int sortingLayer = 0;
  int sortingOrder = 0;

  // Adds one DrawText per line to `out`.
  void Emit(DrawList& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The last layout, redone only when what it depends on changes.
  mutable std::vector<TextRun> runs_;
  mutable TextLayoutResult layout_;
  mutable float laidSize_ = -1;
  mutable TextAnchor laidAnchor_ = TextAnchor::MiddleCenter;
  mutable float laidSpacing_ = -1;
  mutable bool laidBold_ = false, laidItalic_ = false;
  mutable uint32_t laidGeneration_ = 0;
};
