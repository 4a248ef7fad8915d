#pragma once
// The scenes' music loops, listed to be made in the background from the game's first scene on, in
// the order a child meets them: a loop takes longer to make than any other sound, and it plays from
// its scene's first frame, so it is made long before that scene is built.

namespace MusicAhead {
// Lists the loops that still wait (behind what the scene being built needs).
void List();
}  // namespace MusicAhead
