// City hit test; the city's drawing lives with the map view.
#include "model/tCity.h"

#include <cmath>

int tCity::isIn(int px, int py) const {
    // Truncating the distance first keeps the square open at exactly 10 pixels.
    const double dx = std::trunc(std::fabs(static_cast<double>(x) - px));
    const double dy = std::trunc(std::fabs(static_cast<double>(y) - py));
    return (dx < 10.0 && dy < 10.0) ? 1 : 0;
}
