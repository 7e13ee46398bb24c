// Chapter selection bar and saved progress.
#include "game/tLevelSelector.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "ui/Shared.h"
#include "game/Progress.h"
#include "game/tGame.h"
#include "model/ChapterProcess.h"
#include "model/tLevelLoader.h"

namespace {

// Glyphs are made on first use; making a chapter's while it loads keeps that work off the frames
// that first show its conversations, names and targets.
void warmChapterText(const tLevel& level) {
    if (!shared.font) return;
    tText text = u"0123456789,";  // the amounts in the population panel
    for (const tDialogRef& dialog : {level.intro, level.outro})
        if (dialog)
            for (const auto& word : dialog->words)
                if (word) text += word->word;
    for (const auto& city : level.cities)
        if (city) text += city->name;
    for (const auto& cond : level.winConds)
        if (cond) text += cond->ToString();
    shared.font->warm(text);
}

}  // namespace

tLevelSelector::tLevelSelector()
    : buttonContinue(std::make_shared<tButton>()),
      buttonExit(std::make_shared<tButton>()),
      buttonEpilogue(std::make_shared<tButton>()) {
    buttonContinue->setImage(shared.images.cont);
    buttonContinue->x = 70;
    buttonContinue->y = 200;
    buttonExit->setImage(shared.images.exit);
    buttonExit->x = 70;
    buttonExit->y = 240;
    buttonEpilogue->setImage(shared.images.epilogue);
    buttonEpilogue->x = 70;
    buttonEpilogue->y = 280;
    buttonEpilogue->setVisible(0);
}

void tLevelSelector::advance() {
    if (currentLevel == totalLevel) lastChapterPassed = true;
    if (currentLevel < totalLevel) ++currentLevel;
    // Tested on the advanced value: choosing the last chapter already unlocks everything.
    if (currentLevel == totalLevel) passedLevel = totalLevel + 1;
    passedLevel = std::max(passedLevel, currentLevel);
}

void tLevelSelector::update() {
    const int px = game->input.x(), py = game->input.y();
    buttonContinue->mouseover = buttonContinue->isIn(px, py);
    buttonExit->mouseover = buttonExit->isIn(px, py);
    buttonEpilogue->mouseover = buttonEpilogue->isIn(px, py);
    if (!notice.empty()) game->hint.setText(notice);
    const int cell = cellAt(px, py);
    if (cell != lockedPressed) lockedPressed = 0;
    if (game->input.held(MOUSE_LEFT) && cell > passedLevel) lockedPressed = cell;
    if (lockedPressed)
        game->hint.setText(u"第 " + chapterNumerals[lockedPressed] + u" 章尚未解锁：先通过第 " +
                           chapterNumerals[std::clamp(passedLevel, 1, totalLevel)] + u" 章");
    if (!game->input.held(MOUSE_LEFT)) {
        refusedWhileHeld = false;
        return;
    }
    if (buttonEpilogue->mouseover) return game->startEpilogue();
    if (buttonContinue->mouseover && !refusedWhileHeld) {
        const std::string path = "level/level" + std::to_string(currentLevel) + ".lua";
        const tLevelLoad load = loadLevelInChild(path);
        writeLoadReport(stdout, load);
        // A chapter whose script failed is never played: with nothing loaded, every target would hold.
        if (load.failed()) {
            notice = kNoticeChapterBroken;
            game->hint.setText(notice);
            refusedWhileHeld = true;
            return;
        }
        // A mended chapter starts all the same; the player is told once its brief panel opens.
        notice.clear();
        warmChapterText(*load.level);
        game->levelLoadIssues = !load.clean();
        game->startLevel(load.level);
        game->level->id = currentLevel;
        return;
    }
    if (buttonExit->mouseover) {
        notice.clear();
        game->changeState(tGame::TITLEMENU);
    }
    const int n = chapterAt(px, py);
    if (n != 0 && n != currentLevel) {
        currentLevel = n;
        if (notice == kNoticeChapterBroken) notice.clear();
    }
}

int tLevelSelector::chapterAt(int px, int py) const {
    const int n = cellAt(px, py);
    return n > passedLevel ? 0 : n;
}

int tLevelSelector::cellAt(int px, int py) const {
    if (py < y || py > y + h) return 0;
    if (px < x || px > x + w) return 0;
    // Pick cells are 25 wide from x + 3, a little wider than the drawn ones.
    const float cell = static_cast<float>(w) / static_cast<float>(totalLevel);
    const int n = static_cast<int>(static_cast<float>(px - x - 3) / cell + 1.0f);
    return n;
}

tLevelSelector::tChapterLook tLevelSelector::chapterLook(int n) const {
    if (n > passedLevel) return tChapterLook::LOCKED;
    if (n < passedLevel && n < totalLevel) return tChapterLook::PASSED;
    if (n == totalLevel && lastChapterPassed) return tChapterLook::PASSED;
    return tChapterLook::NEXT;
}

void tLevelSelector::loadProgress() {
    setProgress(readProgress(totalLevel));
}

void tLevelSelector::setProgress(int passed) {
    // Progress from outside (a recording) must never name a chapter file that cannot exist.
    passedLevel = clampProgress(passed, totalLevel);
    currentLevel = std::min(passedLevel, totalLevel);
}

void tLevelSelector::saveProgress() {
    // A failed write keeps this run's progress in memory only; play goes on, and the player is told.
    if (!game->writesFiles) return;
    progressUnsaved = !writeProgress(passedLevel);
    notice = progressUnsaved ? kNoticeProgressUnsaved : u"";
}

namespace {

// A small padlock centred on (cx, cy): a shackle over a solid body.
void drawPadlock(float cx, float cy) {
    applyColor(colorWhite);
    gfx().setAlpha(0.45f);
    gfx().setLineWidth(1.0f);
    drawFrame(cx - 2.0f, cy - 5.0f, 4.0f, 4.0f);
    gfx().drawRect(cx - 3.5f, cy - 1.0f, 7.0f, 6.0f);
}

}  // namespace

void tLevelSelector::draw() {
    const float X = static_cast<float>(x), Y = static_cast<float>(y);
    const float W = static_cast<float>(w), H = static_cast<float>(h), T = static_cast<float>(totalLevel);
    const int C = std::clamp(currentLevel, 0, 20), P = passedLevel;
    gfx().setFont(shared.font);

    gfx().beginStaticLayer();
    gfx().setLineWidth(2.0f);
    gfx().setAlpha(0.8f);
    applyColor(colorTeal);
    drawFrame(X - 1.0f, Y - 1.0f, W + 2.0f, H + 2.0f);

    applyColor(colorWhite);
    gfx().setAlpha(1.0f);
    const tText future = u"将来";
    gfx().drawText(u"过去", X, Y + H + 5.0f);
    gfx().drawText(future, X + W - static_cast<float>(gfx().textWidth(future)), Y + H + 5.0f);
    gfx().endStaticLayer();
    gfx().drawText(u"第 " + chapterNumerals[C] + u" 章", X, Y - 30.0f);

    const float innerX = X + 3.0f, innerW = W - 5.0f, step = innerW / T;
    gfx().setLineWidth(2.0f);
    // The cells change only when a chapter is passed.
    gfx().beginStaticLayer();
    for (int i = 0; i < totalLevel; ++i) {
        const float left = innerX + static_cast<float>(i) * step;
        const tChapterLook look = chapterLook(i + 1);
        applyColor(P == totalLevel + 1 ? colorRed : colorGreen);
        gfx().setAlpha(look == tChapterLook::LOCKED ? 0.25f : 0.7f);
        drawFrame(left + 8.0f, Y + 10.0f, step - 10.0f, H - 20.0f);
        const float boxX = left + 12.0f, boxY = Y + 14.0f, boxW = step - 18.0f, boxH = H - 28.0f;
        if (look == tChapterLook::LOCKED) {
            drawPadlock(left + 3.0f + step / 2.0f, Y + H / 2.0f);
            gfx().setLineWidth(2.0f);
        } else if (look == tChapterLook::PASSED) {
            // Passed: a filled box; the next chapter's stays hollow and bright.
            applyColor(colorYellow);
            gfx().setAlpha(0.35f);
            gfx().drawRect(boxX, boxY, boxW, boxH);
            gfx().setAlpha(0.6f);
            drawFrame(boxX, boxY, boxW, boxH);
        } else {
            applyColor(colorYellow);
            gfx().setAlpha(1.0f);
            drawFrame(boxX, boxY, boxW, boxH);
        }
    }
    gfx().endStaticLayer();

    gfx().setLineWidth(2.0f);
    gfx().setAlpha(0.8f);
    applyColor(colorYellow);
    const float fraction = static_cast<float>(currentLevel) / T;
    const float marker = innerX + innerW * fraction - step / 2.0f + 3.0f;
    drawFrame(innerX, Y + 4.0f, innerW * fraction - step / 2.0f + 3.0f, H - 7.0f);
    gfx().drawLine(marker, Y - 5.0f, marker, Y + 1.0f, true);
    gfx().drawLine(marker, Y + H - 1.0f, marker, Y + H + 5.0f, true);

    buttonExit->draw();
    buttonContinue->draw();
    buttonEpilogue->draw();
    if (!notice.empty()) game->hint.draw();  // this screen has a hint line only for its notices
}
