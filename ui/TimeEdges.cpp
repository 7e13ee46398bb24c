// The time line's edges, gathered from the chapter's famines and the plan's routes.
#include "ui/TimeEdges.h"

#include "sim/Simulation.h"

std::vector<tTimeEdge> timeEdges(const tList<tFamine>& famines, const Simulation& sim) {
    std::vector<tTimeEdge> edges{{0.0f, tTimeEdge::PRESENT}, {1.0f, tTimeEdge::PAST}};
    for (const auto& famine : famines) {
        edges.push_back({famine->start, tTimeEdge::FAMINE_STARTS});
        edges.push_back({famine->stop, tTimeEdge::FAMINE_ENDS});
    }
    for (const auto& route : sim.allRoutes()) {
        const float end = sim.endTime(*route);
        // A route that never acts has no times of its own to steer to.
        if (!(end - route->startTime > 0.0f)) continue;
        edges.push_back({route->startTime, tTimeEdge::ROUTE_OPENS});
        if (end < 1.0f) edges.push_back({end, tTimeEdge::ROUTE_CLOSES});
    }
    return edges;
}

const tTimeEdge* edgeAt(const std::vector<tTimeEdge>& edges, float t) {
    for (const tTimeEdge& edge : edges)
        if (edge.time == t) return &edge;
    return nullptr;
}
