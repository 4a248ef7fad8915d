/*
 * Plays queued commands by pairing each movement with its gesture. ExecuteLoop and Execute both go
 * through Play, which orders the gestures around Move according to the command's Animation.
 * _commands is the lasting queue; the loop consumes a working copy of it. _loop and _hand are
 * tested between commands, so clearing either ends the loop only once the current command is over.
 */
#include "toolkit/hand/HandInvoker.h"

#include "platform/base/Log.h"

void HandInvoker::AddCommand(std::shared_ptr<Command> command) {
  if (!command || !_hand) return;
  command->AddHandReference(_hand.get());
  _commands.push_back(std::move(command));
}

void HandInvoker::StopCommands() {
  if (Hand* hand = _hand.get()) hand->StopActiveCoroutine();
}

void HandInvoker::ClearQueue() {
  // ExecuteLoop tests this flag before its next command; its working copy may still hold commands
  // that the clear below does not reach.
  _loop = false;
  StopCommands();
  _commands.clear();
}

// The routines below hold the invoker (when it is shared) and the command they play, so neither
// can vanish under them; the hand is re-read after every wait.

Routine HandInvoker::Move(std::shared_ptr<Command> command, float waitTime) {
  co_await command->Execute();
  co_await Wait(waitTime);
}

Routine HandInvoker::Play(std::shared_ptr<Command> command, float waitTime) {
  // Reads the hand anew for each gesture, since it may have gone during the movement, and returns
  // an empty Routine instead of calling through null.
  auto gesture = [this](Routine (Hand::*g)()) -> Routine {
    Hand* hand = _hand.get();
    return hand ? (hand->*g)() : Routine();
  };
  switch (command->Animation) {
    // With a waitTime of 0.5 the "click" animation is set about 1 s after the movement ends: the
    // wait in Move, then the hand's own 0.5 s gesture delay.
    case Hand::HandAnimation::Click:
      co_await Move(command, waitTime);
      co_await gesture(&Hand::Click);
      break;
    case Hand::HandAnimation::ClickAndRelease:
      co_await Move(command, waitTime);
      co_await gesture(&Hand::Click);
      co_await gesture(&Hand::Release);
      break;
    case Hand::HandAnimation::Hold:
      co_await gesture(&Hand::Hold);
      co_await Move(command, waitTime);
      break;
    case Hand::HandAnimation::Idle:
      co_await gesture(&Hand::Idle);
      co_await Move(command, waitTime);
      break;
    case Hand::HandAnimation::HoldAndRelease:
      co_await gesture(&Hand::Hold);
      co_await Move(command, waitTime);
      co_await gesture(&Hand::Release);
      break;
  }
}

Routine HandInvoker::ExecuteLoop() {
  // Yields null when no shared_ptr owns the invoker, where shared_from_this would throw. In that
  // case the owner must keep it alive while the routine runs.
  auto keepAlive = weak_from_this().lock();
  if (_commands.empty()) {
    Log::Warning("HandInvoker.ExecuteLoop: no command is queued");
    co_return;
  }
  std::deque<std::shared_ptr<Command>> working;
  _loop = true;
  while (_loop && _hand) {
    // Refilled only when a pass is used up. With A and B queued, a C added while A plays is first
    // played after B, in the next pass, following A and B again.
    if (working.empty()) working = _commands;
    if (working.empty()) break;  // the queue was emptied meanwhile
    std::shared_ptr<Command> head = working.front();
    co_await Play(head, kLoopWaitTime);
    working.pop_front();
  }
}

Routine HandInvoker::Execute(std::shared_ptr<Command> command, float waitTime) {
  auto keepAlive = weak_from_this().lock();
  if (!command) co_return;
  command->AddHandReference(_hand.get());
  _commands.push_back(command);
  // The head is not always the command just added: with A already queued, Execute(B) plays A and
  // leaves both in the queue.
  std::shared_ptr<Command> head = _commands.front();
  co_await Play(head, waitTime);
}

Routine HandInvoker::Undo() {
  auto keepAlive = weak_from_this().lock();
  if (_commands.empty()) co_return;
  std::shared_ptr<Command> head = _commands.front();
  co_await head->ExecuteUndo();
  // The queue may have changed during the wait, so the head is removed only if it is still the
  // command that was undone.
  if (!_commands.empty() && _commands.front() == head) _commands.pop_front();
}
