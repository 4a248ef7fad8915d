#pragma once
// A keyframed clip built in code: curves on the local position, scale and rotation of an object
// or of one of its descendants, and on the alpha of a sprite's colour, plus named events at times.
// A LegacyAnimation plays it; SampleAnimation poses an object at one moment by hand.
//
//   auto clip = std::make_shared<AnimationClip>("test");
//   clip->SetCurve("", ClipProperty::LocalPositionX, AnimationCurve{{0, 0}, {1, 4}});
//   clip->AddEvent(1, "Die");

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"

class GameObject;

enum class ClipProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  // Turn about the view axis, in degrees (the local Euler angle z).
  LocalRotationZ,
  // Alpha of the SpriteRenderer on the target object.
  SpriteAlpha,
};

// What happens when a clip has played to its end. Default leaves the choice to the player's own mode.
enum class WrapMode { Default, Once, Loop, ClampForever };

// At `time`, OnAnimationEvent(functionName) is called on the behaviours of the playing object.
struct ClipEvent {
  float time = 0;
  std::string functionName;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {});

  std::string name;
  WrapMode wrapMode = WrapMode::Default;

  // Animates `property` of the object at `relativePath` below the playing object ("" for the
  // object itself, "Arm/Hand" for a descendant). Replaces the curve of the same path and property;
  // a curve without keys removes it.
  void SetCurve(std::string relativePath, ClipProperty property, AnimationCurve curve);
  void ClearCurves() { bindings_.clear(); }
  // Events are kept in time order (equal times in the order added). A negative time counts as 0.
  void AddEvent(float time, std::string functionName);
  void ClearEvents() { events_.clear(); }

  // Seconds to the last key or event.
  float length() const;
  bool empty() const { return bindings_.empty() && events_.empty(); }
  const std::vector<ClipEvent>& events() const { return events_; }
  // The curve for that path and property, or null.
  const AnimationCurve* FindCurve(std::string_view relativePath, ClipProperty property) const;

  // Writes every curve's value at `time` into `root` and its descendants. Targets that do not
  // exist (a missing child, an object without a sprite) are skipped.
  void SampleAnimation(GameObject* root, float time) const;

 private:
  struct Binding {
    std::string path;
    ClipProperty property;
    AnimationCurve curve;
  };
  std::vector<Binding> bindings_;
  std::vector<ClipEvent> events_;
};
