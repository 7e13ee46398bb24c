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
    music.play("music/0.ogg");
    epilogue.start(assets.font.get());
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
tText routeWords(const tLevel& level, const tHintRoute& route) {
    const tCityRef from = level.city(route.from), toward = level.city(route.toward);
    tText words = (from ? from->name : tText()) + u"→" + (toward ? toward->name : tText());
    if (route.startTime > 0.0f) words += u"，时间条在" + timeInTenths(route.startTime) + u"时画";
    words += route.endTime < 1.0f ? u"，起始时间设在" + timeInTenths(route.endTime) : tText(u"，一直开到最远的过去");
    return words;
}

}  // namespace

void tGame::askHint() {
    if (!level) return;
    const int steps = hints::stepCount(*level);
    if (steps == 0) {
        planning.showHint(u"这一章没有提示");
        return;
    }
    if (plans.hintsUsed < steps) {
        ++plans.hintsUsed;
        if (keepsPlans) plans.save(sim);
    }
    const int step = plans.hintsUsed;
    tText text = hints::stepText(*level, step);
    if (text.empty()) {
        const std::size_t ghosts = hints::ghostsShown(*level, step);
        text = ghosts == 1 ? u"地图上黄色的箭头是一条能用的路线：" : u"地图上黄色的箭头是一套能通过审核的方案：";
        for (std::size_t i = 0; i < ghosts; ++i) text += (i ? u"；" : u"") + routeWords(*level, level->hintRoutes[i]);
        text += u"。";
    }
    planning.showHint(u"提示 " + fromUtf8(std::to_string(step)) + u"/" + fromUtf8(std::to_string(steps)) + u"：" + text);
}
