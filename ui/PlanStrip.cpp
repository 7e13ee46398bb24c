// The plan strip: a lane a route, laid on the time bar's own scale.
#include "ui/PlanStrip.h"

#include <algorithm>
#include <unordered_map>
#include "sim/Simulation.h"
#include "ui/MapView.h"
#include "ui/Paint.h"
#include "ui/tTimebar.h"

void tPlanStrip::setPlan(const Simulation& sim) {
    lanes_.clear();
    const auto& routes = sim.allRoutes();  // newest first
    for (auto it = routes.rbegin(); it != routes.rend(); ++it)  // the log holds no null route
        lanes_.push_back({it->get(), (*it)->arrowType, (*it)->startTime, {}});
    // A plan may hold two thousand routes: each span finds its lane by the route, not by a search.
    std::unordered_map<const tArrow*, std::size_t> laneOfRoute;
    for (std::size_t k = 0; k < lanes_.size(); ++k) laneOfRoute.emplace(lanes_[k].route, k);
    for (const RouteReplay::Span& span : sim.openSpans())
        if (const auto it = laneOfRoute.find(span.route); it != laneOfRoute.end())
            lanes_[it->second].open.emplace_back(span.from, span.to);
    const std::size_t most = lanes_.size() > kLanesShown ? lanes_.size() - kLanesShown : 0;
    first_ = std::min(first_, most);
}

std::size_t tPlanStrip::shownCount() const { return std::min<std::size_t>(lanes_.size(), kLanesShown); }

int tPlanStrip::pitch() const {
    const std::size_t n = shownCount();
    return n <= 3 ? 8 : n <= 4 ? 6 : n <= 6 ? 4 : 3;
}

const tArrow* tPlanStrip::routeAt(int px, int py) const {
    if (!isIn(px, py)) return nullptr;
    const std::size_t row = static_cast<std::size_t>((py - rect.y) / pitch());
    return row < shownCount() ? lanes_[first_ + row].route : nullptr;
}

bool tPlanStrip::scroll(int notches) {
    if (lanes_.size() <= kLanesShown || notches == 0) return false;
    const long most = static_cast<long>(lanes_.size() - kLanesShown);
    const long moved = std::clamp(static_cast<long>(first_) - notches, 0L, most);
    if (moved == static_cast<long>(first_)) return false;
    first_ = static_cast<std::size_t>(moved);
    return true;
}

float tPlanStrip::nextEvent(const tLane& lane, float t) {
    std::vector<float> times{lane.made};
    for (const auto& [from, to] : lane.open) {
        times.push_back(from);
        if (to < 1.0f) times.push_back(to);
    }
    std::sort(times.begin(), times.end());
    const auto next = std::upper_bound(times.begin(), times.end(), t);
    return next != times.end() ? *next : times.front();
}

const tPlanStrip::tLane* tPlanStrip::laneOf(const tArrow* route) const {
    for (const tLane& lane : lanes_)
        if (lane.route == route) return &lane;
    return nullptr;
}

void tPlanStrip::draw(tDrawLayer& g, const tPalette& colors, const tTimebar& bar, float cursor, const tArrow* lit) const {
    if (rect.w <= 0) return;
    const layout::tRect& r = rect;
    const float top = static_cast<float>(r.y), bottom = static_cast<float>(r.y + r.h);
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    // The tenths, faint, so a lane's times read against the ruler above.
    applyColor(g, colors.text);
    g.setAlpha(0.12f);
    for (int k = 1; k < 10; ++k) {
        const float x = static_cast<float>(static_cast<int>(bar.xOf(static_cast<float>(k) / 10.0f) + 0.5f));
        g.drawLine(x, top, x, bottom, true);
    }
    const int p = pitch();
    const float thick = static_cast<float>(p > 3 ? p - 2 : 2);
    for (std::size_t row = 0; row < shownCount(); ++row) {
        const tLane& lane = lanes_[first_ + row];
        const float y = top + static_cast<float>(row) * static_cast<float>(p);
        const bool isLit = lane.route == lit;
        // The track: where the lane runs while its route is closed or not yet drawn.
        applyColor(g, colors.text);
        g.setAlpha(isLit ? 0.35f : 0.12f);
        g.drawRect(bar.xOf(0.0f), y + thick / 2.0f - 0.5f, bar.xOf(1.0f) - bar.xOf(0.0f), 1.0f);
        for (const auto& [from, to] : lane.open) {
            const float x0 = bar.xOf(from), x1 = std::max(bar.xOf(to), x0 + 1.0f);
            applyArrowTypeColor(g, colors, lane.people);
            g.setAlpha(1.0f);
            g.drawRect(x0, y, x1 - x0, thick);
        }
        // Where the route was drawn: a notch, also for one that never opened.
        applyColor(g, colors.text);
        g.setAlpha(0.9f);
        g.drawRect(bar.xOf(lane.made), y, 1.0f, thick);
        if (isLit) {
            applyColor(g, colors.selection);
            g.setAlpha(0.9f);
            drawFrame(g, bar.xOf(0.0f) - 1.0f, y - 1.0f, bar.xOf(1.0f) - bar.xOf(0.0f) + 2.0f, thick + 1.0f);
        }
    }
    // The cursor runs through the lanes: what it crosses is open at its time.
    applyColor(g, colors.timeCursor);
    g.setAlpha(0.7f);
    const float x = bar.xOf(cursor);
    g.drawLine(x, top, x, top + static_cast<float>(shownCount() * static_cast<std::size_t>(p)), true);
    // More lanes above or below: a small wedge at the strip's right end.
    applyColor(g, colors.text);
    g.setAlpha(0.8f);
    const float wx = static_cast<float>(r.x + r.w + 6);
    if (first_ > 0)
        for (int k = 0; k < 4; ++k) g.drawRect(wx - static_cast<float>(k), top + static_cast<float>(k), 2.0f * static_cast<float>(k) + 1.0f, 1.0f);
    if (first_ + shownCount() < lanes_.size())
        for (int k = 0; k < 4; ++k)
            g.drawRect(wx - static_cast<float>(k), bottom - 1.0f - static_cast<float>(k), 2.0f * static_cast<float>(k) + 1.0f, 1.0f);
}
