// The sweep of a plan's picture through the game's own drawing.
#include "game/PlanPicture.h"

#include <utility>

tPlanSweep::tPlanSweep(tGame& game) : game_(game), state_(game.state), time_(game.sim.time()), hint_(game.hint.Text) {
    const tCatalogue& words = game.assets.words();
    const int chapter = game.level ? game.level->id : 0;
    // TRANSLATORS: a plan's picture's caption: the chapter's numeral, then its routes against par.
    caption_ = fill(words.tr("第 %1$s 章 · %2$s"),
                    {numeral(words, chapter), routesAgainstPar(words, static_cast<int>(game.sim.routesThatAct()), game.par())});
    game.state = tGame::NORMAL;
    game.planning.picture = true;
}

tPlanSweep::~tPlanSweep() {
    game_.planning.picture = false;
    game_.edit(PlanAction{.kind = PlanAction::TIME, .time = time_});
    game_.music.rebase();  // the cursor put back is no famine's edge crossed
    game_.state = state_;
    game_.hint.setText(hint_);
}

void tPlanSweep::draw(tDrawLayer& g, int k, int frames) {
    const float t = frames > 1 ? float(k) / float(frames - 1) : 1.0f;
    game_.edit(PlanAction{.kind = PlanAction::TIME, .time = t});
    game_.music.rebase();
    game_.hint.setText(caption_);
    g.cls();
    game_.draw(g);
    g.flip();
}

int tPlanSweep::delayOf(int k, int frames) {
    if (k == 0) return 100;
    if (k == frames - 1) return 300;
    return 8;
}
