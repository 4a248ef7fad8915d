/*
 * Queues the lobby, lab and bath music loops, in that order, while a scope object selects the
 * later lane.
 */
#include "content/audio/MusicAhead.h"

#include "content/bath/BathSounds.h"
#include "content/lab/LabSounds.h"
#include "content/shell/LobbySounds.h"
#include "platform/base/MakeQueue.h"

namespace MusicAhead {
void List() {
  MakeQueue::LaneScope later(MakeQueue::Lane::Later);
  for (const AudioClipPtr& loop : {LobbySounds::Music(), LabSounds::Music(), BathSounds::Music()}) MakeQueue::List(loop);
}
}  // namespace MusicAhead
