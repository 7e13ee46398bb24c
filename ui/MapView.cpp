// Map view: cities with their population squares, famine marks, routes and the route hit test.
#include "ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "ui/Shared.h"
#include "model/tArrow.h"
#include "model/tCity.h"

namespace {
constexpr float kNamePlateAlpha = 0.6f, kNameAlpha = 0.85f;
constexpr float kGhostAlpha = 0.25f;
}  // namespace

void drawCross(float x, float y) { gfx().drawImage(shared.images.cross, x, y, 0); }

void drawArrow(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2, dy = y1 - y2;
    const float angle = static_cast<float>(std::atan2(dy, dx) * 180.0 / std::numbers::pi);
    const float length = std::sqrt(dx * dx + dy * dy);
    const int imageWidth = shared.images.arrowImageWidth > 0 ? shared.images.arrowImageWidth : 1;
    gfx().setScale(length / static_cast<float>(imageWidth), 0.5f);
    gfx().setRotation(angle);
    // The handle sits at the middle of the image's left edge, so its left end lands on (x2, y2).
    gfx().drawImage(shared.images.arrow, x2, y2, 0);
    gfx().setRotation(0.0f);
    gfx().setScale(1.0f, 1.0f);
}

double distanceToSegment(double ax, double ay, double bx, double by, double px, double py) {
    const double ex = bx - ax, ey = by - ay;
    const double t = (ey * (py - ay) + ex * (px - ax)) / (ey * ey + ex * ex);
    double nearestX = ax, nearestY = ay;  // also for a zero-length segment, where t is undefined
    if (t > 1.0) {
        nearestX = bx;
        nearestY = by;
    } else if (t >= 0.0 && t <= 1.0) {
        nearestX = ax + ex * t;
        nearestY = ay + ey * t;
    }
    return std::hypot(px - nearestX, py - nearestY);
}

void tCity::draw(const tPopulation& population) {
    const double a = population.a, b = population.b;
    // 32 pixels of half-size for one million people; the square's area follows the population.
    const float ra = static_cast<float>(std::sqrt(a) * 4.0 * 8.0);
    const float rb = static_cast<float>(std::sqrt(b) * 4.0 * 8.0);

    gfx().setAlpha(0.7f);
    if (mouseover) {
        applyColor(colorRed);
        gfx().drawRect(x - 10.0f, y - 10.0f, 20.0f, 20.0f);
    }
    gfx().setAlpha(1.0f);
    gfx().setLineWidth(2.0f);
    applyColor(colorWhite);
    drawCross(x, y);
    applyColor(colorDarkBlue);
    drawFrame(x - ra, y - ra, 2.0f * ra, 2.0f * ra);
    applyColor(colorBrown);
    drawFrame(x - rb, y - rb, 2.0f * rb, 2.0f * rb);
}

void drawCityName(const tCity& city) {
    if (city.name.empty()) return;
    gfx().setFont(shared.font);
    const tFontRef font = gfx().getFont();
    const float lineHeight = font ? static_cast<float>(font->lineHeight) : 0.0f;
    const float width = static_cast<float>(gfx().textWidth(city.name));
    // Above and right of the cross, clear of it and of the hover square.
    const float left = city.x + 4.0f, top = city.y - 25.0f;
    gfx().setBlend(tBlend::ALPHA);
    applyColor(colorBlack);
    gfx().setAlpha(kNamePlateAlpha);
    gfx().drawRect(left - 2.0f, top - 1.0f, width + 4.0f, lineHeight + 1.0f);
    gfx().setBlend(tBlend::LIGHT);
    applyColor(colorWhite);
    gfx().setAlpha(city.mouseover ? 1.0f : kNameAlpha);
    gfx().drawText(city.name, left, top);
    gfx().setAlpha(1.0f);
}

void tCity::drawFamine() {
    applyColor(colorGreen);
    gfx().setAlpha(0.2f);
    gfx().drawRect(x - 20.0f, y - 20.0f, 40.0f, 40.0f);
}

// Colour of routes by the people they carry; other values keep the current colour.
void applyArrowTypeColor(int arrowType) {
    if (arrowType == 3) applyColor(colorWhite);
    else if (arrowType == 1) applyColor(colorDarkBlue);
    else if (arrowType == 2) applyColor(colorBrown);
}

void tArrow::draw(int px, int py) {
    gfx().setAlpha(1.0f);
    if (mouseover) {
        // Cyan while the pointer is on the route, red once a grabbed route has been pulled off it.
        applyColor(isIn(px, py) ? colorCyan : colorRed);
    } else {
        applyArrowTypeColor(arrowType);
    }
    if (from && toward) drawArrow(from->x + shiftX, from->y + shiftY, toward->x + shiftX, toward->y + shiftY);
}

tList<tArrow> ghostRoutes(const tList<tArrow>& all, const tList<tArrow>& open, float time) {
    tList<tArrow> ghosts;
    for (const auto& route : all) {
        if (!route || route->endTime > time) continue;
        if (std::find(open.begin(), open.end(), route) != open.end()) continue;
        const bool replaced = std::any_of(open.begin(), open.end(), [&](const tArrowRef& other) {
            return other && other->from == route->from && other->toward == route->toward;
        });
        if (!replaced) ghosts.push_back(route);
    }
    return ghosts;
}

void drawGhostRoute(const tArrow& route) {
    // Routes of one people are dark on the map; their ghosts need more light to be seen at all.
    gfx().setAlpha(route.arrowType == 3 ? kGhostAlpha : 2.0f * kGhostAlpha);
    applyArrowTypeColor(route.arrowType);
    if (route.from && route.toward)
        drawArrow(route.from->x + route.shiftX, route.from->y + route.shiftY, route.toward->x + route.shiftX,
                  route.toward->y + route.shiftY);
    gfx().setAlpha(1.0f);
}

void spreadOppositeRoutes(const tList<tArrow>& open, const tList<tArrow>& ghosts) {
    constexpr float kAside = 5.0f;  // half the gap between the two lines, in pixels
    const tList<tArrow>* lists[] = {&open, &ghosts};
    auto reversedShown = [&](const tArrow& route) {
        for (const tList<tArrow>* list : lists)
            for (const auto& other : *list)
                if (other && other->from == route.toward && other->toward == route.from) return true;
        return false;
    };
    for (const tList<tArrow>* list : lists)
        for (const auto& route : *list) {
            if (!route) continue;
            route->shiftX = route->shiftY = 0.0f;
            if (!route->from || !route->toward || !reversedShown(*route)) continue;
            const float dx = route->toward->x - route->from->x, dy = route->toward->y - route->from->y;
            const float length = std::sqrt(dx * dx + dy * dy);
            if (!(length > 0.0f)) continue;
            // Right of the direction of travel on a screen whose y grows downwards.
            route->shiftX = -dy / length * kAside;
            route->shiftY = dx / length * kAside;
        }
}

double tArrow::distanceTo(int px, int py) const {
    return distanceToSegment(x1 + shiftX, y1 + shiftY, x2 + shiftX, y2 + shiftY, px, py);
}

bool tArrow::isIn(int px, int py) const { return distanceTo(px, py) <= 10.0; }
