// Brief panel: the chapter's targets with continue, retry and exit.
#include "game/tBrief.h"

#include "game/HintSteps.h"
#include "game/PlanningScreen.h"
#include "game/tGame.h"
#include "game/tLevelSelector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "sim/Simulation.h"

namespace {

constexpr const char* kHintRetryAsks = N_("再按一次“重试”将清空本章的方案；按“继续”或Esc键保留");

}  // namespace

tBrief::tBrief(const tAssets& assets)
    : buttonReset(std::make_shared<tButton>()),
      buttonContinue(std::make_shared<tButton>()),
      buttonExit(std::make_shared<tButton>()),
      assets_(assets) {
    useLayout(layout::kDesktop);
}

void tBrief::useLayout(const layout::tLayout& chosen) {
    const layout::tBriefLayout& at = chosen.briefPanel;
    for (tButton* button : {buttonContinue.get(), buttonReset.get(), buttonExit.get()}) button->scale = chosen.buttonScale;
    relabel();
    // One row near the panel's lower edge: continue, retry, exit, spread over the panel's width.
    buttonContinue->x = at.continueButton.x;
    buttonContinue->y = at.continueButton.y;
    buttonReset->x = at.retryButton.x;
    buttonReset->y = at.retryButton.y;
    buttonExit->x = at.exitButton.x;
    buttonExit->y = at.exitButton.y;
    x = at.panel.x, y = at.panel.y, w = at.panel.w, h = at.panel.h;
    options.box = at.options;
    copyCode.box = at.copy;
    hintControl.box = at.hint;
}

void tBrief::relabel() {
    buttonContinue->setImage(assets_.images.cont);
    buttonReset->setImage(assets_.images.retry);
    buttonExit->setImage(assets_.images.exit);
}

void tBrief::setVisible(bool v, bool full) {
    visible = v;
    retryAsked = false;
    buttonContinue->setVisible(true);
    buttonReset->setVisible(full);
    buttonExit->setVisible(full);
}

tBrief::tPressed tBrief::update(tPolledInput& input, bool planHasWork, const tKeyBindings& keys) {
    const int px = input.x(), py = input.y();
    buttonReset->mouseover = buttonReset->isIn(px, py);
    buttonContinue->mouseover = buttonContinue->isIn(px, py);
    buttonExit->mouseover = buttonExit->isIn(px, py);
    if (input.held(MOUSE_LEFT)) {
        if (buttonReset->mouseover) {
            if (planHasWork && !retryAsked) {
                retryAsked = true;
                input.flushMouse();
                return tPressed::NONE;
            }
            retryAsked = false;
            return tPressed::RETRY;
        }
        retryAsked = false;
        if (buttonContinue->mouseover) return tPressed::CONTINUE;
        if (buttonExit->mouseover) return tPressed::EXIT;
    }
    if (actionHit(input, keys, tAction::SKIP)) {
        retryAsked = false;
        return tPressed::CONTINUE;
    }
    return tPressed::NONE;
}

const char* tBrief::hintLine() const { return retryAsked ? kHintRetryAsks : nullptr; }

namespace {

// The target count ends at the frame line's right end, on the hint line's baseline.

// The mark before a target, drawn in lines (the font's tick is too thin to read): a green tick when
// it holds, a grey cross when not.
void drawMark(tDrawLayer& g, const tPalette& colors, const tTargetReading& reading, float x, float rowY) {
    g.setLineWidth(2.0f);
    if (reading.holds) {
        applyColor(g, colors.targetMet);
        g.setAlpha(1.0f);
        g.drawLine(x + 1.0f, rowY + 7.0f, x + 4.0f, rowY + 10.0f, true);
        g.drawLine(x + 4.0f, rowY + 10.0f, x + 10.0f, rowY + 2.0f, true);
    } else {
        applyColor(g, colors.text);
        g.setAlpha(0.6f);
        g.drawLine(x + 2.0f, rowY + 3.0f, x + 8.0f, rowY + 9.0f, true);
        g.drawLine(x + 8.0f, rowY + 3.0f, x + 2.0f, rowY + 9.0f, true);
    }
    g.setLineWidth(1.0f);
}

// No row is wider than the panel, so no target text needs more characters than this to fill one.
constexpr std::size_t kMaxRowCharacters = 80;

// `text` cut to `width` units with "…" when it does not fit; a chapter may name a city with
// thousands of characters, and only what fits is measured or drawn.
tText fitted(tDrawLayer& g, const tText& text, float width) {
    tText shown = text.substr(0, kMaxRowCharacters);
    if (shown.size() == text.size() && static_cast<float>(g.textWidth(shown)) <= width) return shown;
    std::size_t low = 0, high = shown.size();  // the longest prefix that fits with the mark is in [low, high]
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (static_cast<float>(g.textWidth(shown.substr(0, mid) + u"…")) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return shown.substr(0, low) + u"…";
}

}  // namespace

std::vector<tTargetReading> readTargets(const tLevel* level, const Simulation& sim) {
    std::vector<tTargetReading> readings;
    if (!level) return readings;
    for (const auto& cond : level->winConds) {
        tTargetReading reading;
        if (cond) {
            reading = readTarget(*cond, sim.farPast(*cond));
            showReading(*cond, sim.shownFarPast(*cond), reading);
        }
        readings.push_back(reading);
    }
    return readings;
}

std::vector<tTargetReading> readTargetsAt(const tLevel* level, const Simulation& sim, float time) {
    std::vector<tTargetReading> readings;
    if (!level) return readings;
    const long last = long(kSliceCount) - 1;
    const std::size_t slice = std::size_t(std::clamp(std::lround(double(time) * double(last)), 0L, last));
    for (const auto& cond : level->winConds) {
        tTargetReading reading;
        if (cond) {
            const tPopulation* at = cond->cityId <= 0          ? &sim.totals()[slice]
                                    : level->city(cond->cityId) ? &sim.cityHistory(std::size_t(cond->cityId - 1))[slice]
                                                                : nullptr;
            reading = readTarget(*cond, at);
        }
        readings.push_back(reading);
    }
    return readings;
}

void drawTargetCount(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const std::vector<tTargetReading>& readings,
                     const layout::tLayout& at) {
    const float kTargetCountRight = static_cast<float>(at.targetCountRight), kTargetCountY = static_cast<float>(at.targetCountY);
    if (readings.empty()) return;
    int met = 0;
    for (const auto& reading : readings) met += reading.holds ? 1 : 0;
    const int all = static_cast<int>(readings.size());
    // TRANSLATORS: the targets that hold, of all the chapter's targets.
    const tText text = fill(words.tr("目标 %1$d/%2$d"), {numberText(met), numberText(all)});
    g.setBlend(tBlend::LIGHT);
    applyColor(g, met == all ? colors.targetMet : colors.text);
    g.setAlpha(0.8f);
    g.drawText(text, kTargetCountRight - static_cast<float>(g.textWidth(text)), kTargetCountY);
}

tText routesAgainstPar(const tCatalogue& words, int routes, int par) {
    tText text = fill(words.trn("%d 条路线", "%d 条路线", routes), {numberText(routes)});
    if (par > 0) text += fill(words.tr(" · 标准 %d"), {numberText(par)});
    return text;
}

void drawRoutesAgainstPar(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, int routes, int par,
                          const layout::tLayout& at) {
    const float kTargetCountRight = static_cast<float>(at.targetCountRight), kTargetCountY = static_cast<float>(at.targetCountY);
    const tText text = routesAgainstPar(words, routes, par);
    g.setBlend(tBlend::LIGHT);
    applyColor(g, par > 0 && routes <= par ? colors.targetMet : colors.text);
    g.setAlpha(0.8f);
    g.drawText(text, kTargetCountRight - static_cast<float>(g.textWidth(text)), kTargetCountY);
}

void tBrief::draw(tDrawLayer& g, const tLevel* level, int chapter,
                  const std::vector<tTargetReading>& readings) const {
    if (!visible) return;
    const tPalette& colors = assets_.colors();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    g.setLineWidth(1.0f);
    // Solid: nothing of the map shows through the targets.
    g.setAlpha(1.0f);
    applyColor(g, colors.plate);
    g.setBlend(tBlend::ALPHA);
    g.drawRect(fx, fy, static_cast<float>(w), static_cast<float>(h));
    applyColor(g, colors.text);
    g.setBlend(tBlend::LIGHT);
    drawFrame(g, fx, fy, static_cast<float>(w), static_cast<float>(h));

    g.setAlpha(1.0f);
    const tCatalogue& words = assets_.words();
    const tText chapterNumeral = numeral(words, chapter >= 0 && chapter <= layout::kChapterCount ? chapter : 0);
    // TRANSLATORS: the brief panel's title, with the chapter's numeral.
    // The header kept short, so that seven targets still leave a clear band above the buttons.
    g.drawText(fill(words.tr("第 %s 章 >>>>>>"), {chapterNumeral}), fx + 15.0f, fy + 12.0f);
    g.setAlpha(0.5f);
    g.drawText(words.tr("最远的过去要达到的目标："), fx + 15.0f, fy + 38.0f);

    g.setAlpha(1.0f);
    float lineY = fy + 64.0f;
    if (level) {
        const float right = fx + static_cast<float>(w) - 15.0f;
        tColor rowColor = colors.text;
        // The rows that fit above the buttons; with more targets the last row says how many more.
        const std::size_t targets = level->winConds.size();
        const std::size_t rows = targets <= layout::kBriefMaxTargets ? targets : layout::kBriefMaxTargets - 1;
        std::size_t k = 0;
        for (const auto& cond : level->winConds) {
            if (k == rows) break;
            const tTargetReading reading = k < readings.size() ? readings[k] : tTargetReading{};
            ++k;
            if (!cond) continue;
            if (reading.tested) drawMark(g, colors, reading, fx + 15.0f, lineY);
            // An unknown people keeps the previous line's colour.
            if (cond->peopleId == 1) rowColor = colors.summer;
            else if (cond->peopleId == 2) rowColor = colors.outfolk;
            applyColor(g, rowColor);
            const float rowAlpha = cond->condType == 1 ? 1.0f : 0.8f;
            g.setAlpha(rowAlpha);
            // Right-aligned: the far-past count the target is compared with under this plan.
            const tText count =
                reading.tested ? fill(words.tr("现为 %s"), {reading.known ? formatPeople(reading.shown) : tText(u"—")})
                               : tText();
            const float countWidth = static_cast<float>(g.textWidth(count));
            // Cut to the panel: a legal chapter's rows fit beside their counts (the lab checks that
            // with the game's font), so only a text no panel could hold is shortened.
            const float textX = fx + 31.0f;
            g.drawText(fitted(g, cond->ToString(words), right - textX), textX, lineY);
            if (reading.tested) {
                g.setAlpha(rowAlpha);
                g.drawText(count, right - countWidth, lineY);
            }
            lineY += 20.0f;
        }
        if (targets > rows) {
            applyColor(g, colors.text);
            g.setAlpha(0.5f);
            const long more = static_cast<long>(targets - rows);
            g.drawText(fill(words.trn("另有 %d 个目标未列出", "另有 %d 个目标未列出", more), {numberText(more)}), fx + 31.0f, lineY);
        }
    }
    buttonContinue->draw(g);
    buttonExit->draw(g);
    buttonReset->draw(g);
}

namespace {

constexpr const char* kHintLoadIssues = N_("本章数据有误，已尽量修复；详情见标准输出");

}  // namespace

void tBrief::update(tPolledInput& input, const tGame& game, tRequests& out) {
    const bool hintPressed = game.touchPlays() && game.level && hintControl.update(input);
    if (hintPressed || actionHit(input, game.settings.keys, tAction::HINT)) {
        out.go(tGame::NORMAL);
        out.ask(tRequest::tKind::ASK_HINT);
        return;
    }
    if (game.sharesPlans() && (copyCode.update(input) || input.keyHit(KEY_C | KEY_CTRL))) {
        out.ask(tRequest::tKind::COPY_CODE);
        return;
    }
    if (options.update(input) || actionHit(input, game.settings.keys, tAction::OPTIONS)) {
        out.open(tGame::OPTIONS);
        return;
    }
    const tCatalogue& words = game.assets.words();
    const tPressed pressed = update(input, game.sim.canUndo() || game.sim.canRedo(), game.settings.keys);
    if (pressed != tPressed::NONE) game.music.effect(tSound::BUTTON);
    switch (pressed) {
    case tPressed::RETRY: out.ask(tRequest::tKind::RETRY); return;
    case tPressed::CONTINUE: out.go(tGame::NORMAL); return;
    case tPressed::EXIT: out.ask(tRequest::tKind::LEAVE_CHAPTER); return;
    case tPressed::NONE:
        if (const char* line = hintLine()) out.hintLine(words.tr(line));
        break;
    }
    if (game.levelLoadIssues) {
        out.hintLine(words.tr(kHintLoadIssues));
    } else if (!game.planNotice.empty() && !out.hinted()) {
        out.hintLine(game.planNotice);
    } else if (!out.hinted() && game.level && hints::stepCount(*game.level) > 0) {
        // TRANSLATORS: the hint steps seen, of all the chapter's steps.
        out.hintLine(fill(words.tr("H 键：提示（已看 %1$d/%2$d）"),
                          {numberText(game.plans.hintsUsed), numberText(hints::stepCount(*game.level))}));
    }
}

void tBrief::draw(tDrawLayer& g, const tGame& game) const {
    const tPlanningScreen::tShown shown = game.planning.shownFor(game);
    game.planning.drawMap(g, shown);
    game.planning.drawPanels(g, shown);
    const std::vector<tTargetReading> readings = readTargets(game.level.get(), game.sim);
    drawTargetCount(g, game.assets.words(), game.assets.colors(), readings);
    draw(g, game.level.get(), game.level ? game.level->id : 0, readings);
    if (visible) options.draw(g, assets_.words(), assets_.colors());
    if (visible && game.sharesPlans()) copyCode.draw(g, assets_.words(), assets_.colors());
    if (visible && game.touchPlays() && game.level) hintControl.draw(g, assets_.words(), assets_.colors());
    game.hint.draw(g, game.assets.colors());
}
