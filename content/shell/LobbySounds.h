#pragma once
// Sounds of the lobby's intro: the music, the ball's bounces and burst, the unicorn's jump and mud
// fall, the voices ("yeah!", "oh no" sung as a falling melody, two different laughs) and the theme
// jingle that comes with the logo. Voices are wordless: a small formant singer shapes the vowels,
// so they read as a child's voice in any language.

#include "platform/base/AudioClip.h"

namespace LobbySounds {
AudioClipPtr Music();        // a cheerful loop in a major key, seamless
AudioClipPtr TouchBubble();  // the ball leaving a head
AudioClipPtr Boing();        // the ball landing on a head
AudioClipPtr Explode();      // the bubble ball bursting
AudioClipPtr UnicornJump();  // a springy rising whoosh
AudioClipPtr MudFall();      // a squelchy splat into mud
AudioClipPtr OhNo();         // the unicorn's "oh no"
AudioClipPtr Yeah();         // the unicorn's "yeah!" as it jumps
AudioClipPtr Laugh1();       // the rabbit's giggle, high
AudioClipPtr Laugh2();       // the elephant's laugh, low and round
AudioClipPtr Theme();        // the game's theme jingle
}  // namespace LobbySounds
