#pragma once
// A near-Gaussian blur of a coverage mask (three box passes each way), used for soft shadows.

#include <vector>

// Blurs a width x height mask in place with standard deviation `sigma` pixels; values beyond the
// mask count as 0. A sigma under a third of a pixel leaves the mask as it is.
void BlurMask(std::vector<float>& mask, int width, int height, float sigma);
