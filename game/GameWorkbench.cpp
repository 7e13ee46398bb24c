// The chapter's cities by number, and the ending: what the game does with them between frames.
#include "game/tGame.h"

#include "game/HintSteps.h"
#include "ui/tTimebar.h"

int tGame::cityNumber(const tCityRef& city) const { return level ? level->numberOf(city) : 0; }

void tGame::startEpilogue() {
    if (!settings.epilogueSeen) {
        settings.epilogueSeen = true;
        saveSettings();
    }
    levelSelector.buttonEpilogue->setVisible(1);
    input.flushMouse();
    input.flushKeys();
    music.play(kEndingMusic);
    epilogue.start(assets.font.get(), assets.words());
    changeState(EPILOGUE);
}

void tGame::updateEpilogue() {
    // Escape leaves at once; a press hurries the closing lines on to the credits.
    if (input.keyHit(KEY_ESCAPE)) epilogue.skip();
    else epilogue.update(input.hit(MOUSE_LEFT) + input.keyHit(KEY_SPACE) + input.keyHit(KEY_ENTER) > 0);
    if (epilogue.finished()) return exitLevel();
}

namespace {

// A hint route in the words of the hint line: its cities, when it is drawn, where it starts.
tText routeWords(const tLevel& level, const tHintRoute& route, const tCatalogue& words) {
    const tCityRef from = level.city(route.from), toward = level.city(route.toward);
    tText said = (from ? from->name : tText()) + u"→" + (toward ? toward->name : tText());
    // TRANSLATORS: follows a hint route's name; %s is a time in tenths of the time bar ("三成").
    if (route.startTime > 0.0f) said += fill(words.tr("，时间条在%s时画"), {timeInTenths(route.startTime, words)});
    // TRANSLATORS: follows a hint route's name; %s is a time in tenths of the time bar ("三成").
    said += route.endTime < 1.0f ? fill(words.tr("，起始时间设在%s"), {timeInTenths(route.endTime, words)})
                                 : words.tr("，一直开到最远的过去");
    return said;
}

}  // namespace

void tGame::askHint() {
    if (!level) return;
    music.effect(tSound::HINT);
    const int steps = hints::stepCount(*level);
    if (steps == 0) {
        planning.showHint(assets.words().tr("这一章没有提示"));
        return;
    }
    if (plans.hintsUsed < steps) {
        ++plans.hintsUsed;
        if (keepsPlans) plans.save(sim);
    }
    const int step = plans.hintsUsed;
    const tCatalogue& words = assets.words();
    tText text = hints::stepText(*level, step);
    if (text.empty()) {
        const std::size_t ghosts = hints::ghostsShown(*level, step);
        tText routes;
        // TRANSLATORS: between two hint routes in a list.
        for (std::size_t i = 0; i < ghosts; ++i)
            routes += (i ? words.tr("；") : tText()) + routeWords(*level, level->hintRoutes[i], words);
        // TRANSLATORS: %s is one hint route, or a list of them.
        text = fill(ghosts == 1 ? words.tr("地图上黄色的箭头是一条能用的路线：%s。")
                                : words.tr("地图上黄色的箭头是一套能通过审核的方案：%s。"),
                    {routes});
    }
    // TRANSLATORS: the hint step, of all the chapter's steps, then the hint itself.
    planning.showHint(fill(words.tr("提示 %1$d/%2$d：%3$s"), {numberText(step), numberText(steps), text}));
}
