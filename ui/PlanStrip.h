// The plan strip under the time bar: every route of the plan a lane over the whole time line, solid
// in its people's colour where the route is open, so the whole plan shows whatever the cursor's time.
#pragma once
#include <cstddef>
#include <vector>
#include "model/tArrow.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"
#include "ui/Palette.h"

class Simulation;
struct tTimebar;

class tPlanStrip {
public:
    // Lanes shown at once; more scroll by the wheel over the strip, with a mark on the side that holds more.
    static constexpr int kLanesShown = 8;

    struct tLane {
        const tArrow* route;
        tRouteType people;
        float made;  // where the route was drawn on the time line
        std::vector<std::pair<float, float>> open;  // stretches, by their opening
    };

    // After any change of the plan: a lane for each route on the map or its ghost, oldest first;
    // the scroll is held to the lanes there are.
    void setPlan(const Simulation& sim);
    const std::vector<tLane>& lanes() const { return lanes_; }

    // Where the strip lies; folded away (nothing shown or hit) when it has no width.
    layout::tRect rect = layout::kPlanStrip;
    bool isIn(int px, int py) const { return rect.w > 0 && rect.contains(px, py); }
    // The route whose lane is under the point, or null.
    const tArrow* routeAt(int px, int py) const;
    // More lanes than the strip shows at once.
    bool scrolls() const { return lanes_.size() > kLanesShown; }
    // Scrolls by wheel notches (positive toward the first lanes); true when the lanes moved.
    bool scroll(int notches);
    std::size_t firstShown() const { return first_; }
    // The route's next event into the past after `t` (an opening or a closing), else its first:
    // a click on a lane walks the cursor through the route's own times.
    static float nextEvent(const tLane& lane, float t);
    const tLane* laneOf(const tArrow* route) const;

    // The lanes shown, the cursor through them, and `lit` (a route hovered here or on the map) marked.
    void draw(tDrawLayer& g, const tPalette& colors, const tTimebar& bar, float cursor, const tArrow* lit) const;

private:
    // Pixels from one lane's top to the next: wider while few lanes share the strip.
    int pitch() const;
    std::size_t shownCount() const;
    std::vector<tLane> lanes_;
    std::size_t first_ = 0;
};
