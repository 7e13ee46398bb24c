// Routes: which pair of cities they join, and their fixed end points and squared length.
#include "model/tArrow.h"

bool routeTypeOf(int number, tRouteType& type) {
    if (number < 1 || number > 3) return false;
    type = static_cast<tRouteType>(number);
    return true;
}

int tArrow::overLap(const tArrow& other) const {
    if (from == other.from && toward == other.toward) return 1;
    if (toward == other.from && from == other.toward) return -1;
    return 0;
}

void tArrow::init() {
    x1 = wholePixel(from->x);
    y1 = wholePixel(from->y);
    x2 = wholePixel(toward->x);
    y2 = wholePixel(toward->y);
    // 64-bit so that far-off cities cannot overflow the square.
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    distance = static_cast<float>(dx * dx + dy * dy);
}
