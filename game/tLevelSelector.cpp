// Chapter selection bar and saved progress.
#include "game/tLevelSelector.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "game/ChapterNames.h"
#include "game/Progress.h"
#include "game/tGame.h"
#include "ui/tDialogBox.h"

tLevelSelector::tLevelSelector(const tAssets& assets)
    : buttonContinue(std::make_shared<tButton>()),
      buttonExit(std::make_shared<tButton>()),
      buttonEpilogue(std::make_shared<tButton>()),
      assets_(assets) {
    useLayout(layout::kDesktop);
    buttonEpilogue->setVisible(false);
}

void tLevelSelector::useLayout(const layout::tLayout& chosen) {
    at = &chosen.selectionScreen;
    for (tButton* button : {buttonContinue.get(), buttonExit.get(), buttonEpilogue.get()}) button->scale = chosen.buttonScale;
    relabel();
    buttonContinue->x = at->continueButton.x;
    buttonContinue->y = at->continueButton.y;
    buttonExit->x = at->exitButton.x;
    buttonExit->y = at->exitButton.y;
    buttonEpilogue->x = at->epilogueButton.x;
    buttonEpilogue->y = at->epilogueButton.y;
    x = at->chapterBar.x, y = at->chapterBar.y, w = at->chapterBar.w, h = at->chapterBar.h;
}

void tLevelSelector::relabel() {
    buttonContinue->setImage(assets_.images.cont);
    buttonExit->setImage(assets_.images.exit);
    buttonEpilogue->setImage(assets_.images.epilogue);
}

void tLevelSelector::advance() {
    if (currentLevel == totalLevel) lastChapterPassed = true;
    if (currentLevel < totalLevel) ++currentLevel;
    // Tested on the advanced value: choosing the last chapter already unlocks everything.
    if (currentLevel == totalLevel) passedLevel = totalLevel + 1;
    passedLevel = std::max(passedLevel, currentLevel);
}

tLevelSelector::tPressed tLevelSelector::update(const tPolledInput& input) {
    const int px = input.x(), py = input.y();
    buttonContinue->mouseover = buttonContinue->isIn(px, py);
    buttonExit->mouseover = buttonExit->isIn(px, py);
    buttonEpilogue->mouseover = buttonEpilogue->isIn(px, py);
    const int cell = cellAt(px, py);
    if (cell != lockedPressed) lockedPressed = 0;
    if (input.held(MOUSE_LEFT) && cell > passedLevel) lockedPressed = cell;
    if (!input.held(MOUSE_LEFT)) {
        refusedWhileHeld = false;
        return tPressed::NONE;
    }
    if (buttonEpilogue->mouseover) return tPressed::EPILOGUE;
    if (buttonContinue->mouseover && !refusedWhileHeld) {
        // The chapter's file is read again only after the button is let go.
        notice = nullptr;
        return tPressed::START;
    }
    tPressed pressed = tPressed::NONE;
    if (buttonExit->mouseover) {
        notice = nullptr;
        pressed = tPressed::EXIT;
    }
    const int n = chapterAt(px, py);
    if (n != 0 && (n != currentLevel || playerChosen >= 0)) {
        currentLevel = n;
        playerChosen = -1;
        if (notice == kNoticeChapterBroken) notice = nullptr;
    }
    if (const int p = playerChapterAt(px, py); p >= 0 && p != playerChosen) {
        playerChosen = p;
        if (notice == kNoticeChapterBroken) notice = nullptr;
    }
    return pressed;
}

void tLevelSelector::refuse(const char* why) {
    notice = why;
    refusedWhileHeld = true;
}

tText tLevelSelector::hintLine() const {
    const tCatalogue& words = assets_.words();
    if (lockedPressed)
        // Numerals inside a sentence are set solid, as a book prints them.
        // TRANSLATORS: the locked chapter's numeral, then the one to pass first.
        return fill(words.tr("第%1$s章尚未解锁：先通过第%2$s章"),
                    {numeral(words, lockedPressed), numeral(words, std::clamp(passedLevel, 1, totalLevel))});
    if (notice == kNoticeProgressUnsaved) return progressUnsavedLine(words);
    return notice ? words.tr(notice) : tText();
}

int tLevelSelector::playerChapterAt(int px, int py) const {
    const layout::tRect& row = at->playerChapterBar;
    const int cellsX = row.x + kPlayerLabelWidth;
    if (py < row.y || py >= row.y + row.h || px < cellsX || px >= row.x + row.w) return -1;
    const int cell = (px - cellsX) * layout::kPlayerChapterCells / (row.w - kPlayerLabelWidth);
    const int index = playerFirst + cell;
    return index < static_cast<int>(playerChapters.size()) ? index : -1;
}

void tLevelSelector::enter(int, const tGame& game) {
    // Chosen by its file, which may have gone or moved in the list since.
    const std::string chosen = playerChosen >= 0 && static_cast<std::size_t>(playerChosen) < playerChapters.size()
                                   ? playerChapters[static_cast<std::size_t>(playerChosen)].path
                                   : std::string();
    // Not in recorded runs and replays, which keep no plans: a replay reads no player's file, so
    // the row must be as empty in the run recorded as in its replay.
    playerChapters = game.keepsPlans ? listPlayerChapters(game.folders) : std::vector<tPlayerChapter>{};
    playerChosen = -1;
    for (std::size_t i = 0; !chosen.empty() && i < playerChapters.size(); ++i)
        if (playerChapters[i].path == chosen) playerChosen = static_cast<int>(i);
    playerFirst = std::clamp(playerFirst, 0, std::max(0, static_cast<int>(playerChapters.size()) - layout::kPlayerChapterCells));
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

void tLevelSelector::loadProgress(const tPlayerFolders& folders) {
    setProgress(readProgress(folders, totalLevel));
    loadKept(folders);
}

void tLevelSelector::loadKept(const tPlayerFolders& folders) {
    kept.assign(static_cast<std::size_t>(totalLevel) + 1, {});
    solutions.assign(static_cast<std::size_t>(totalLevel) + 1, {});
    for (int n = 1; n <= totalLevel; ++n) {
        const tPlanStore::tKept& k = kept[static_cast<std::size_t>(n)] = tPlanStore::kept(folders, n);
        solutions[static_cast<std::size_t>(n)] = readSolutions(folders, n, k.wonRoutes, k.par);
    }
}

namespace {

// The list right of the buttons (where the layout puts it): a heading, the record, then a row a solution.
constexpr float kListW = 380.0f;

}  // namespace

int tLevelSelector::solutionAt(int px, int py) const {
    if (playerChosen >= 0) return -1;
    const std::size_t n = static_cast<std::size_t>(currentLevel);
    if (n >= solutions.size() || px < int(float(at->list.x)) || px >= int(float(at->list.x) + kListW)) return -1;
    const int row = int((float(py) - (float(at->list.y) + 2.0f * float(at->listRowHeight))) / float(at->listRowHeight));
    if (float(py) < float(at->list.y) + 2.0f * float(at->listRowHeight) || row >= at->listedRows || row >= int(solutions[n].size())) return -1;
    // The newest first.
    return int(solutions[n].size()) - 1 - row;
}

void tLevelSelector::setProgress(int passed) {
    // Progress from outside (a recording) must never name a chapter file that cannot exist.
    passedLevel = clampProgress(passed, totalLevel);
    currentLevel = std::min(passedLevel, totalLevel);
}

void tLevelSelector::saveProgress(const tPlayerFolders& folders) {
    // A failed write keeps this run's progress in memory only; play goes on, and the player is told.
    // Never backwards: another copy of the game may have gone further since this one read it.
    passedLevel = std::max(passedLevel, readProgress(folders, totalLevel));
    progressWrite = writeProgress(folders, passedLevel);
    progressUnsaved = !progressWrite;
    notice = progressUnsaved ? kNoticeProgressUnsaved : nullptr;
}

namespace {

// A small padlock centred on (cx, cy): a shackle over a solid body.
void drawPadlock(tDrawLayer& g, const tPalette& colors, float cx, float cy) {
    applyColor(g, colors.text);
    g.setAlpha(0.45f);
    g.setLineWidth(1.0f);
    drawFrame(g, cx - 2.0f, cy - 5.0f, 4.0f, 4.0f);
    g.drawRect(cx - 3.5f, cy - 1.0f, 7.0f, 6.0f);
}

}  // namespace

namespace {

// TRANSLATORS: under the row of chapters, between its ends' words (wrapped), two lines of 390
// pixels at most: why the chapters run left to right from the past while the time bar under the
// map runs from the present into the past.
constexpr const char* kBarsDiffer = N_("这一条按写论文的先后排，从过去写到将来；地图下的时间条量档案的年代，从现在往过去。");

}  // namespace

void tLevelSelector::draw(tDrawLayer& g) const {
    const float X = static_cast<float>(x), Y = static_cast<float>(y);
    const float W = static_cast<float>(w), H = static_cast<float>(h), T = static_cast<float>(totalLevel);
    const int C = std::clamp(currentLevel, 0, std::min(totalLevel, static_cast<int>(kept.size()) - 1));
    const tPalette& colors = assets_.colors();

    g.beginStaticLayer();
    g.setLineWidth(2.0f);
    g.setAlpha(0.8f);
    applyColor(g, colors.frame);
    drawFrame(g, X - 1.0f, Y - 1.0f, W + 2.0f, H + 2.0f);

    applyColor(g, colors.text);
    g.setAlpha(1.0f);
    const tCatalogue& words = assets_.words();
    const tText future = words.tr("将来");
    g.drawText(words.trc("bar end", "过去"), X, Y + H + 5.0f);
    g.drawText(future, X + W - static_cast<float>(g.textWidth(future)), Y + H + 5.0f);
    // The chapters run the player's time, the order of writing; the time bar the archives' time,
    // the other way: said under the row, where the two could be taken for one.
    g.setAlpha(0.55f);
    drawWrappedText(g, words.tr(kBarsDiffer), float(at->note.x), float(at->note.y), at->noteWidth, 1.2f);
    g.setAlpha(1.0f);
    g.endStaticLayer();
    const tText name = chapterName(C, words);
    const tPlayerChapter* player = playerChosen >= 0 && static_cast<std::size_t>(playerChosen) < playerChapters.size()
                                       ? &playerChapters[static_cast<std::size_t>(playerChosen)]
                                       : nullptr;
    const tText caption =
        player
            // TRANSLATORS: the chapter selection's caption for a player's chapter, with its title.
            ? fill(words.tr("玩家章节　%s"), {playerTitle(*player, words)})
        : name.empty()
            // TRANSLATORS: the chapter selection's caption, with the chapter's numeral (and its name).
            ? fill(words.tr("第 %s 章"), {numeral(words, C)})
            : fill(words.tr("第 %1$s 章　%2$s"), {numeral(words, C), name});
    g.drawText(caption, X, Y - 30.0f);
    // Beside the caption, discreetly: how the chosen chapter was solved against its par.
    const tPlanStore::tKept& chosenKept = player ? player->kept : kept[static_cast<std::size_t>(C)];
    if ((player || C >= 1) && chosenKept.wonRoutes > 0) {
        const tPlanStore::tKept& k = chosenKept;
        tText said = fill(words.trn("通过：%d 条路线", "通过：%d 条路线", k.wonRoutes), {numberText(k.wonRoutes)});
        if (k.par > 0) said += fill(words.tr(" · 标准 %d"), {numberText(k.par)});
        if (k.hintsUsed > 0)
            said += fill(words.trn(" · 看过 %d 步提示", " · 看过 %d 步提示", k.hintsUsed), {numberText(k.hintsUsed)});
        applyColor(g, k.atPar() ? colors.targetMet : colors.text);
        g.setAlpha(0.7f);
        // A line higher when a long name leaves no room beside it.
        const float saidX = X + W - static_cast<float>(g.textWidth(said));
        const bool beside = X + static_cast<float>(g.textWidth(caption)) + 12.0f <= saidX;
        g.drawText(said, saidX, beside ? Y - 30.0f : Y - 48.0f);
        applyColor(g, colors.text);
        g.setAlpha(1.0f);
    }

    const float innerX = X + 3.0f, innerW = W - 5.0f, step = innerW / T;
    g.setLineWidth(2.0f);
    // The cells change only when a chapter is passed.
    g.beginStaticLayer();
    for (int i = 0; i < totalLevel; ++i) {
        const float left = innerX + static_cast<float>(i) * step;
        const tChapterLook look = chapterLook(i + 1);
        applyColor(g, colors.targetMet);
        g.setAlpha(look == tChapterLook::LOCKED ? 0.25f : 0.7f);
        drawFrame(g, left + 8.0f, Y + 10.0f, step - 10.0f, H - 20.0f);
        const float boxX = left + 12.0f, boxY = Y + 14.0f, boxW = step - 18.0f, boxH = H - 28.0f;
        if (look == tChapterLook::LOCKED) {
            drawPadlock(g, colors, left + 3.0f + step / 2.0f, Y + H / 2.0f);
            g.setLineWidth(2.0f);
        } else if (look == tChapterLook::PASSED) {
            // Passed: a filled box; the next chapter's stays hollow and bright.
            applyColor(g, colors.timeCursor);
            g.setAlpha(0.35f);
            g.drawRect(boxX, boxY, boxW, boxH);
            g.setAlpha(0.6f);
            drawFrame(g, boxX, boxY, boxW, boxH);
        } else {
            applyColor(g, colors.timeCursor);
            g.setAlpha(1.0f);
            drawFrame(g, boxX, boxY, boxW, boxH);
        }
    }
    g.endStaticLayer();

    // A chapter won at or under par wears a small green diamond over its cell; a dot under the cell
    // for each hint step asked for.
    for (int i = 0; i < totalLevel && i + 1 < static_cast<int>(kept.size()); ++i) {
        const tPlanStore::tKept& k = kept[static_cast<std::size_t>(i + 1)];
        const float middle = innerX + static_cast<float>(i) * step + 3.0f + step / 2.0f;
        g.setLineWidth(1.0f);
        if (k.atPar()) {
            applyColor(g, colors.targetMet);
            g.setAlpha(0.9f);
            const float top = Y + 3.0f;
            g.drawLine(middle, top, middle + 3.0f, top + 3.0f, true);
            g.drawLine(middle + 3.0f, top + 3.0f, middle, top + 6.0f, true);
            g.drawLine(middle, top + 6.0f, middle - 3.0f, top + 3.0f, true);
            g.drawLine(middle - 3.0f, top + 3.0f, middle, top, true);
        }
        applyColor(g, colors.hint);
        g.setAlpha(0.6f);
        for (int d = 0; d < std::min(k.hintsUsed, 4); ++d)
            g.drawRect(middle - 7.0f + 4.0f * static_cast<float>(d), Y + H - 8.0f, 2.0f, 2.0f);
    }

    g.setLineWidth(2.0f);
    g.setAlpha(0.8f);
    applyColor(g, colors.timeCursor);
    const float fraction = static_cast<float>(currentLevel) / T;
    const float marker = innerX + innerW * fraction - step / 2.0f + 3.0f;
    drawFrame(g, innerX, Y + 4.0f, innerW * fraction - step / 2.0f + 3.0f, H - 7.0f);
    g.drawLine(marker, Y - 5.0f, marker, Y + 1.0f, true);
    g.drawLine(marker, Y + H - 1.0f, marker, Y + H + 5.0f, true);

    drawPlayerRow(g);
    buttonExit->draw(g);
    buttonContinue->draw(g);
    buttonEpilogue->draw(g);
}

tText tLevelSelector::playerTitle(const tPlayerChapter& chapter, const tCatalogue& words) {
    // TRANSLATORS: in the row of player chapters, for one whose file could not be read.
    if (!chapter.problem.empty()) return words.tr("无法读取");
    // TRANSLATORS: in the row of player chapters, for one that gives itself no title.
    return chapter.title.empty() ? words.tr("无题") : chapter.title;
}

void tLevelSelector::drawPlayerRow(tDrawLayer& g) const {
    const tCatalogue& words = assets_.words();
    const tPalette& colors = assets_.colors();
    const layout::tRect& row = at->playerChapterBar;
    const float cellsX = static_cast<float>(row.x + kPlayerLabelWidth);
    const float cellW = static_cast<float>(row.w - kPlayerLabelWidth) / static_cast<float>(layout::kPlayerChapterCells);
    const float Y = static_cast<float>(row.y), H = static_cast<float>(row.h);
    const float textY = Y + 7.0f;  // a line of the 16-pixel font, centred
    applyColor(g, colors.text);
    g.setAlpha(0.8f);
    // TRANSLATORS: the label of the selection's second row, the chapters players made.
    g.drawText(words.tr("玩家章节"), static_cast<float>(row.x), textY);
    if (playerChapters.empty()) {
        g.setAlpha(0.55f);
        // TRANSLATORS: the row of player chapters when there are none.
        g.drawText(words.tr("还没有：发布的章节和别人给的章节放在这里"), cellsX, textY);
        g.setAlpha(1.0f);
        return;
    }
    g.setLineWidth(2.0f);
    for (int cell = 0; cell < layout::kPlayerChapterCells; ++cell) {
        const int index = playerFirst + cell;
        if (index >= static_cast<int>(playerChapters.size())) break;
        const tPlayerChapter& chapter = playerChapters[static_cast<std::size_t>(index)];
        const float left = cellsX + static_cast<float>(cell) * cellW;
        const bool chosen = index == playerChosen;
        applyColor(g, chosen ? colors.timeCursor : colors.targetMet);
        g.setAlpha(chosen ? 1.0f : chapter.problem.empty() ? 0.7f : 0.3f);
        drawFrame(g, left + 4.0f, Y, cellW - 8.0f, H);
        // The title cut to its cell, a character at a time.
        tText title = playerTitle(chapter, words);
        const float room = cellW - 16.0f;
        bool cut = false;
        while (!title.empty() && static_cast<float>(g.textWidth(title + (cut ? u"…" : u""))) > room) {
            title.pop_back();
            cut = true;
        }
        if (cut) title += u"…";
        applyColor(g, chapter.kept.atPar() ? colors.targetMet : colors.text);
        g.setAlpha(chapter.problem.empty() ? 0.9f : 0.45f);
        g.drawText(title, left + 8.0f, textY);
    }
    // More to either side: a mark at the row's ends.
    applyColor(g, colors.text);
    g.setAlpha(0.6f);
    if (playerFirst > 0) g.drawText(u"←", cellsX - 8.0f, textY);
    if (playerFirst + layout::kPlayerChapterCells < static_cast<int>(playerChapters.size()))
        g.drawText(u"→", static_cast<float>(row.x + row.w) + 2.0f, textY);
    g.setAlpha(1.0f);
}

void tLevelSelector::chooseByKeys(tPolledInput& input) {
    const int dx = input.keyHit(KEY_RIGHT) - input.keyHit(KEY_LEFT), dy = input.keyHit(KEY_DOWN) - input.keyHit(KEY_UP);
    if (!dx && !dy) return;
    const int players = static_cast<int>(playerChapters.size());
    if (playerChosen >= 0 && dy < 0) {
        playerChosen = -1;  // up, back to the chapters
    } else if (playerChosen < 0 && dy > 0 && players > 0) {
        playerChosen = std::clamp(playerFirst, 0, players - 1);  // down, to the player's chapters
    } else if (playerChosen >= 0) {
        playerChosen = std::clamp(playerChosen + dx, 0, players - 1);
        // The chosen cell stays in the row's view.
        playerFirst = std::clamp(playerFirst, playerChosen - layout::kPlayerChapterCells + 1, playerChosen);
    } else {
        currentLevel = std::clamp(currentLevel + dx, 1, std::max(1, std::min(passedLevel, totalLevel)));
    }
    if (notice == kNoticeChapterBroken) notice = nullptr;
}

void tLevelSelector::update(tPolledInput& input, const tGame& game, tRequests& out) {
    // The arrows (a pad's d-pad) choose a chapter along the row, and ↓ ↑ go to the player's chapters and back.
    if (game.padDoesAll()) chooseByKeys(input);
    tPressed pressed = update(input);
    if (pressed == tPressed::NONE) {
        if (input.keyHit(KEY_ENTER))
            pressed = tPressed::START;
        else if (actionHit(input, game.settings.keys, tAction::SKIP))
            pressed = tPressed::EXIT;
    }
    if (const tText line = hintLine(); !line.empty()) out.hintLine(line);
    // The wheel over the row of player chapters scrolls it.
    const layout::tRect& row = at->playerChapterBar;
    if (input.y() >= row.y && input.y() < row.y + row.h) {
        const int most = std::max(0, static_cast<int>(playerChapters.size()) - layout::kPlayerChapterCells);
        if (const int notches = input.wheel(); notches != 0) playerFirst = std::clamp(playerFirst - notches, 0, most);
    }
    // A solution of the chosen chapter: a click plays the chapter with it as the plan, a right
    // click copies its code.
    if (game.sharesPlans() && pressed == tPressed::NONE) {
        const int solution = solutionAt(input.x(), input.y());
        if (solution >= 0 && input.hit(MOUSE_LEFT)) {
            out.solution(solution, false);
            return;
        }
        if (solution >= 0 && input.hit(MOUSE_RIGHT)) out.solution(solution, true);
    }
    if (pressed != tPressed::NONE) game.music.effect(tSound::BUTTON);
    switch (pressed) {
    case tPressed::START: out.ask(tRequest::tKind::START_CHAPTER); break;
    case tPressed::EPILOGUE: out.ask(tRequest::tKind::EPILOGUE); break;
    case tPressed::EXIT: out.go(tGame::TITLEMENU); break;
    case tPressed::NONE: break;
    }
}

void tLevelSelector::draw(tDrawLayer& g, const tGame& game) const {
    draw(g);
    const std::size_t n = static_cast<std::size_t>(currentLevel);
    if (playerChosen >= 0 && static_cast<std::size_t>(playerChosen) < playerChapters.size()) {
        drawPlayerChosen(g, playerChapters[static_cast<std::size_t>(playerChosen)]);
    } else if (game.sharesPlans() && n < solutions.size() && n < kept.size()) {
        const tCatalogue& words = assets_.words();
        const tPalette& colors = assets_.colors();
        g.setBlend(tBlend::LIGHT);
        applyColor(g, colors.text);
        g.setAlpha(0.8f);
        const tPlanStore::tKept& k = kept[n];
        const long minutes = (k.record.planningFrames + 3599) / 3600;  // frames at sixty a second
        // TRANSLATORS: a chapter's record in the selection: minutes spent planning, edits made,
        // submits, hint steps used.
        g.drawText(fill(words.tr("规划 %1$s 分钟 · 改动 %2$s 次 · 提交 %3$s 次 · 提示 %4$s 步"),
                        {numberText(minutes), numberText(k.record.edits), numberText(k.record.submits), numberText(k.hintsUsed)}),
                   float(at->list.x), float(at->list.y));
        const std::vector<tSolution>& list = solutions[n];
        g.setAlpha(0.6f);
        g.drawText(list.empty() ? words.tr("还没有解法")
                                // TRANSLATORS: heading of the chapter's solutions in the selection.
                                : words.tr("解法（点一下载入，右键复制代码）"),
                   float(at->list.x), float(at->list.y) + float(at->listRowHeight));
        const int hovered = solutionAt(game.input.x(), game.input.y());
        for (int row = 0; row < at->listedRows && row < int(list.size()); ++row) {
            const int index = int(list.size()) - 1 - row;
            const tSolution& s = list[std::size_t(index)];
            const tText routes = routesAgainstPar(words, s.routes, s.par);
            const tText when = s.won == "-" ? words.tr("早先") : fromUtf8(s.won.substr(0, 10) + " " + s.won.substr(11, 5));
            // TRANSLATORS: one solution: its number, its routes against par, hint steps used, when won.
            const tText line = fill(words.tr("%1$s. %2$s · 提示 %3$s 步 · %4$s"),
                                    {numberText(index + 1), routes, numberText(s.hints), when});
            applyColor(g, s.par > 0 && s.routes <= s.par ? colors.targetMet : colors.text);
            g.setAlpha(index == hovered ? 1.0f : 0.7f);
            g.drawText(line, float(at->list.x), float(at->list.y) + float(row + 2) * float(at->listRowHeight));
        }
    }
    // The selection has no hint line of its own; it shows one only for its notices and to say why
    // a chapter is locked.
    if (!hintLine().empty() || game.saveNoticeFrames > 0) game.hint.draw(g, game.assets.colors());
}

void tLevelSelector::drawPlayerChosen(tDrawLayer& g, const tPlayerChapter& chapter) const {
    const tCatalogue& words = assets_.words();
    const tPalette& colors = assets_.colors();
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.text);
    g.setAlpha(0.8f);
    const tPlanStore::tKept& k = chapter.kept;
    const long minutes = (k.record.planningFrames + 3599) / 3600;  // frames at sixty a second
    g.drawText(fill(words.tr("规划 %1$s 分钟 · 改动 %2$s 次 · 提交 %3$s 次 · 提示 %4$s 步"),
                    {numberText(minutes), numberText(k.record.edits), numberText(k.record.submits), numberText(k.hintsUsed)}),
               float(at->list.x), float(at->list.y));
    g.setAlpha(0.6f);
    tText par;
    if (!chapter.problem.empty())
        // TRANSLATORS: a player chapter whose file could not be read; the details go to standard output.
        par = words.tr("这个章节文件读不了，不能玩");
    else if (!chapter.par.published())
        // TRANSLATORS: a player chapter that was never published with a par.
        par = words.tr("没有记下标准");
    else if (chapter.par.proved())
        // TRANSLATORS: a player chapter's par, proved: no plan of fewer routes wins.
        par = fill(words.trn("标准 %d 条路线，已证明", "标准 %d 条路线，已证明", chapter.par.routes), {numberText(chapter.par.routes)});
    else
        // TRANSLATORS: a player chapter's par, and the fewest routes proved needed when the proof ran out of time.
        par = fill(words.trn("标准 %1$d 条路线，至少 %2$d 条", "标准 %1$d 条路线，至少 %2$d 条", chapter.par.routes),
                   {numberText(chapter.par.routes), numberText(chapter.par.atLeast)});
    g.drawText(par, float(at->list.x), float(at->list.y) + float(at->listRowHeight));
    g.setAlpha(1.0f);
}

tText tLevelSelector::progressUnsavedLine(const tCatalogue& words) const {
    return fill(words.tr(kNoticeProgressUnsaved), {troubleWords(words, troubleOf(progressWrite))});
}
