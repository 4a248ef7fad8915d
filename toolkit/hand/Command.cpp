/*
 * Commands hand their movement to the hand and wait for it, so a command ends with its movement;
 * without a hand they end at once.
 */
#include "toolkit/hand/Command.h"

#include "platform/base/Log.h"
#include "platform/core/Transform.h"

Routine Command::ExecuteUndo() {
  Log::Warning("Hand commands cannot be undone");
  co_return;
}

Routine CommandTeleport::Execute() {
  Hand* hand = HandReference.get();
  if (!hand) co_return;
  co_await hand->Teleport(hand->transform(), Destination);
}

Routine CommandTravel::Execute() {
  Hand* hand = HandReference.get();
  if (!hand) co_return;
  // The hand keeps this same handle, which lets StopActiveCoroutine stop the travel.
  RoutineHandle travel = hand->Travel(hand->transform(), _travelTime, Destination);
  co_await travel;
}
