// Brief panel: the chapter's targets with continue, retry and exit.
#include "game/tBrief.h"

#include "app/Shared.h"
#include "game/tGame.h"

tBrief::tBrief()
    : buttonReset(std::make_shared<tButton>()),
      buttonContinue(std::make_shared<tButton>()),
      buttonExit(std::make_shared<tButton>()) {
    buttonReset->setImage(shared.images.retry);
    buttonReset->x = 158;
    buttonReset->y = 280;
    buttonContinue->setImage(shared.images.cont);
    buttonContinue->x = 65;
    buttonContinue->y = 280;
    buttonExit->setImage(shared.images.exit);
    buttonExit->x = 250;
    buttonExit->y = 280;
}

int tBrief::setVisible(int v, int full) {
    visible = v;
    buttonContinue->setVisible(1);
    buttonReset->setVisible(full);
    buttonExit->setVisible(full);
    return 0;
}

int tBrief::update() {
    const int px = static_cast<int>(shared.pointerX), py = static_cast<int>(shared.pointerY);
    buttonReset->mouseover = buttonReset->isIn(px, py);
    buttonContinue->mouseover = buttonContinue->isIn(px, py);
    buttonExit->mouseover = buttonExit->isIn(px, py);
    if (input().held(MOUSE_LEFT)) {
        if (buttonReset->mouseover) return game->reset();
        if (buttonContinue->mouseover) return game->resumeNormal();
        if (buttonExit->mouseover) return game->exitLevel();
    }
    if (input().keyHit(KEY_ESCAPE)) game->resumeNormal();
    return 0;
}

int tBrief::draw() {
    if (!visible) return 0;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    gfx().setLineWidth(1.0f);
    gfx().setAlpha(0.7f);
    applyColor(colorBlack);
    gfx().setBlend(tBlend::ALPHA);
    gfx().drawRect(fx, fy, static_cast<float>(w), static_cast<float>(h));
    applyColor(colorWhite);
    gfx().setBlend(tBlend::LIGHT);
    drawFrame(fx, fy, static_cast<float>(w), static_cast<float>(h));

    gfx().setAlpha(1.0f);
    const int id = game->level ? game->level->id : 0;
    const tText& numeral = chapterNumerals[id >= 0 && id <= 20 ? id : 0];
    gfx().drawText(u"第 " + numeral + u" 章 >>>>>>", fx + 15.0f, fy + 15.0f);
    gfx().setAlpha(0.5f);
    gfx().drawText(u"时间原点目标人口数据:", fx + 15.0f, fy + 45.0f);

    gfx().setAlpha(1.0f);
    float lineY = fy + 75.0f;
    if (game->level) {
        for (const auto& cond : game->level->winConds) {
            if (!cond) continue;
            // An unknown people keeps the previous line's colour.
            if (cond->peopleId == 1) applyColor(colorYellow);
            else if (cond->peopleId == 2) applyColor(colorRed);
            gfx().setAlpha(cond->condType == 1 ? 1.0f : 0.8f);
            gfx().drawText(cond->ToString(), fx + 15.0f, lineY);
            lineY += 20.0f;
        }
    }
    buttonContinue->draw();
    buttonExit->draw();
    buttonReset->draw();
    return 0;
}
