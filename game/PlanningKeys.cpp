// The planning screen without a pointer: a focus the arrow keys move from city to city, onto the
// buttons and the time bar (Tab and Shift+Tab go through the buttons); Enter on one city then
// another draws a route, on the same city pins it; a route of the focused city is chosen by its key
// and closed, removed or reopened by theirs; on the time bar ← and → step the cursor a tenth
// (with Shift a hundredth).
#include "game/PlanningScreen.h"

#include <algorithm>
#include <cmath>
#include "game/RouteWords.h"
#include "game/tGame.h"
#include "ui/Layout.h"

namespace {

using tFocus = tPlanningScreen::tKeyFocus;

struct tTarget {
    tFocus focus;
    float x, y;
};

bool same(const tFocus& a, const tFocus& b) { return a.kind == b.kind && a.city == b.city && a.button == b.button; }

// Everything the focus can rest on, with the point it is measured from.
std::vector<tTarget> targetsOf(const tPlanningScreen& screen, const tLevel* level, float cursorX) {
    std::vector<tTarget> out;
    if (level)
        for (const auto& city : level->cities)
            if (city) out.push_back({{tFocus::CITY, city, nullptr}, city->x, city->y});
    for (const auto& button : screen.buttons)
        if (button->visible && button->active)
            out.push_back({{tFocus::BUTTON, nullptr, button}, float(button->x + button->w / 2), float(button->y + button->h / 2)});
    const tTimebar& bar = screen.timebar;
    out.push_back({{tFocus::TIMEBAR, nullptr, nullptr}, cursorX, float(bar.y + bar.h / 2)});
    return out;
}

// The buttons and the time bar in reading order, for Tab.
std::vector<tTarget> tabOrder(std::vector<tTarget> all) {
    std::erase_if(all, [](const tTarget& t) { return t.focus.kind == tFocus::CITY; });
    std::sort(all.begin(), all.end(), [](const tTarget& a, const tTarget& b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    return all;
}

// The nearest target the way (dx, dy) points from (x, y): ahead of it, the nearer to the line
// of the arrow the better.
const tTarget* toward(const std::vector<tTarget>& all, float x, float y, int dx, int dy) {
    const tTarget* best = nullptr;
    float bestScore = 0.0f;
    for (const tTarget& t : all) {
        const float ahead = (t.x - x) * float(dx) + (t.y - y) * float(dy);
        const float aside = std::fabs((t.x - x) * float(dy) - (t.y - y) * float(dx));
        if (!(ahead > 1.0f)) continue;
        const float score = ahead + 2.0f * aside;
        if (!best || score < bestScore) best = &t, bestScore = score;
    }
    return best;
}

PlanAction onRoute(const tGame& game, PlanAction::Kind kind, const tArrowRef& route) {
    return PlanAction{.kind = kind, .route = game.bench.numberOf(route)};
}

}  // namespace

void tPlanningScreen::updateKeys(tPolledInput& input, const tGame& game, tRequests& out) {
    if (!game.keyboardPlays()) return;
    const tKeyBindings& keys = game.settings.keys;
    const tCatalogue& words = game.assets.words();
    const float cursorX = timebar.xOf(game.sim.time());
    const std::vector<tTarget> all = targetsOf(*this, game.level.get(), cursorX);
    auto positionOf = [&](const tFocus& f) -> const tTarget* {
        for (const tTarget& t : all)
            if (same(t.focus, f)) return &t;
        return nullptr;
    };
    // A focus on something gone (a button hidden) starts again from the first city.
    if (keyFocus && !positionOf(*keyFocus)) keyFocus.reset();

    const int shiftRight = input.keyHit(KEY_RIGHT | KEY_SHIFT), shiftLeft = input.keyHit(KEY_LEFT | KEY_SHIFT);
    const int dx = input.keyHit(KEY_RIGHT) - input.keyHit(KEY_LEFT), dy = input.keyHit(KEY_DOWN) - input.keyHit(KEY_UP);
    if (keyFocus && keyFocus->kind == tFocus::TIMEBAR && (dx || shiftRight || shiftLeft)) {
        // On the bar, ← → step the cursor a tenth toward the present or the past, with Shift a hundredth.
        float t = game.sim.time();
        for (int k = 0; k < std::abs(dx); ++k) t = steppedTime(t, dx < 0 ? -10 : 10);
        for (int k = 0; k < shiftRight; ++k) t = steppedTime(t, 1);
        for (int k = 0; k < shiftLeft; ++k) t = steppedTime(t, -1);
        if (t != game.sim.time()) out.time(t);
        stepReadoutFrames = 90;
    } else if (dx || dy || shiftRight || shiftLeft) {
        const int moveX = dx + shiftRight - shiftLeft;
        if (!keyFocus) {
            if (!all.empty()) keyFocus = all.front().focus;
        } else if (const tTarget* from = positionOf(*keyFocus)) {
            if (const tTarget* next = toward(all, from->x, from->y, moveX > 0 ? 1 : moveX < 0 ? -1 : 0,
                                             moveX ? 0 : (dy > 0 ? 1 : -1)))
                keyFocus = next->focus;
        }
    }
    const int tabsBack = input.keyHit(KEY_TAB | KEY_SHIFT), tabs = input.keyHit(KEY_TAB);
    if (tabs || tabsBack) {
        const std::vector<tTarget> order = tabOrder(all);
        if (!order.empty()) {
            auto at = keyFocus ? std::find_if(order.begin(), order.end(), [&](const tTarget& t) { return same(t.focus, *keyFocus); })
                               : order.end();
            long k = at == order.end() ? (tabs ? -1 : 0) : at - order.begin();
            k += tabs - tabsBack;
            const long n = static_cast<long>(order.size());
            keyFocus = order[static_cast<std::size_t>(((k % n) + n) % n)].focus;
        }
    }

    const tCityRef city = keyFocus && keyFocus->kind == tFocus::CITY ? keyFocus->city : nullptr;
    // A pad's face buttons act on the route chosen, as the hint line says, where undo and redo and
    // the choice of a city wait until it is let go.
    if (keyRoute && game.padDoesAll()) {
        if (input.keyHit(KEY_ENTER | KEY_FROM_PAD)) out.edit(onRoute(game, PlanAction::CLOSE, keyRoute));
        if (input.keyHit(KEY_PAD_X)) out.edit(onRoute(game, PlanAction::REMOVE, keyRoute));
        if (input.keyHit(KEY_PAD_Y)) out.edit(onRoute(game, PlanAction::OPEN, keyRoute));
        if (actionHit(input, keys, tAction::SKIP)) {
            keyRoute = nullptr;  // let go; the menu waits for the next Escape
            return;
        }
    }
    if (keyStart && actionHit(input, keys, tAction::SKIP)) {
        keyStart = nullptr;  // the route begun by keys is let go; the menu waits for the next Escape
        return;
    }
    if (keyFocus && (input.keyHit(KEY_ENTER) + actionHit(input, keys, tAction::CONTINUE) > 0)) {
        if (keyFocus->kind == tFocus::BUTTON) {
            selectedButton = keyFocus->button;
            if (selectedButton == buttonSubmit) out.ask(tRequest::tKind::SUBMIT);
            else if (selectedButton == buttonArrowBoth) currentArrowType = tRouteType::BOTH;
            else if (selectedButton == buttonArrowOur) currentArrowType = tRouteType::OUR;
            else if (selectedButton == buttonArrowOther) currentArrowType = tRouteType::OTHER;
            else if (selectedButton == buttonSys) out.brief(true);
            else if (selectedButton == buttonUndo) out.edit(PlanAction{.kind = PlanAction::UNDO});
            else if (selectedButton == buttonRedo) out.edit(PlanAction{.kind = PlanAction::REDO});
            game.music.effect(selectedButton == buttonSys || selectedButton == buttonSubmit || selectedButton == buttonUndo ||
                                      selectedButton == buttonRedo
                                  ? tSound::BUTTON
                                  : tSound::PEOPLE);
        } else if (city && !keyStart) {
            keyStart = city;
        } else if (city && keyStart == city) {
            togglePin(city);
            keyStart = nullptr;
        } else if (city && game.level) {
            out.edit(PlanAction{.kind = PlanAction::CREATE,
                                .from = game.level->numberOf(keyStart),
                                .toward = game.level->numberOf(city),
                                .arrowType = currentArrowType});
            keyStart = nullptr;
        }
    }
    if (city && actionHit(input, keys, tAction::PIN)) togglePin(city);
    if (city && actionHit(input, keys, tAction::NEXT_ROUTE)) {
        // The routes of the focused city in the plan's order, open ones and faint ones alike.
        std::vector<tArrowRef> mine;
        for (const auto& route : game.sim.allRoutes())
            if (route->from == city || route->toward == city) mine.push_back(route);
        const auto at = std::find(mine.begin(), mine.end(), keyRoute);
        keyRoute = mine.empty() ? nullptr : at == mine.end() || at + 1 == mine.end() ? mine.front() : *(at + 1);
    }
    if (keyRoute) {
        if (actionHit(input, keys, tAction::CLOSE_ROUTE)) out.edit(onRoute(game, PlanAction::CLOSE, keyRoute));
        if (actionHit(input, keys, tAction::REMOVE_ROUTE)) out.edit(onRoute(game, PlanAction::REMOVE, keyRoute));
        if (actionHit(input, keys, tAction::REOPEN_ROUTE)) out.edit(onRoute(game, PlanAction::OPEN, keyRoute));
    }
    if (actionHit(input, keys, tAction::SUBMIT)) out.ask(tRequest::tKind::SUBMIT);

    // What the focus rests on says what its keys do.
    if (keyFocus && !out.hinted() && game.hint.Text.empty()) {
        const bool pad = game.padDoesAll() && input.device() == tPolledInput::tDevice::PAD;
        const tText enter = keyWords(KEY_ENTER | (pad ? KEY_FROM_PAD : 0), words);
        if (pad && keyRoute && city)
            // TRANSLATORS: %1$s a route with its people; then a pad's buttons: Ⓐ, Ⓧ, Ⓨ and RT.
            out.hintLine(fill(words.tr("%1$s：%2$s 关闭，%3$s 删除，%4$s 重新打开，%5$s 换下一条"),
                              {routeWithPeople(*keyRoute, words), enter, keyWords(KEY_PAD_X, words),
                               keyWords(KEY_PAD_Y, words), keyWords(KEY_PAD_RIGHT_TRIGGER, words)}));
        else if (pad && city && keyStart && keyStart != city)
            out.hintLine(fill(words.tr("%1$s 画路线 %2$s→%3$s；%4$s 取消"),
                              {enter, keyStart->name, city->name, keyWords(KEY_ESCAPE | KEY_FROM_PAD, words)}));
        else if (pad && city)
            out.hintLine(fill(words.tr("%1$s：%2$s 选为路线的起点（再按一次固定它），%3$s 选它的路线；十字键换城"),
                              {city->name, enter, keyWords(KEY_PAD_RIGHT_TRIGGER, words)}));
        else if (pad && keyFocus->kind == tFocus::TIMEBAR)
            out.hintLine(words.tr("时间条：十字键 ← → 或 LB RB 走一格；↑ ↓ 离开"));
        else if (keyRoute && city)
            out.hintLine(fill(words.tr("%1$s：%2$s 关闭，%3$s 删除，%4$s 重新打开，%5$s 换下一条"),
                              {routeWithPeople(*keyRoute, words), keyWords(keys.of(tAction::CLOSE_ROUTE), words),
                               keyWords(keys.of(tAction::REMOVE_ROUTE), words), keyWords(keys.of(tAction::REOPEN_ROUTE), words),
                               keyWords(keys.of(tAction::NEXT_ROUTE), words)}));
        else if (city && keyStart && keyStart != city)
            // TRANSLATORS: a route being drawn by keys: from the first city chosen to the one with the focus.
            out.hintLine(fill(words.tr("%1$s 画路线 %2$s→%3$s；Esc键取消"), {enter, keyStart->name, city->name}));
        else if (city)
            out.hintLine(fill(words.tr("%1$s：%2$s 选为路线的起点（再按一次固定它），%3$s 选它的路线；方向键换城"),
                              {city->name, enter, keyWords(keys.of(tAction::NEXT_ROUTE), words)}));
        else if (keyFocus->kind == tFocus::TIMEBAR)
            out.hintLine(words.tr("时间条：← → 走一格，按住 Shift 走十分之一格；↑ ↓ 离开"));
    }
}

void tPlanningScreen::drawKeyFocus(tDrawLayer& g) const {
    const tPalette& colors = assets.colors();
    if (tapStart) {
        // The city a finger tapped first, waiting for the route's other end.
        applyArrowTypeColor(g, colors, currentArrowType);
        g.setAlpha(1.0f);
        g.setLineWidth(1.0f);
        drawFrame(g, tapStart->x - 13.0f, tapStart->y - 13.0f, 26.0f, 26.0f);
    }
    if (!keyFocus) return;
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    if (keyStart) {
        // The route begun by keys: from its first city to the one with the focus.
        applyArrowTypeColor(g, colors, currentArrowType);
        g.setAlpha(1.0f);
        drawFrame(g, keyStart->x - 13.0f, keyStart->y - 13.0f, 26.0f, 26.0f);
        if (keyFocus->city && keyFocus->city != keyStart)
            drawArrow(g, assets.images, keyStart->x, keyStart->y, keyFocus->city->x, keyFocus->city->y);
    }
    if (keyRoute) map.drawLitRoute(g, *keyRoute);
    applyColor(g, colors.selection);
    g.setAlpha(1.0f);
    switch (keyFocus->kind) {
    case tKeyFocus::CITY:
        if (keyFocus->city) drawFrame(g, keyFocus->city->x - 16.0f, keyFocus->city->y - 16.0f, 32.0f, 32.0f);
        break;
    case tKeyFocus::BUTTON:
        if (const tButtonRef& b = keyFocus->button)
            drawFrame(g, float(b->x - 2), float(b->y - 2), float(b->w + 4), float(b->h + 4));
        break;
    case tKeyFocus::TIMEBAR: {
        const tTimebar& bar = timebar;
        drawFrame(g, float(bar.x - 3), float(bar.y - 3), float(bar.w + 6), float(bar.h + 6));
        break;
    }
    }
}
