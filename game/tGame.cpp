// The game's state machine: chapter lifecycle, conversations, and every input test by state.
#include "game/tGame.h"

#include <cstdio>
#include "game/GameStates.h"
#include "ui/Layout.h"
#include "model/BuiltInCatalogues.h"
#include "model/ChapterProcess.h"
#include "model/ChapterText.h"
#include "model/tLevelLoader.h"

namespace {

constexpr int kReviewHold = 40;  // frames shown at the present before the closing conversation

// Glyphs are made on first use; making a chapter's while it loads keeps that work off the frames
// that first show its conversations, names and targets.
void warmChapterText(const tLevel& level, const tFont& font, const tCatalogue& words) {
    tText text = u"0123456789,";  // the amounts in the population panel
    for (const tDialogRef& dialog : {level.intro, level.outro})
        if (dialog)
            for (const auto& word : dialog->words)
                if (word) text += word->word;
    for (const auto& city : level.cities)
        if (city) text += city->name;
    for (const auto& cond : level.winConds)
        if (cond) text += cond->ToString(words);
    font.warm(text);
}

}  // namespace

void tGame::init() {
    changeState(TITLEMENU);
    levelSelector.loadProgress();
    loadSettings();
    levelSelector.buttonEpilogue->setVisible(settings.epilogueSeen);
    levelSelector.lastChapterPassed = settings.lastChapterPassed;
    // Back to the chapter shown last, if it is still open to play.
    if (settings.chapter >= 1 && settings.chapter <= levelSelector.passedLevel &&
        settings.chapter <= levelSelector.totalLevel)
        levelSelector.currentLevel = settings.chapter;
}

void tGame::useLanguage(tLanguage language) {
    assets.useLanguage(language);
    title.relabel();
    levelSelector.relabel();
    brief.relabel();
    planning.relabel();
}

void tGame::chooseLanguage(tLanguage language) {
    useLanguage(language);
    if (settings.language == language) return;
    settings.language = language;
    saveSettings();
}

void tGame::startLevel(const tLevelRef& newLevel) {
    music.play(tMusicDeck::chapterMusic(levelSelector.currentLevel));
    level = newLevel;
    return reset();
}

void tGame::openChosenChapter() {
    const int chapter = levelSelector.currentLevel;
    const std::string path = "level/level" + std::to_string(chapter) + ".lua";
    const tLevelLoad load = loadLevelInChild(path);
    writeLoadReport(stdout, load);
    // A chapter whose script failed is never played: with nothing loaded, every target would hold.
    if (load.failed()) {
        levelSelector.refuse(kNoticeChapterBroken);
        hint.setText(assets.words().tr(kNoticeChapterBroken));
        return;
    }
    // In the player's language, line by line where the chapter's catalogue has the line.
    if (assets.language != tLanguage::zh) {
        std::string error;
        translateChapter(*load.level, loadCatalogue(assets.language, "level" + std::to_string(chapter), &error));
        if (!error.empty()) std::printf("WARNING %s\n", error.c_str());
    }
    // A mended chapter starts all the same; the player is told once its brief panel opens.
    if (assets.font) warmChapterText(*load.level, *assets.font, assets.words());
    levelLoadIssues = !load.clean();
    rememberChapter();
    startLevel(load.level);
    level->id = chapter;
}

void tGame::rememberChapter() {
    if (settings.chapter == levelSelector.currentLevel) return;
    settings.chapter = levelSelector.currentLevel;
    saveSettings();
}

void tGame::exitLevel() {
    rememberChapter();
    changeState(SELECTLEVEL);
    music.play(kTitleMusic);
}

void tGame::reset() {
    input.flushMouse();
    input.flushKeys();
    planning.enterChapter(level.get());
    // The last chapter has a single speaker, drawn centred.
    conversation.enterChapter(levelSelector.currentLevel == layout::kChapterCount,
                              level ? level->wordsKeptWhole() : std::vector<tText>{});
    planNotice.clear();

    changeState(INTRO);
    startPlan();
    feedDialog();
    hint.setText(u"");
}

bool tGame::feedDialog() {
    return conversation.feed(level ? (state == INTRO ? level->intro : level->outro) : nullptr);
}

void tGame::resumeNormal() {
    input.flushKeys();
    input.flushMouse();
    changeState(NORMAL);
}

void tGame::showBrief(bool full) {
    brief.setVisible(1, full);
    input.flushKeys();
    input.flushMouse();
    changeState(BRIEFPANEL);
}

void tGame::checkButtons() {
    const tButtonRef button = planning.selectedButton;
    if (!button || !button->visible || !button->active) {
        input.flushMouse();
        return;
    }
    if (button == planning.buttonSubmit) {
        // Only a history that meets every target now passes, whatever the button showed.
        if (!sim.targetsMet()) {
            music.effect(tSound::REVIEW_FAILED);
            planning.showPlanButtons(sim, level != nullptr);
            input.flushMouse();
            return;
        }
        planning.buttonSubmit->setVisible(0);
        music.effect(tSound::BUTTON);
        setTime(1.0f);
        changeState(REVIEW);
        planning.delayTime = kReviewHold;
        // Progress is kept at the moment of submission, whatever happens afterwards.
        levelSelector.advance();
        if (writesFiles) levelSelector.saveProgress();
        if (keepsPlans) {
            plans.saveWon(sim, par());
            levelSelector.kept[static_cast<std::size_t>(plans.chapter)] = tPlanStore::kept(plans.chapter);
        }
        if (levelSelector.lastChapterPassed && !settings.lastChapterPassed) {
            settings.lastChapterPassed = true;
            saveSettings();
        }
    } else if (button == planning.buttonArrowBoth) {
        planning.currentArrowType = tRouteType::BOTH;
        music.effect(tSound::PEOPLE);
    } else if (button == planning.buttonArrowOur) {
        planning.currentArrowType = tRouteType::OUR;
        music.effect(tSound::PEOPLE);
    } else if (button == planning.buttonArrowOther) {
        planning.currentArrowType = tRouteType::OTHER;
        music.effect(tSound::PEOPLE);
    } else if (button == planning.buttonSys) {
        music.effect(tSound::BUTTON);
        showBrief(1);
    } else if (button == planning.buttonUndo) {
        undoEvent();
    } else if (button == planning.buttonRedo) {
        redoEvent();
    }
    input.flushMouse();  // one press acts once
}

void tGame::checkMouse(int x, int y) {
    planning.trackPointer(x, y, level.get(), sim.openRoutes(), state == NORMAL);
}

void tGame::changeState(int newState) {
    state = newState;
    const tStateInfo* info = stateInfo(newState);
    if (info && info->hintOnEntry) hint.setText(info->hint ? assets.words().tr(info->hint) : tText());
}

void tGame::update(const tFrameInput& frame) {
    input.feed(frame);
    // The music's keys work on every screen.
    if (input.keyHit(KEY_M)) toggleMute();
    const int louder = input.keyHit(KEY_EQUALS) + input.keyHit(KEY_PAD_PLUS);
    const int softer = input.keyHit(KEY_MINUS) + input.keyHit(KEY_PAD_MINUS);
    if (louder != softer) changeVolume(louder - softer);
    volumeIndicator.update();
    const tStateInfo* info = stateInfo(state);
    if (!info || !info->update) return;
    if (!info->hintOnEntry) hint.setText(info->hint ? assets.words().tr(info->hint) : tText());
    info->update(*this);
}
