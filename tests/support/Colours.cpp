/*
 * Measures colours for the tests: the contrast ratio of two colours from their relative luminance,
 * and a colour's hue and lightness as in HSL.
 */
#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(int value) {
  double c = value / 255.0;
  // Channels up to 0.03928 scale straight; brighter ones follow the 2.4 power curve.
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& colour) {
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

}  // namespace

double contrast(const Rgb& a, const Rgb& b) {
  double lighter = std::max(luminance(a), luminance(b));
  double darker = std::min(luminance(a), luminance(b));
  // Runs from 1 for equal luminance to 21 for black on white (1.05 / 0.05).
  return (lighter + 0.05) / (darker + 0.05);
}

void hueAndLightness(const Rgb& colour, double& hue, double& lightness) {
  double r = colour.red / 255.0, g = colour.green / 255.0, b = colour.blue / 255.0;
  double high = std::max({r, g, b}), low = std::min({r, g, b});
  lightness = (high + low) / 2;
  double chroma = high - low;
  if (chroma == 0) {
    hue = 0;
  } else if (high == r) {
    // Adding 6 before fmod keeps hue in [0, 360): magenta (255, 0, 255) gives (0 - 1) / 1 + 6 = 5,
    // so 300.
    hue = 60 * std::fmod((g - b) / chroma + 6, 6);
  } else if (high == g) {
    hue = 60 * ((b - r) / chroma + 2);
  } else {
    hue = 60 * ((r - g) / chroma + 4);
  }
}
