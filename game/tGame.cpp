// The game's state machine: chapter lifecycle, conversations, and every input test by state.
#include "game/tGame.h"

#include "app/Shared.h"

namespace {

// Hint line texts, one per situation that shows one.
constexpr const char16_t* kHintConversation = u"点击鼠标继续; esc键跳过";
constexpr const char16_t* kHintDragging = u"拖动到另一个城市创建路线; 右键取消";
constexpr const char16_t* kHintDragArrow = u"在路线内松开鼠标设置起始时间；在路线外松开删除该路线；右键取消";
constexpr const char16_t* kHintTimebar = u"选择时间点";
constexpr const char16_t* kHintReview = u"稍候，正在审核论文…………";
constexpr const char16_t* kHintLoadIssues = u"本章数据有误，已尽量修复；详情见标准输出";

constexpr float kReviewStep = 0.002f;  // about 500 frames from the far past to the present
constexpr int kReviewHold = 40;        // frames shown at the present before the closing conversation

int pointerX() { return static_cast<int>(shared.pointerX); }
int pointerY() { return static_cast<int>(shared.pointerY); }

}  // namespace

int tGame::init() {
    state = TITLEMENU;
    dialogVesk.x = 170;
    dialogVesk.y = 50;
    dialogVesk.avatar = shared.images.vesk;
    dialogMoru.x = 170;
    dialogMoru.y = 160;
    dialogMoru.avatar = shared.images.moru;
    dialogMoru.avatarAlign = 1;

    struct Placement {
        tButtonRef button;
        tImageRef image;
        int x, y, visible;
    };
    // Each is put at the front, so the list ends up in the reverse of this order.
    const Placement placements[] = {
        {buttonSubmit, shared.images.submit, 190, 340, 0}, {buttonSys, shared.images.sys, 25, 300, 1},
        {buttonUndo, shared.images.undo, 537, 340, 1},     {buttonArrowBoth, shared.images.both, 62, 300, 1},
        {buttonArrowOur, shared.images.our, 99, 300, 1},   {buttonArrowOther, shared.images.other, 136, 300, 1},
    };
    buttons.clear();
    for (const auto& p : placements) {
        p.button->setImage(p.image);
        p.button->x = p.x;
        p.button->y = p.y;
        p.button->setVisible(p.visible);
        buttons.insert(buttons.begin(), p.button);
    }

    brief.game = this;
    levelSelector.game = this;
    title.game = this;
    cityInfo.game = this;
    timebar.game = this;
    levelSelector.loadProgress();
    return 0;
}

int tGame::startLevel(const tLevelRef& newLevel) {
    playMusic("music/1.ogg");
    level = newLevel;
    return reset();
}

int tGame::exitLevel() {
    state = SELECTLEVEL;
    playMusic("music/0.ogg");
    return 0;
}

int tGame::reset() {
    input().flushMouse();
    input().flushKeys();
    // A selection kept from before must never name a city or route of another chapter or plan.
    lastMouseValid = false;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    startCity = nullptr;

    state = INTRO;
    startPlan();
    feedDialog();
    hint.setText(u"");

    const bool both = level && level->arrowBOTH, other = level && level->arrowOTHER, our = level && level->arrowOUR;
    buttonArrowBoth->setActive(both ? 1 : 0);
    buttonArrowOther->setActive(other ? 1 : 0);
    buttonArrowOur->setActive(our ? 1 : 0);
    currentArrowType = both ? 3 : other ? 2 : 1;

    dialogVesk.setVisible(1);
    dialogMoru.setVisible(1);
    dialogMoru.lastLevel = 0;
    if (levelSelector.currentLevel == 20) {
        // The last chapter has a single speaker, drawn centred.
        dialogVesk.setVisible(0);
        dialogMoru.lastLevel = 1;
    }
    return 0;
}

int tGame::feedDialog() {
    tDialogWordRef word;
    if (level) {
        const tDialogRef& dialog = state == INTRO ? level->intro : level->outro;
        if (dialog) word = dialog->nextWord();
    }
    if (!word) {
        dialogVesk.setText(u"");
        dialogMoru.setText(u"");
        return 0;
    }
    tDialogBox& speaker = word->person == 1 ? dialogVesk : dialogMoru;
    tDialogBox& listener = word->person == 1 ? dialogMoru : dialogVesk;
    speaker.setText(word->word);
    listener.setText(u"");
    return 1;
}

int tGame::resumeNormal() {
    input().flushKeys();
    input().flushMouse();
    state = NORMAL;
    return 0;
}

int tGame::showBrief(int full) {
    brief.setVisible(1, full);
    input().flushKeys();
    input().flushMouse();
    state = BRIEFPANEL;
    return 0;
}

int tGame::checkButtons() {
    const tButtonRef button = selectedButton;
    if (button == buttonSubmit) {
        buttonSubmit->setVisible(0);
        setTime(1.0f);
        state = REVIEW;
        delayTime = kReviewHold;
        // Progress is kept at the moment of submission, whatever happens afterwards.
        levelSelector.advance();
        levelSelector.saveProgress();
    } else if (button == buttonArrowBoth) {
        currentArrowType = 3;
    } else if (button == buttonArrowOur) {
        currentArrowType = 1;
    } else if (button == buttonArrowOther) {
        currentArrowType = 2;
    } else if (button == buttonSys) {
        showBrief(1);
    } else if (button == buttonUndo) {
        undoEvent();
    }
    input().flushMouse();  // one press acts once
    return 0;
}

int tGame::checkMouse(int x, int y) {
    // A still pointer keeps its selections and costs nothing.
    if (lastMouseValid && x == lastMouseX && y == lastMouseY) return 0;
    lastMouseValid = true;
    lastMouseX = x;
    lastMouseY = y;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;

    for (const auto& button : buttons) {
        button->mouseover = button->isIn(x, y);
        if (button->mouseover) selectedButton = button;
    }
    if (level) {
        for (const auto& city : level->cities) {
            if (!city) continue;
            city->mouseover = city->isIn(x, y);
            if (city->mouseover) selectedCity = city;
        }
    }
    if (state == NORMAL) {
        // The first route under the pointer wins, and a city under it hides every route.
        for (const auto& arrow : currentArrows) {
            if (!selectedCity && !selectedArrow && arrow->isIn(x, y)) {
                arrow->mouseover = 1;
                selectedArrow = arrow;
            } else {
                arrow->mouseover = 0;
            }
        }
    }
    return 0;
}

namespace {

// Conversations: Escape skips, a press on an idle box moves on, clicks while typing are dropped.
void updateConversation(tGame& game) {
    const bool intro = game.state == tGame::INTRO;
    auto leave = [&] { intro ? game.showBrief(0) : game.exitLevel(); };
    if (input().keyHit(KEY_ESCAPE)) {
        game.dialogVesk.setText(u"");
        game.dialogMoru.setText(u"");
        leave();
        return;
    }
    game.hint.setText(kHintConversation);
    if (game.dialogVesk.isIdle() && game.dialogMoru.isIdle()) {
        const bool pressed = input().hit(MOUSE_LEFT) || input().hit(MOUSE_RIGHT) || input().keyHit(KEY_SPACE) ||
                             input().keyHit(KEY_ENTER);
        if (pressed && game.feedDialog() == 0) leave();
        return;
    }
    game.dialogVesk.update();
    game.dialogMoru.update();
    input().flushMouse();
    input().flushKeys();
}

void updateBriefPanel(tGame& game) {
    game.hint.setText(u"");
    game.brief.update();
    if (game.state != tGame::BRIEFPANEL) game.levelLoadIssues = false;
    else if (game.levelLoadIssues) game.hint.setText(kHintLoadIssues);
}

void updateNormal(tGame& game) {
    game.hint.setText(u"");
    if (input().keyHit(KEY_ESCAPE)) {
        input().flushKeys();
        game.showBrief(1);
        return;
    }
    const int px = pointerX(), py = pointerY();
    game.checkMouse(px, py);
    if (input().held(MOUSE_LEFT)) {
        game.startCity = game.selectedCity;
        if (game.startCity) {
            game.state = tGame::DRAGGING;
            game.hint.setText(kHintDragging);
        } else if (game.selectedArrow) {
            game.state = tGame::DRAGARROW;
            game.hint.setText(kHintDragArrow);
        } else if (game.timebar.isIn(px, py)) {
            game.state = tGame::DRAGTIMEBAR;
            game.hint.setText(kHintTimebar);
        } else if (game.selectedButton) {
            game.checkButtons();
        } else {
            // A press on empty space is used up: moving onto a city while holding does not drag.
            input().flushMouse();
        }
    } else if (input().hit(MOUSE_RIGHT) && game.selectedArrow) {
        game.openArrow(game.selectedArrow);
        game.updateSlices();
        game.updateView();
    }
}

void updateDragging(tGame& game) {
    if (input().held(MOUSE_RIGHT) || input().keyHit(KEY_ESCAPE)) {
        game.resumeNormal();
        return;
    }
    game.checkMouse(pointerX(), pointerY());
    if (input().held(MOUSE_LEFT)) return;
    if (game.startCity && game.selectedCity && game.startCity != game.selectedCity) {
        game.createArrow(game.startCity, game.selectedCity, game.currentArrowType);
        game.updateSlices();
        game.updateView();
    }
    game.resumeNormal();
}

void updateDragArrow(tGame& game) {
    if (input().held(MOUSE_RIGHT) || input().keyHit(KEY_ESCAPE)) {
        game.resumeNormal();
        return;
    }
    if (input().held(MOUSE_LEFT)) return;
    if (const tArrowRef arrow = game.selectedArrow) {
        // Let go on the route: it closes there; let go off it: it is removed.
        if (arrow->isIn(pointerX(), pointerY())) game.closeArrow(arrow);
        else game.removeArrow(arrow);
    }
    game.selectedArrow = nullptr;
    game.updateSlices();
    game.updateView();
    game.resumeNormal();
}

void updateDragTimebar(tGame& game) {
    game.setTime(game.timebar.getOffset(pointerX()));
    if (!input().held(MOUSE_LEFT)) game.resumeNormal();
}

void updateReview(tGame& game) {
    game.hint.setText(kHintReview);
    if (game.CurrentTime == 0.0f) {
        if (game.delayTime <= 0) {
            input().flushKeys();
            input().flushMouse();
            game.state = tGame::OUTRO;
            game.feedDialog();
        }
        --game.delayTime;
        return;
    }
    if (input().keyHit(KEY_ESCAPE)) game.setTime(0.0f);
    else game.setTime(game.CurrentTime - kReviewStep);
}

}  // namespace

int tGame::update() {
    switch (state) {
    case TITLEMENU:
        hint.setText(u"");
        title.update();
        break;
    case SELECTLEVEL:
        hint.setText(u"");
        levelSelector.update();
        break;
    case INTRO:
    case OUTRO:
        updateConversation(*this);
        break;
    case BRIEFPANEL:
        updateBriefPanel(*this);
        break;
    case NORMAL:
        updateNormal(*this);
        break;
    case DRAGGING:
        updateDragging(*this);
        break;
    case DRAGARROW:
        updateDragArrow(*this);
        break;
    case DRAGTIMEBAR:
        updateDragTimebar(*this);
        break;
    case REVIEW:
        updateReview(*this);
        break;
    default:
        break;
    }
    return 0;
}
