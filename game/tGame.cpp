// The game's state machine: chapter lifecycle, conversations, and every input test by state.
#include "game/tGame.h"

#include <cstdio>
#include "game/GameStates.h"
#include "model/ChapterProcess.h"
#include "model/tLevelLoader.h"

namespace {

constexpr int kReviewHold = 40;  // frames shown at the present before the closing conversation

// Glyphs are made on first use; making a chapter's while it loads keeps that work off the frames
// that first show its conversations, names and targets.
void warmChapterText(const tLevel& level, const tFont& font) {
    tText text = u"0123456789,";  // the amounts in the population panel
    for (const tDialogRef& dialog : {level.intro, level.outro})
        if (dialog)
            for (const auto& word : dialog->words)
                if (word) text += word->word;
    for (const auto& city : level.cities)
        if (city) text += city->name;
    for (const auto& cond : level.winConds)
        if (cond) text += cond->ToString();
    font.warm(text);
}

}  // namespace

void tGame::init() {
    changeState(TITLEMENU);
    dialogVesk.x = layout::kDialogX;
    dialogVesk.y = layout::kDialogTopFirst;
    dialogVesk.avatar = assets.images.vesk;
    dialogMoru.x = layout::kDialogX;
    dialogMoru.y = layout::kDialogTopSecond;
    dialogMoru.avatar = assets.images.moru;
    dialogMoru.avatarAlign = 1;

    struct Placement {
        tButtonRef button;
        tImageRef image;
        int x, y, visible;
    };
    // Each is put at the front, so the list ends up in the reverse of this order.
    const Placement placements[] = {
        {buttonSubmit, assets.images.submit, 190, 340, 0}, {buttonSys, assets.images.sys, 25, 300, 1},
        {buttonUndo, assets.images.undo, 537, 340, 1},     {buttonRedo, assets.images.redo, 468, 340, 1},
        {buttonArrowBoth, assets.images.both, 62, 300, 1},
        {buttonArrowOur, assets.images.our, 99, 300, 1},   {buttonArrowOther, assets.images.other, 136, 300, 1},
    };
    buttons.clear();
    for (const auto& p : placements) {
        p.button->setImage(p.image);
        p.button->x = p.x;
        p.button->y = p.y;
        p.button->setVisible(p.visible);
        buttons.insert(buttons.begin(), p.button);
    }

    levelSelector.loadProgress();
    loadSettings();
    levelSelector.buttonEpilogue->setVisible(settings.epilogueSeen);
    levelSelector.lastChapterPassed = settings.lastChapterPassed;
}

void tGame::startLevel(const tLevelRef& newLevel) {
    music.play("music/1.ogg");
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
        hint.setText(kNoticeChapterBroken);
        return;
    }
    // A mended chapter starts all the same; the player is told once its brief panel opens.
    if (assets.font) warmChapterText(*load.level, *assets.font);
    levelLoadIssues = !load.clean();
    startLevel(load.level);
    level->id = chapter;
}

void tGame::exitLevel() {
    changeState(SELECTLEVEL);
    music.play("music/0.ogg");
}

void tGame::reset() {
    input.flushMouse();
    input.flushKeys();
    // A selection kept from before must never name a city or route of another chapter or plan.
    lastMouseValid = false;
    pinnedCity = nullptr;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    startCity = nullptr;
    rereadBack = 0;
    planNotice.clear();
    editNoteFrames = 0;

    changeState(INTRO);
    startPlan();
    feedDialog();
    hint.setText(u"");

    const bool both = level && level->arrowBOTH, other = level && level->arrowOTHER, our = level && level->arrowOUR;
    buttonArrowBoth->setActive(both ? 1 : 0);
    buttonArrowOther->setActive(other ? 1 : 0);
    buttonArrowOur->setActive(our ? 1 : 0);
    currentArrowType = both ? tRouteType::BOTH : other ? tRouteType::OTHER : tRouteType::OUR;

    dialogVesk.setVisible(1);
    dialogMoru.setVisible(1);
    dialogMoru.aloneCentred = 0;
    if (levelSelector.currentLevel == 20) {
        // The last chapter has a single speaker, drawn centred.
        dialogVesk.setVisible(0);
        dialogMoru.aloneCentred = 1;
    }
}

bool tGame::feedDialog() {
    tDialogWordRef word;
    if (level) {
        const tDialogRef& dialog = state == INTRO ? level->intro : level->outro;
        if (dialog) word = dialog->nextWord();
    }
    if (!word) {
        dialogVesk.setText(u"");
        dialogMoru.setText(u"");
        return false;
    }
    tDialogBox& speaker = word->person == 1 ? dialogVesk : dialogMoru;
    tDialogBox& listener = word->person == 1 ? dialogMoru : dialogVesk;
    speaker.setText(word->word);
    listener.setText(u"");
    return true;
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
    const tButtonRef button = selectedButton;
    if (!button || !button->visible || !button->active) {
        input.flushMouse();
        return;
    }
    if (button == buttonSubmit) {
        // Only a history that meets every target now passes, whatever the button showed.
        if (!sim.targetsMet()) {
            showPlanButtons();
            input.flushMouse();
            return;
        }
        buttonSubmit->setVisible(0);
        setTime(1.0f);
        changeState(REVIEW);
        delayTime = kReviewHold;
        // Progress is kept at the moment of submission, whatever happens afterwards.
        levelSelector.advance();
        if (writesFiles) levelSelector.saveProgress();
        if (keepsPlans) plans.saveWon(sim);
        if (levelSelector.lastChapterPassed && !settings.lastChapterPassed) {
            settings.lastChapterPassed = true;
            saveSettings();
        }
    } else if (button == buttonArrowBoth) {
        currentArrowType = tRouteType::BOTH;
    } else if (button == buttonArrowOur) {
        currentArrowType = tRouteType::OUR;
    } else if (button == buttonArrowOther) {
        currentArrowType = tRouteType::OTHER;
    } else if (button == buttonSys) {
        showBrief(1);
    } else if (button == buttonUndo) {
        undoEvent();
    } else if (button == buttonRedo) {
        redoEvent();
    }
    input.flushMouse();  // one press acts once
}

void tGame::checkMouse(int x, int y) {
    // A still pointer keeps its selections and costs nothing.
    if (lastMouseValid && x == lastMouseX && y == lastMouseY) return;
    lastMouseValid = true;
    lastMouseX = x;
    lastMouseY = y;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    map.clearHover();

    for (const auto& button : buttons) {
        button->mouseover = button->isIn(x, y);
        if (button->mouseover) selectedButton = button;
    }
    if (level) {
        for (const auto& city : level->cities)
            if (city && city->isIn(x, y)) selectedCity = city;
        map.hoveredCity = selectedCity.get();
    }
    if (state == NORMAL) {
        // The first route under the pointer wins, and a city under it hides every route.
        for (const auto& arrow : currentArrows) {
            if (!selectedCity && map.routeAt(*arrow, x, y)) {
                selectedArrow = arrow;
                break;
            }
        }
        map.hoveredRoute = selectedArrow.get();
    }
}


void tGame::changeState(int newState) {
    state = newState;
    const tStateInfo* info = stateInfo(newState);
    if (info && info->hintOnEntry) hint.setText(info->hint);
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
    if (!info->hintOnEntry) hint.setText(info->hint);
    info->update(*this);
}
