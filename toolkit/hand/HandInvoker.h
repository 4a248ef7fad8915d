#pragma once
// HandInvoker: plays a queue of hand commands with their gestures, once or over and over.
//
// A typical tutorial:
//   auto invoker = std::make_shared<HandInvoker>(hand);
//   invoker->AddCommand(std::make_shared<CommandTeleport>(a, Hand::HandAnimation::Click));
//   invoker->AddCommand(std::make_shared<CommandTravel>(b, 2.0f, Hand::HandAnimation::HoldAndRelease));
//   tutorial = StartRoutine(invoker->ExecuteLoop());
//   ... when the child acts: tutorial.Stop(); invoker->ClearQueue(); Destroy(handObject);
//
// One command with its gesture ("move" = run the command, then wait waitTime):
//   Click: move, Click()          ClickAndRelease: move, Click(), Release()
//   Hold: Hold(), move            Idle: Idle(), move          HoldAndRelease: Hold(), move, Release()
//
// The invoker is owned by whoever made it; keep it in a shared_ptr so that its routines hold it
// alive while they run. ClearQueue does not interrupt a gesture in progress (it stops only the
// travel tween): stop the ExecuteLoop routine too for the hand to stop at once.

#include <deque>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "toolkit/hand/Command.h"
#include "toolkit/hand/Hand.h"

class HandInvoker : public std::enable_shared_from_this<HandInvoker> {
 public:
  static constexpr float kLoopWaitTime = 0.5f;

  HandInvoker() = default;
  explicit HandInvoker(Hand* hand) : _hand(hand) {}

  std::deque<std::shared_ptr<Command>> _commands;
  Ref<Hand> _hand;
  bool _loop = false;

  void SetHand(Hand* hand) { _hand = hand; }
  // Queues the command for the current hand; ignored without a command or a hand.
  void AddCommand(std::shared_ptr<Command> command);
  // Plays the queue over and over while _loop is true and the hand exists. Changes to the queue
  // are picked up when the pass ends. An empty queue ends the loop (with a warning at the start).
  Routine ExecuteLoop();
  // Ends the loop after its current command, stops the travel tween and empties the queue.
  void ClearQueue();
  // Appends the command and plays the head of the queue with its gesture; the queue is not shortened.
  Routine Execute(std::shared_ptr<Command> command, float waitTime = kLoopWaitTime);
  // Runs the head command's undo and removes it.
  Routine Undo();

 private:
  void StopCommands();
  // One command with its gesture.
  Routine Play(std::shared_ptr<Command> command, float waitTime);
  Routine Move(std::shared_ptr<Command> command, float waitTime);
};
