// Map view: cities with their population squares, famine marks, routes and the route hit test.
#include "ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "sim/Simulation.h"
#include "ui/Layout.h"

namespace {
// The plate dark enough that a name reads at 4.5:1 even over a white route.
constexpr float kNamePlateAlpha = 0.7f, kNameAlpha = 0.85f;
// Routes of both peoples are drawn at this opacity and drawGhostRoute doubles it to 0.5 for a
// route of one people, so a value above 0.5 here would ask for an alpha over 1.
constexpr float kGhostAlpha = 0.25f;
}  // namespace

// The angle is taken from (x2, y2) towards (x1, y1), in degrees. With (100, 50) and (40, 50) dx is
// 60, the angle 0 and the length 60, so an image 120 pixels wide is scaled by 0.5. Callers pass
// the city a route leaves first, which puts the image's left end on the city it heads for.
void drawArrow(tDrawLayer& g, const tImages& images, float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2, dy = y1 - y2;
    const float angle = static_cast<float>(std::atan2(dy, dx) * 180.0 / std::numbers::pi);
    const float length = std::sqrt(dx * dx + dy * dy);
    // A width of zero would divide by zero in the scale below.
    const int imageWidth = images.arrowImageWidth > 0 ? images.arrowImageWidth : 1;
    g.setScale(length / static_cast<float>(imageWidth), 0.5f);
    g.setRotation(angle);
    // The handle sits at the middle of the image's left edge, so its left end lands on (x2, y2).
    g.drawImage(images.arrow, x2, y2, 0);
    // Rotation and scale stay on the layer between calls, so both go back to neutral for whatever
    // image is drawn next.
    g.setRotation(0.0f);
    g.setScale(1.0f, 1.0f);
}

void drawRouteMark(tDrawLayer& g, const tPalette& colors, tRouteType arrowType, float x1, float y1, float x2, float y2,
                   float alpha) {
    if (arrowType == tRouteType::BOTH) return;
    constexpr float kMarkHalf = 3.0f, kPlateHalf = 6.0f;
    // BOTH has already returned, so what is not OUR here is the other people.
    const int people = arrowType == tRouteType::OUR ? 1 : 2;
    // Whole pixels keep the thin lines of the mark sharp: a middle of 15.5 becomes 16.
    const float mx = std::round((x1 + x2) / 2.0f), my = std::round((y1 + y2) / 2.0f);
    // On a plate of its own, so the mark keeps its shape over the shaft beneath.
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.plate);
    g.setAlpha(alpha);
    // Six pixels on each side of the centre and the centre itself make 13 by 13. The diamond
    // reaches about 4.2 pixels from the centre, so it stays inside the plate.
    g.drawRect(mx - kPlateHalf, my - kPlateHalf, 2.0f * kPlateHalf + 1.0f, 2.0f * kPlateHalf + 1.0f);
    g.setBlend(tBlend::LIGHT);
    applyColor(g, peopleColor(colors, people));
    g.setLineWidth(1.0f);
    drawPeopleMark(g, people, mx, my, kMarkHalf);
    g.setAlpha(1.0f);
}

// Projects the point onto the line, with t as the share of the way from a to b, and holds the
// result to the segment. For (0, 0) to (10, 0) and the point (4, 3), t is 40 / 100 = 0.4, the
// nearest place (4, 0) and the distance 3.
double distanceToSegment(double ax, double ay, double bx, double by, double px, double py) {
    const double ex = bx - ax, ey = by - ay;
    const double t = (ey * (py - ay) + ex * (px - ax)) / (ey * ey + ex * ex);
    double nearestX = ax, nearestY = ay;  // also for a zero-length segment, where t is undefined
    // A t below 0 enters neither branch and keeps a as the nearest end. So does the NaN of a
    // zero-length segment, because comparisons with NaN are false.
    if (t > 1.0) {
        nearestX = bx;
        nearestY = by;
    } else if (t >= 0.0 && t <= 1.0) {
        nearestX = ax + ex * t;
        nearestY = ay + ey * t;
    }
    return std::hypot(px - nearestX, py - nearestY);
}

void applyArrowTypeColor(tDrawLayer& g, const tPalette& colors, tRouteType arrowType) {
    switch (arrowType) {
    case tRouteType::BOTH: applyColor(g, colors.bothPeoples); break;
    case tRouteType::OUR: applyColor(g, colors.summer); break;
    case tRouteType::OTHER: applyColor(g, colors.outfolk); break;
    }
}

tList<const tArrow> ghostRoutes(const Simulation& sim) {
    return ghostRoutes(sim.allRoutes(), sim.openRoutes(), sim.time(),
                       [&sim](const tArrow& route) { return sim.endTime(route); });
}

// Works on plain lists and a function for the end times, so it needs no Simulation. The ghosts
// keep the order of `all`.
tList<const tArrow> ghostRoutes(const tList<const tArrow>& all, const tList<const tArrow>& open, float time,
                                const std::function<float(const tArrow&)>& endTime) {
    tList<const tArrow> ghosts;
    for (const auto& route : all) {
        // An end time equal to `time` already counts as closed.
        if (!route || endTime(*route) > time) continue;
        if (std::find(open.begin(), open.end(), route) != open.end()) continue;
        // Only the same direction replaces a ghost. If A to B has closed and B to A is open, the
        // ghost stays, and spreadOppositeRoutes moves the two apart.
        const bool replaced = std::any_of(open.begin(), open.end(), [&](const tArrowRef& other) {
            return other && other->from == route->from && other->toward == route->toward;
        });
        if (!replaced) ghosts.push_back(route);
    }
    return ghosts;
}

void tMapView::spreadOppositeRoutes(const tList<const tArrow>& open, const tList<const tArrow>& ghosts) {
    constexpr float kAside = 5.0f;  // half the gap between the two lines, in pixels
    // The hover is a bare pointer to a route of the earlier lists, so it is dropped before the new
    // ones are used.
    hoveredRoute = nullptr;
    shifts_.clear();
    const tList<const tArrow>* lists[] = {&open, &ghosts};
    // Looks through both lists, so an open route also makes way for a ghost running the other way,
    // and the ghost for it.
    auto reversedShown = [&](const tArrow& route) {
        for (const tList<const tArrow>* list : lists)
            for (const auto& other : *list)
                if (other && other->from == route.toward && other->toward == route.from) return true;
        return false;
    };
    for (const tList<const tArrow>* list : lists)
        for (const auto& route : *list) {
            if (!route || !route->from || !route->toward || !reversedShown(*route)) continue;
            const float dx = route->toward->x - route->from->x, dy = route->toward->y - route->from->y;
            const float length = std::sqrt(dx * dx + dy * dy);
            // A route from a city to itself counts as its own reverse and gets this far; its zero
            // length must not reach the division.
            if (!(length > 0.0f)) continue;
            // Right of the direction of travel on a screen whose y grows downwards.
            shifts_.push_back({route.get(), {-dy / length * kAside, dx / length * kAside}});
        }
    // shiftOf searches by halves, so the entries must be in pointer order before it is called.
    std::sort(shifts_.begin(), shifts_.end());
}

// The search stops at the first entry not below the route, which may belong to another one, hence
// the check for equality. A route without an entry gets no shift.
std::pair<float, float> tMapView::shiftOf(const tArrow& route) const {
    const auto it = std::lower_bound(shifts_.begin(), shifts_.end(), &route,
                                     [](const auto& entry, const tArrow* r) { return entry.first < r; });
    return it != shifts_.end() && it->first == &route ? it->second : std::pair<float, float>{0.0f, 0.0f};
}

// Both ends take the shift, so a route moved aside is picked where it now lies. Two opposite lines
// are 10 pixels apart and routeAt accepts up to 10, so one pointer position can be on both.
double tMapView::distanceTo(const tArrow& route, int px, int py) const {
    const auto [sx, sy] = shiftOf(route);
    return distanceToSegment(route.x1 + sx, route.y1 + sy, route.x2 + sx, route.y2 + sy, px, py);
}

void tMapView::drawCity(tDrawLayer& g, const tCity& city, const tPopulation& population) const {
    // The square root makes area, not side, follow the number: 0.25 gives a half-size of 16 pixels
    // and 1.0 gives 32, four times the people for twice the side.
    const double a = population.a, b = population.b;
    // 32 pixels of half-size for one million people; the square's area follows the population.
    const float ra = static_cast<float>(std::sqrt(a) * 4.0 * 8.0);
    const float rb = static_cast<float>(std::sqrt(b) * 4.0 * 8.0);
    const float x = city.x, y = city.y;

    const tPalette& colors = assets_->colors();
    g.setAlpha(0.7f);
    // Compared by address, so the caller must pass the same city object that hoveredCity points
    // to, not a copy.
    if (hoveredCity == &city) {
        applyColor(g, colors.hover);
        g.drawRect(x - 10.0f, y - 10.0f, 20.0f, 20.0f);
    }
    g.setAlpha(1.0f);
    g.setLineWidth(2.0f);
    applyColor(g, kImageAsMade);
    g.drawImage(assets_->images.cross, x, y, 0);
    // A square for 夏族, a diamond for 外族: equal peoples cross rather than hide each other.
    applyColor(g, colors.summer);
    drawPeopleMark(g, 1, x, y, ra);
    applyColor(g, colors.outfolk);
    drawPeopleMark(g, 2, x, y, rb);
}

void tMapView::drawCityName(tDrawLayer& g, const tCity& city) const {
    if (city.name.empty()) return;
    const float lineHeight = g.getFont() ? static_cast<float>(g.getFont()->lineHeight) : 0.0f;
    const float width = static_cast<float>(g.textWidth(city.name));
    // Above and right of the cross, clear of it and of the hover square.
    const float left = layout::cityNameOnLeft(wholePixel(city.x), static_cast<int>(width)) ? city.x - layout::kCityNameDx - width
                                                                                          : city.x + layout::kCityNameDx;
    const float top = city.y + layout::kCityNameDy;
    const tPalette& colors = assets_->colors();
    // The dark plate is laid with ALPHA to dim what is beneath it; LIGHT is put back before the
    // words.
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.plate);
    g.setAlpha(kNamePlateAlpha);
    g.drawRect(left - layout::kCityNamePad, top - 1.0f, width + 2 * layout::kCityNamePad, lineHeight + 1.0f);
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.text);
    g.setAlpha(hoveredCity == &city ? 1.0f : kNameAlpha);
    g.drawText(city.name, left, top);
    g.setAlpha(1.0f);
}

// Leaves the alpha at 0.2, so whatever is drawn next sets its own, as drawCity does.
void tMapView::drawFamine(tDrawLayer& g, const tCity& city) const {
    applyColor(g, assets_->colors().famine);
    g.setAlpha(0.2f);
    g.drawRect(city.x - 20.0f, city.y - 20.0f, 40.0f, 40.0f);
}

void tMapView::drawRoute(tDrawLayer& g, const tArrow& route, int px, int py) const {
    const tPalette& colors = assets_->colors();
    g.setAlpha(1.0f);
    // The pointer position matters only for the hovered route; others take the colour of their
    // type.
    if (hoveredRoute == &route) {
        // The selection's colour while the pointer is on the route, the warning's once a grabbed
        // route has been pulled off it.
        applyColor(g, routeAt(route, px, py) ? colors.selection : colors.warning);
    } else {
        applyArrowTypeColor(g, colors, route.arrowType);
    }
    const auto [sx, sy] = shiftOf(route);
    if (route.from && route.toward) {
        drawArrow(g, assets_->images, route.from->x + sx, route.from->y + sy, route.toward->x + sx, route.toward->y + sy);
        drawRouteMark(g, colors, route.arrowType, route.from->x + sx, route.from->y + sy, route.toward->x + sx,
                      route.toward->y + sy, 1.0f);
    }
}

layout::tRect tMapView::drawLaterRoute(tDrawLayer& g, const tArrow& route, const tText& opens,
                                       std::span<const layout::tRect> avoid) const {
    drawGhostRoute(g, route);
    if (!route.from || !route.toward || opens.empty()) return {};
    const auto [sx, sy] = shiftOf(route);
    const float width = static_cast<float>(g.textWidth(opens));
    const float lineHeight = g.getFont() ? static_cast<float>(g.getFont()->lineHeight) : 0.0f;
    // Just under the line, on the plate city names use, held inside the map: at its middle, else
    // the nearest place along it that covers no city and no name.
    float left = 0.0f, top = 0.0f;
    layout::tRect plate{};
    // The middle comes again at the end: if no place is clear, the loop runs out with the values
    // of its last round, and the words sit at the middle after all.
    for (const float along : {0.5f, 0.38f, 0.62f, 0.26f, 0.74f, 0.5f}) {
        // `along` runs from the city the route heads for (0) to the one it leaves (1): between x =
        // 100 and x = 200, 0.38 gives 138.
        const float px = route.toward->x + (route.from->x - route.toward->x) * along + sx;
        const float py = route.toward->y + (route.from->y - route.toward->y) * along + sy;
        // std::clamp needs its lower bound no higher than its upper one, so the words must be at
        // least 4 pixels narrower than the map.
        left = std::clamp(px - width / 2.0f, static_cast<float>(layout::kMap.x + 2),
                          static_cast<float>(layout::kMap.x + layout::kMap.w - 2) - width);
        top = std::clamp(py + 4.0f, 2.0f, static_cast<float>(layout::kMap.y + layout::kMap.h) - lineHeight - 2.0f);
        plate = {static_cast<int>(left) - 2, static_cast<int>(top) - 1, static_cast<int>(width) + 4,
                                  static_cast<int>(lineHeight) + 1};
        // Strict comparisons let edges touch: a plate from x = 10, 20 wide, is clear of a
        // rectangle that starts at 30.
        const bool clear = std::none_of(avoid.begin(), avoid.end(), [&](const layout::tRect& r) {
            return plate.x < r.x + r.w && r.x < plate.x + plate.w && plate.y < r.y + r.h && r.y < plate.y + plate.h;
        });
        if (clear) break;
    }
    const tPalette& colors = assets_->colors();
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.plate);
    g.setAlpha(kNamePlateAlpha);
    g.drawRect(left - 2.0f, top - 1.0f, width + 4.0f, lineHeight + 1.0f);
    g.setBlend(tBlend::LIGHT);
    applyArrowTypeColor(g, colors, route.arrowType);
    g.setAlpha(1.0f);
    g.drawText(opens, left, top);
    return plate;
}

// Draws the shaft alone, without the people's mark and in one colour for every type.
void tMapView::drawLitRoute(tDrawLayer& g, const tArrow& route) const {
    applyColor(g, assets_->colors().selection);
    g.setAlpha(0.8f);
    const auto [sx, sy] = shiftOf(route);
    if (route.from && route.toward)
        drawArrow(g, assets_->images, route.from->x + sx, route.from->y + sy, route.toward->x + sx,
                  route.toward->y + sy);
    g.setAlpha(1.0f);
}

void tMapView::drawGhostRoute(tDrawLayer& g, const tArrow& route) const {
    // Routes of one people are darker than white ones; their ghosts need more light to be seen.
    const float alpha = route.arrowType == tRouteType::BOTH ? kGhostAlpha : 2.0f * kGhostAlpha;
    g.setAlpha(alpha);
    applyArrowTypeColor(g, assets_->colors(), route.arrowType);
    const auto [sx, sy] = shiftOf(route);
    if (route.from && route.toward) {
        drawArrow(g, assets_->images, route.from->x + sx, route.from->y + sy, route.toward->x + sx, route.toward->y + sy);
        // The mark takes the ghost's own alpha, so it is no brighter than its line.
        drawRouteMark(g, assets_->colors(), route.arrowType, route.from->x + sx, route.from->y + sy, route.toward->x + sx,
                      route.toward->y + sy, alpha);
    }
    // drawRouteMark returns at once for a route of both peoples and then resets nothing, so the
    // alpha is restored here.
    g.setAlpha(1.0f);
}
