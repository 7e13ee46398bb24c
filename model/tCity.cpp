// City hit test; the city's drawing lives with the map view.
#include "model/tCity.h"

#include <cmath>

int wholePixel(float v) {
    constexpr float kFar = 536870912.0f;  // 2^29
    if (std::isnan(v)) return 0;
    if (v >= kFar) return static_cast<int>(kFar);
    if (v <= -kFar) return -static_cast<int>(kFar);
    return static_cast<int>(v);
}

bool tCity::isIn(int px, int py) const {
    // Truncating the distance first keeps the square open at exactly 10 pixels.
    const double dx = std::trunc(std::fabs(static_cast<double>(x) - px));
    const double dy = std::trunc(std::fabs(static_cast<double>(y) - py));
    return dx < 10.0 && dy < 10.0;
}
