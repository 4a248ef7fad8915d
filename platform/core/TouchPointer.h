#pragma once
// Turns fingers and the mouse into the one pointer the game reads (Input::GetMouseButton and
// friends), with rules for small hands:
//
// - The newest finger down takes the pointer. The finger it takes over from is lifted where it is,
//   as a release that clicks nothing (a drag in progress ends cleanly); its press comes a frame after
//   that release, so every reader sees the lift at the old place and the press at the new one.
// - A finger that lifts while it is not the pointer changes nothing.
// - A finger still down that moves past the slop takes the pointer back when no finger holds it, or
//   when the one holding it is resting. A finger is resting once it has stayed within the slop for
//   kRestSeconds near the screen's edge (a thumb or palm holding the tablet); a resting finger never
//   takes the pointer, whatever it does later, until it lifts.
// - A finger's pointer stays where it was pressed until it has moved more than the slop from there,
//   so a wobbly tap is a tap and a drag starts only past that distance (then it follows exactly).
//   A release that never left the slop within kTapSeconds of its press is a tap: it clicks what it
//   pressed even if something else is under the pointer by then.
// - Spurious double events count once: a finger already down going down again; a new finger down
//   within kDuplicateSeconds of the pointer's press and within the slop of it; a lift of the pointer
//   and a press at the same place before the next frame (the press continues the one lifted).
//
// The slop is kSlopMillimetres of the screen: the backend tells the density in screen pixels per
// millimetre; without one (headless, tests) the screen's shorter side is taken to be
// kAssumedShortSideMillimetres, a small tablet. Either way it stays between kMinSlopFraction and
// kMaxSlopFraction of the shorter side, so a small window on a large monitor still forgives.
//
// The mouse is one more finger (Input::FeedPointer*), except that a mouse is precise: its pointer
// follows it from the first pixel (its taps are still forgiven within the slop), it never rests,
// and its moves with the button up only move an idle pointer. Times are the engine's unscaled time at the
// moment an event is fed. The pointer's frame state lives in Engine::pending and Engine::input; this
// system keeps the fingers, holds back what belongs to the next frame, and tells the routers
// whether this frame's release clicks.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/EngineSystem.h"

class Engine;

class TouchPointer final : public EngineSystem {
 public:
  using FingerId = int64_t;
  static constexpr FingerId kMouse = std::numeric_limits<FingerId>::min();

  static constexpr float kSlopMillimetres = 3;
  static constexpr float kAssumedShortSideMillimetres = 90;
  static constexpr float kMinSlopFraction = 0.015f;
  static constexpr float kMaxSlopFraction = 0.06f;
  static constexpr float kTapSeconds = 1.5f;
  static constexpr float kRestSeconds = 0.75f;
  static constexpr float kEdgeMillimetres = 12;
  static constexpr float kMaxEdgeFraction = 0.2f;
  static constexpr float kDuplicateSeconds = 0.05f;

  // The system of the current engine (made on first use).
  static TouchPointer& Current();

  void Down(FingerId id, Vector2 screen);
  void Move(FingerId id, Vector2 screen);
  void Up(FingerId id, Vector2 screen);
  // The mouse moving with its button up.
  void Hover(Vector2 screen);

  // Screen pixels per millimetre of the display; 0 or less (or not a number) means unknown.
  void SetPixelsPerMillimetre(float density);
  float pixelsPerMillimetre() const;
  float slopPixels() const;
  float edgePixels() const;

  // Fingers (and the mouse button) now down, the pointer's among them.
  size_t fingersDown() const { return fingers_.size(); }
  bool IsDown(FingerId id) const { return Find(id) != nullptr; }
  bool IsResting(FingerId id) const;

  // This frame's release: it clicks nothing (the pointer went to a newer finger or a resting one
  // was let go), or it is a tap (never past the slop, within kTapSeconds).
  bool releaseCancelled() const { return frame_.cancelled; }
  bool releaseIsTap() const { return frame_.tap; }
  // For readers that may run without this system.
  static bool ReleaseCancelled(Engine& engine);
  static bool ReleaseIsTap(Engine& engine);

  int Order() const override { return -100; }
  void OnInput() override;

 private:
  struct Finger {
    FingerId id = 0;
    Vector2 position;
    Vector2 stillAt;       // where it was when it last moved past the slop
    double stillSince = 0;
    Vector2 releasedAt;    // where it was when it last lost the pointer
    bool resting = false;  // for good: never takes the pointer
  };
  enum class OpKind { Move, Down, Up };
  struct Op {
    OpKind kind;
    Vector2 position;
    bool cancelled = false, tap = false;
  };
  struct ReleaseFlags {
    bool cancelled = false, tap = false;
  };

  Finger* Find(FingerId id);
  const Finger* Find(FingerId id) const;
  bool NearEdge(Vector2 p) const;
  // Marks the finger resting if it has been still near the edge long enough by now.
  bool CheckResting(Finger& f, double now);
  void Take(Finger& f, Vector2 at, double now, bool moving);
  void LiftPointer(bool cancelled, double now);
  Vector2 Reported() const;
  void Emit(Op op);
  void Flush();
  static double Now();

  std::vector<Finger> fingers_;
  bool hasPointer_ = false;
  FingerId pointer_ = 0;
  Vector2 pressedAt_;
  double pressedTime_ = 0;
  bool pastSlop_ = false;
  float density_ = 0;

  std::vector<Op> queue_;       // held back for a later frame
  bool liftedThisFrame_ = false;  // an Up reached Engine::pending since the last frame began
  // The lifted press, kept until the next frame so a press at the same place can continue it.
  struct Lift {
    bool valid = false;
    Vector2 at, pressedAt;
    double pressedTime = 0;
    bool pastSlop = false;
  } lift_;
  ReleaseFlags pendingFlags_, frame_;
};
