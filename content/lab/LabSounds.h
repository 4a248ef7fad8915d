#pragma once
// Sounds of the laboratory and its maze, synthesized once per run and shared.

#include <vector>

#include "platform/base/AudioClip.h"

namespace LabSounds {
AudioClipPtr Music();          // the laboratory's curious, bubbly loop
std::vector<AudioClipPtr> Yeahs();  // children cheering after a blow ("yay!", "woo!", "yeah!")
AudioClipPtr Surprise();       // a gasp as the balloon is about to burst
AudioClipPtr Fanfare();        // the big balloon is presented
AudioClipPtr Zoom();           // the view swooshes to the maze and back
AudioClipPtr BlowUp();         // a puff of air into the balloon
AudioClipPtr BlowExplode();    // the balloon bursts
AudioClipPtr Magic();          // twinkles as the reward appears
AudioClipPtr Spring();         // the lever springs up
AudioClipPtr RewardTune();     // the reward's little tune
AudioClipPtr ItemSound();      // each item popping out
AudioClipPtr Bubbles();        // the machine's potion bubbling
AudioClipPtr SparkleTink();    // the finger's sparkles touching a maze wall
}  // namespace LabSounds
