// Colours as a person sees them, for the tests of the pages: the contrast ratio of two sRGB
// colours and their hue and lightness, as the accessibility guidelines for the web define them.
#ifndef TAVU_TESTS_COLOURS_H
#define TAVU_TESTS_COLOURS_H

#include "bytes/PageText.h"

// The contrast ratio of two colours, 1 to 21.
double contrast(const Rgb& a, const Rgb& b);
// Hue in degrees (0 to 360) and lightness (0 to 1).
void hueAndLightness(const Rgb& colour, double& hue, double& lightness);

#endif
