// The chapter selection bar, its two buttons, and the saved progress in "game.cfg".
#pragma once
#include <vector>
#include "game/PlanStore.h"
#include "game/PlayerChapters.h"
#include "game/Solutions.h"
#include "game/UserFiles.h"
#include "game/Screen.h"
#include "game/tPolledInput.h"
#include "model/Text.h"
#include "ui/Layout.h"
#include "ui/Paint.h"
#include "ui/tButton.h"

// Hint line notices of the chapter selection (the unsaved one also shows through the review), as
// messages of the game's catalogue. Arrays, so each is one object wherever it is named: the
// selection tells its notices apart by their address.
inline constexpr char kNoticeChapterBroken[] = N_("本章脚本有误，无法开始；详情见标准输出");
// TRANSLATORS: %s says why ("磁盘已满").
inline constexpr char kNoticeProgressUnsaved[] = N_("进度无法保存（%s）；这次的进度保留到游戏结束");

struct tLevelSelector final : tScreen {
    enum class tPressed { NONE, START, EXIT, EPILOGUE };

    int currentLevel = 1;
    int passedLevel = 1;
    int totalLevel = layout::kChapterCount;
    tButtonRef buttonContinue;
    tButtonRef buttonExit;
    // Shown once the ending has been seen, to see it again.
    tButtonRef buttonEpilogue;
    int x = layout::kChapterBar.x, y = layout::kChapterBar.y;
    int w = layout::kChapterBar.w, h = layout::kChapterBar.h;
    // Chapter 20 was submitted in this run. Progress 21 alone cannot tell: it is stored as soon as
    // chapter 20 is reached.
    bool lastChapterPassed = false;

    // What the player's files keep of each chapter (by number): hint steps used, routes against par.
    std::vector<tPlanStore::tKept> kept = std::vector<tPlanStore::tKept>(layout::kChapterCount + 1);
    void loadKept(const tPlayerFolders& folders);
    // Every winning plan kept of each chapter (by number), oldest first (game/Solutions.h).
    std::vector<std::vector<tSolution>> solutions = std::vector<std::vector<tSolution>>(layout::kChapterCount + 1);
    // The chosen chapter's solutions and record, listed right of the buttons: the row under (px, py),
    // or -1.
    int solutionAt(int px, int py) const;

    // The player's chapters, listed again each time the selection is entered; the chosen one
    // (an index), or -1 while a chapter of the bar is chosen; the first the row shows.
    std::vector<tPlayerChapter> playerChapters;
    int playerChosen = -1;
    // ← → along the chosen row (a chapter not yet open is never chosen), ↓ ↑ between the chapters
    // and the player's chapters.
    void chooseByKeys(tPolledInput& input);
    int playerFirst = 0;
    // The listed player chapter whose cell is under (px, py), or -1.
    int playerChapterAt(int px, int py) const;
    // Left of the row's cells: its label.
    static constexpr int kPlayerLabelWidth = 80;

    enum class tChapterLook { LOCKED, PASSED, NEXT };
    // How chapter n's cell shows: locked beyond the progress, passed below it, the one to play next.
    tChapterLook chapterLook(int n) const;
    // Shown on the hint line of this screen: why the chosen chapter cannot be played, or that
    // progress could not be saved. The chapter's file is read again only after the button is let go.
    const char* notice = nullptr;
    bool refusedWhileHeld = false;
    bool progressUnsaved = false;
    tUserWrite progressWrite;  // the last save of the progress
    // Why the progress could not be saved, in the player's words, for the hint line.
    tText progressUnsavedLine(const tCatalogue& words) const;

    explicit tLevelSelector(const tAssets& assets);
    void useLayout(const layout::tLayout& chosen) override;
    const layout::tSelectionLayout* at = &layout::kDesktop.selectionScreen;
    // The buttons' images in the assets' language (after the title's language control).
    void relabel() override;
    void advance();
    // What the player pressed this frame: START asks for `currentLevel`, whose loading the game
    // reports back through `refuse` when the chapter cannot be played.
    tPressed update(const tPolledInput& input);
    void refuse(const char* why);
    // The hint line this screen asks for (a notice, or why a pressed chapter is locked), or empty.
    tText hintLine() const;
    // The unlocked chapter whose cell is under (px, py), or 0.
    int chapterAt(int px, int py) const;
    // The chapter whose cell is under the point, locked or not, or 0.
    int cellAt(int px, int py) const;
    // A locked chapter pressed, whose reason the hint line gives while the pointer stays on it; or 0.
    int lockedPressed = 0;
    void loadProgress(const tPlayerFolders& folders);
    // Sets the unlocked chapters and selects the newest, as loading a stored value does.
    void setProgress(int passed);
    // Writes the progress file (the game calls it only when it may write files).
    void saveProgress(const tPlayerFolders& folders);
    void draw(tDrawLayer& g) const;

    // Entered: the player's chapters listed afresh, so one dropped in meanwhile shows.
    void enter(int state, const tGame& game) override;
    // The screen: Enter plays the chosen chapter, Escape goes back to the title.
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;

    // The title a player chapter is listed by.
    static tText playerTitle(const tPlayerChapter& chapter, const tCatalogue& words);

private:
    void drawPlayerRow(tDrawLayer& g) const;
    // In the list's place: the chosen player chapter's record and its par.
    void drawPlayerChosen(tDrawLayer& g, const tPlayerChapter& chapter) const;
    const tAssets& assets_;
};
