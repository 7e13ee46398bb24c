// Colour measures for the palette's checks.
#include "ui/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace {

using tMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009: the matrices for severity 1.0, applied to linear RGB.
constexpr tMatrix kDeutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// Each row sums to 1 within rounding, so greys and white come through unchanged. A row may be
// altered only if that still holds.
constexpr tMatrix kProtan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

// Undoes the sRGB curve. Dark values lie on its straight part: 10 gives 0.0392 and is divided by
// 12.92, while 11 gives 0.0431 and takes the power.
double linearChannel(int v) {
    const double c = std::clamp(v, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Expects linear channels, not the stored 0..255 ones. White {1, 1, 1} gives x 0.95047, y 1 and z
// 1.08883, the divisors below, so it comes out as L 100 with a and b at 0.
std::array<double, 3> lab(const tLinear& c) {
    // sRGB's primaries to XYZ, then CIELAB against D65.
    const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        // The straight piece avoids the cube root's steepness near zero and meets it at t = d³,
        // where both give 6/29. Black gives 4/29, and 116 * 4/29 - 16 is 0.
        return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

}  // namespace

const char* visionName(tVision vision) {
    switch (vision) {
    case tVision::DEUTAN: return "deuteranopia";
    case tVision::PROTAN: return "protanopia";
    default: return "normal vision";
    }
}

tLinear toLinear(const tColor& c) { return {linearChannel(c.r), linearChannel(c.g), linearChannel(c.b)}; }

tLinear seen(const tLinear& c, tVision vision) {
    if (vision == tVision::NORMAL) return c;
    const tMatrix& m = vision == tVision::DEUTAN ? kDeutan : kProtan;
    tLinear out{};
    // The matrices can leave the 0..1 range: pure green seen as PROTAN has a red of 1.052583, cut
    // to 1, and pure red has a blue of -0.003882, raised to 0.
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

double luminance(const tLinear& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

// Taking the larger luminance on top makes the order of the colours irrelevant. Black on white
// gives 1.05 / 0.05 = 21, and equal colours give 1.
double contrastRatio(const tColor& a, const tColor& b, tVision vision) {
    const double la = luminance(seen(toLinear(a), vision)), lb = luminance(seen(toLinear(b), vision));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Both colours pass through the simulated vision before the conversion to CIELAB, so two that
// differ for normal sight can come out close to 0. The result is the straight-line distance in
// that space.
double deltaE(const tColor& a, const tColor& b, tVision vision) {
    const auto p = lab(seen(toLinear(a), vision)), q = lab(seen(toLinear(b), vision));
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}
