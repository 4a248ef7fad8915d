#pragma once
// Attack, decay, sustain, release: the loudness of a note over time. Curves are smooth (no corners at
// the start or the end) and the release always ends at exactly 0.

struct Adsr {
  float attack = 0.01f;   // seconds from 0 to full
  float decay = 0.1f;     // seconds from full down to the sustain level
  float sustain = 0.7f;   // level held while the note is held, 0..1
  float release = 0.15f;  // seconds from the level at release down to 0

  // Shortest attack and release: anything quicker would click.
  static constexpr float kMinAttack = 0.002f;
  static constexpr float kMinRelease = 0.004f;

  // The level `t` seconds into a note held for `held` seconds; the release starts at `held`.
  float LevelAt(float t, float held) const;
  // How long a note held for `held` seconds sounds, release included.
  float Duration(float held) const;
};
