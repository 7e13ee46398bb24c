// A migration route drawn by the player from one city toward another. Fixed once made: when it
// stops is the simulation's to say, and where it is drawn the map view's.
#pragma once
#include "model/tCity.h"

// Which people a route carries.
enum class tRouteType : int { OUR = 1, OTHER = 2, BOTH = 3 };

// The type written as a number, 1 to 3, or false for any other number.
bool routeTypeOf(int number, tRouteType& type);
inline bool carriesOur(tRouteType type) { return type == tRouteType::OUR || type == tRouteType::BOTH; }
inline bool carriesOther(tRouteType type) { return type == tRouteType::OTHER || type == tRouteType::BOTH; }

struct tArrow {
    tRouteType arrowType = tRouteType::BOTH;
    float startTime = 0.0f;
    tCityRef from;
    tCityRef toward;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float distance = 0.0f;  // squared pixel distance, no root taken

    // 1 same direction, -1 same pair reversed, 0 otherwise.
    int overLap(const tArrow& other) const;
    // Sets the end points and the distance from the two cities.
    void init();
};
using tArrowRef = std::shared_ptr<const tArrow>;
