#pragma once
// A hand command: a movement of the tutorial hand to a point, with the gesture performed around it
// (see HandInvoker). Commands are plain objects shared by the invoker's queues.

#include "platform/base/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "toolkit/hand/Hand.h"

class Command {
 public:
  Command(Vector2 destination, Hand::HandAnimation animation) : Animation(animation), Destination(destination) {}
  virtual ~Command() = default;

  // The hand the command drives; set when the command is queued.
  Ref<Hand> HandReference;
  Hand::HandAnimation Animation;
  Vector2 Destination;

  void AddHandReference(Hand* hand) { HandReference = hand; }

  // The movement. Ends when the hand has arrived.
  virtual Routine Execute() = 0;
  // No kind of command can be undone: this logs a warning and ends.
  virtual Routine ExecuteUndo();
};

// Puts the hand at the destination at once (world position, depth 0).
class CommandTeleport : public Command {
 public:
  explicit CommandTeleport(Vector2 destination, Hand::HandAnimation animation = Hand::HandAnimation::Idle)
      : Command(destination, animation) {}
  Routine Execute() override;
};

// Slides the hand's local position to the destination over _travelTime seconds.
class CommandTravel : public Command {
 public:
  explicit CommandTravel(Vector2 destination, float time = 1, Hand::HandAnimation animation = Hand::HandAnimation::Idle)
      : Command(destination, animation), _travelTime(time) {}
  float _travelTime;
  Routine Execute() override;
};
