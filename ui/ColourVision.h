// How a colour is seen: relative luminance and contrast ratio (WCAG 2), CIELAB and the 1976 colour
// difference, and dichromat vision simulated, so the palette's legibility can be measured.
#pragma once
#include <array>
#include "ui/Palette.h"

enum class tVision { NORMAL, DEUTAN, PROTAN };
inline constexpr tVision kVisions[] = {tVision::NORMAL, tVision::DEUTAN, tVision::PROTAN};
const char* visionName(tVision vision);

// Linear RGB, each channel 0..1.
using tLinear = std::array<double, 3>;
tLinear toLinear(const tColor& c);
// The colour as `vision` sees it, in linear RGB clamped to the gamut.
tLinear seen(const tLinear& c, tVision vision);
double luminance(const tLinear& c);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double contrastRatio(const tColor& a, const tColor& b, tVision vision);
// CIE 1976 ΔE*ab between the colours as `vision` sees them, D65 white.
double deltaE(const tColor& a, const tColor& b, tVision vision);
