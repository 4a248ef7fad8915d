#pragma once
// The one listener of the current engine: a volume over every channel, for muting everything at once.

namespace AudioListener {
// 1 by default; 0 silences every channel (they go on playing).
float volume();
void SetVolume(float volume);
}  // namespace AudioListener
