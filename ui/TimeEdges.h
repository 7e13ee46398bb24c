// The edges of a chapter's time line that the time cursor snaps to and the readout names: the
// bar's two ends, the famines' starts and ends, and the plan's routes opening and closing.
#pragma once
#include <vector>
#include "model/tFamine.h"
#include "model/tList.h"

class Simulation;

struct tTimeEdge {
    enum Kind { PRESENT, PAST, FAMINE_STARTS, FAMINE_ENDS, ROUTE_OPENS, ROUTE_CLOSES };
    float time = 0.0f;
    Kind kind = PRESENT;
    bool operator==(const tTimeEdge&) const = default;
};

// Every edge, the ends first, then famines, then routes: where two coincide the first is named.
std::vector<tTimeEdge> timeEdges(const tList<tFamine>& famines, const Simulation& sim);
// The edge exactly at `t`, or none.
const tTimeEdge* edgeAt(const std::vector<tTimeEdge>& edges, float t);
