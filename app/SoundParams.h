#pragma once
// A ramp of one audio parameter: from InitialValue to FinalValue over Time seconds.

struct SoundParams {
  float InitialValue = 0;
  float FinalValue = 1;
  float Time = 1;
};
