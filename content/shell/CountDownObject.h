#pragma once
// A full-screen count-down over the scene: "3", "2", "1" on round coloured badges, then a big
// smiling star, one a second, each popping in with a sound.

class FullScreenCountDown;

namespace CountDownObject {
// Creates it (hidden until started) in the scene being built.
FullScreenCountDown* Create();
}  // namespace CountDownObject
