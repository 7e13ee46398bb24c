// The coordinator: the screens made from the state table, one frame's requests carried out in
// order, every change of state through enterState, and the chapter's lifecycle.
#include "game/tGame.h"

#include <algorithm>
#include <cstdio>
#include "game/Conversation.h"
#include "game/PlanningScreen.h"
#include "game/tBrief.h"
#include "game/tEpilogue.h"
#include "game/DraftFile.h"
#include "game/PlayerChapters.h"
#include "game/tLevelSelector.h"
#include "game/tTitle.h"
#include "game/TextControl.h"
#include "model/BuiltInCatalogues.h"
#include "model/ChapterList.h"
#include "model/ChapterProcess.h"
#include "model/ChapterText.h"
#include "model/tLevelLoader.h"
#include "ui/Layout.h"
#include "model/Printable.h"
#include "sim/Plan.h"

namespace {

constexpr int kLastingFrames = 600;  // ten seconds, as a copied code's notice lasts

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

std::vector<std::unique_ptr<tScreen>> makeScreens(tAssets& assets) {
    std::vector<std::unique_ptr<tScreen>> screens;
    for (const tStateInfo& info : gameStates()) screens.push_back(info.make ? info.make(assets) : nullptr);
    return screens;
}

template <class Screen>
Screen& screenOf(const std::vector<std::unique_ptr<tScreen>>& screens, int state) {
    const auto table = gameStates();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].state == state) return dynamic_cast<Screen&>(*screens[i]);
    throw std::logic_error("no screen for a state");
}

}  // namespace

tGame::tGame(tAssets& gameAssets, tMusicDeck& musicDeck, tPlayerFolders playerFolders)
    : assets(gameAssets),
      music(musicDeck),
      folders(std::move(playerFolders)),
      sim(sim_),
      screens_(makeScreens(gameAssets)),
      planning(screenOf<tPlanningScreen>(screens_, NORMAL)),
      conversation(screenOf<tConversation>(screens_, INTRO)),
      brief(screenOf<tBrief>(screens_, BRIEFPANEL)),
      levelSelector(screenOf<tLevelSelector>(screens_, SELECTLEVEL)),
      title(screenOf<tTitle>(screens_, TITLEMENU)),
      epilogue(screenOf<tEpilogue>(screens_, EPILOGUE)),
      options(screenOf<tOptionsScreen>(screens_, OPTIONS)),
      editor(screenOf<tEditorScreen>(screens_, EDITOR)),
      plans(folders) {}

// The plan store's queue writes what is still waiting before it goes.
tGame::~tGame() = default;

tScreen* tGame::screenFor(int someState) const {
    const tStateInfo* info = stateInfo(someState);
    if (!info) return nullptr;
    const auto table = gameStates();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].state == info->screenOf) return screens_[i].get();
    return nullptr;
}

void tGame::init() {
    enterState(TITLEMENU);
    // As many chapters as the chapter folder holds, up to what the selection's bar has room for.
    if (const std::vector<std::string> files = chapterFiles(chapterFolder); !files.empty())
        levelSelector.totalLevel = std::min(static_cast<int>(files.size()), layout::kChapterCount);
    levelSelector.loadProgress(folders);
    loadSettings();
    // What saves cut short left behind; never by a copy that only reads.
    if (writesFiles) removeLeftoverTemporaries(folders);
    levelSelector.buttonEpilogue->setVisible(settings.epilogueSeen);
    levelSelector.lastChapterPassed = settings.lastChapterPassed;
    // Back to the chapter shown last, if it is still open to play.
    if (settings.chapter >= 1 && settings.chapter <= levelSelector.passedLevel &&
        settings.chapter <= levelSelector.totalLevel)
        levelSelector.currentLevel = settings.chapter;
}

void tGame::useLanguage(tLanguage language) {
    assets.useLanguage(language);
    for (const auto& screen : screens_)
        if (screen) screen->relabel();
}

void tGame::chooseLanguage(tLanguage language) {
    useLanguage(language);
    if (settings.language == language) return;
    settings.language = language;
    saveSettings();
}

void tGame::startLevel(const tLevelRef& newLevel) {
    music.play(tMusicDeck::chapterMusic(playerChapter.empty() ? levelSelector.currentLevel : 1));
    level = newLevel;
    return reset();
}

void tGame::openChosenChapter() {
    if (const int chosen = levelSelector.playerChosen; chosen >= 0) {
        if (static_cast<std::size_t>(chosen) < levelSelector.playerChapters.size())
            openPlayerChapter(levelSelector.playerChapters[static_cast<std::size_t>(chosen)].path);
        return;
    }
    const int chapter = levelSelector.currentLevel;
    const std::string path = chapterFolder + "/level" + std::to_string(chapter) + ".lua";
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
        if (!error.empty()) std::printf("WARNING %s\n", printable(error).c_str());
    }
    // A mended chapter starts all the same; the player is told once its brief panel opens.
    if (assets.font) warmChapterText(*load.level, *assets.font, assets.words());
    levelLoadIssues = !load.clean();
    rememberChapter();
    playerChapter.clear();
    startLevel(load.level);
    level->id = chapter;
}

bool tGame::openPlayerChapter(const std::string& path) { return playChapterRead(path, loadPlayerChapter(path)); }

namespace {

// Long enough to read that the chapter file was read again, or why not.
constexpr int kChapterNoticeFrames = 300;

// A chapter file named on the command line: data, else a chapter script run as the game's are.
tPlayerChapterLoad readChapterFile(const std::string& path) {
    tPlayerChapterLoad read = loadPlayerChapter(path);
    const bool script = path.size() > 4 && path.compare(path.size() - 4, 4, ".lua") == 0;
    if (read.load.failed() && script) {
        read.load = loadLevelInChild(path);
        read.parProblem = read.load.failed() ? std::string() : playerParProblem(read.load.level);
    }
    return read;
}

}  // namespace

bool tGame::openChapterFile(const std::string& path) {
    chapterFile = path;
    return playChapterRead(path, readChapterFile(path));
}

void tGame::reloadChapterFile() {
    if (chapterFile.empty()) return;
    const tPlayerChapterLoad read = readChapterFile(chapterFile);
    shareNoticeFrames = kChapterNoticeFrames;
    if (read.load.failed()) {
        writeLoadReport(stdout, read.load);
        shareNotice = assets.words().tr(kNoticeChapterBroken);
        return;
    }
    std::printf("veldrane: %s changed on disk and was read again\n", printable(chapterFile).c_str());
    std::fflush(stdout);
    const bool planning = state == NORMAL || state == DRAGGING || state == DRAGARROW || state == DRAGTIMEBAR ||
                          state == BRIEFPANEL;
    const Plan kept = planOfHistory(sim);
    playChapterRead(chapterFile, read);
    if (planning) {
        std::string error;
        if (!applyPlan(bench, kept, error)) {
            std::printf("veldrane: the plan no longer plays on the changed chapter (%s); it starts empty\n",
                        printable(error).c_str());
            bench.start(level);
        }
        if (keepsPlans && writesFiles) plans.save(sim);
        refreshMap();
        enterState(NORMAL);
    }
    // TRANSLATORS: over the hint line when the chapter file given at the start changed on disk.
    shareNotice = assets.words().tr("章节文件改过了，已重新载入");
}

bool tGame::playChapterRead(const std::string& path, const tPlayerChapterLoad& read) {
    writeLoadReport(stdout, read.load);
    if (read.load.failed()) {
        levelSelector.refuse(kNoticeChapterBroken);
        hint.setText(assets.words().tr(kNoticeChapterBroken));
        return false;
    }
    if (!read.parProblem.empty()) {
        std::printf("veldrane: %s: the par it records no longer holds: %s\n", printable(path).c_str(),
                    printable(read.parProblem).c_str());
        std::fflush(stdout);
    }
    if (assets.language == tLanguage::en) useEnglishCityNames(*read.load.level);
    if (assets.font) warmChapterText(*read.load.level, *assets.font, assets.words());
    levelLoadIssues = !read.load.clean();
    playerChapter = path;
    startLevel(read.load.level);
    level->id = 0;
    // Said on the brief panel's hint line, then the planning screen's, as a set-aside plan is.
    if (!read.parProblem.empty()) planNotice = assets.words().tr(kNoticeParNoLongerHolds);
    return true;
}

void tGame::rememberChapter() {
    if (settings.chapter == levelSelector.currentLevel) return;
    settings.chapter = levelSelector.currentLevel;
    saveSettings();
}

void tGame::testPlay() {
    testPlaying = true;
    // Neither a player chapter nor the selection's: what a chapter played before left is not this one's.
    playerChapter.clear();
    music.play(tMusicDeck::chapterMusic(1));
    level = editor.level();
    level->id = 0;
    reset();
}

void tGame::endTestPlay() {
    // The plan as it stands goes back with the author, for the next test play.
    editor.testPlan = planOfHistory(sim);
    testPlaying = false;
    enterState(EDITOR);
    music.play(kTitleMusic);
}

void tGame::readDraftFile() {
    draftRead = true;
    if (!keepsPlans || !writesFiles) return;
    const std::optional<tUserFile> file = readUserFile(folders, kDraftFileName);
    if (!file) return;
    std::string error = file->damage;
    if (error.empty()) {
        if (std::optional<tDraftHistory> history = readDraft(file->text, error)) {
            editor.history = std::move(*history);
            draftKeptRevision = editor.history.revision();
            draftSaves = savedMark(file->text);
            return;
        }
    }
    // A draft that cannot be read is kept aside for a look, and the editor starts afresh.
    const std::string aside = setAsideUserFile(file->path);
    std::printf("veldrane: the editor's draft %s cannot be read (%s); set aside as %s\n", printable(file->path).c_str(),
                printable(error).c_str(), aside.empty() ? "(could not be moved)" : printable(aside).c_str());
    std::fflush(stdout);
}

void tGame::keepDraft() {
    if (!draftRead || !keepsPlans || !writesFiles || plans.readOnly || editor.history.revision() == draftKeptRevision) return;
    draftKeptRevision = editor.history.revision();
    const tUserWrite write = writeUserFile(folders, kDraftFileName, withSavedMark(++draftSaves, draftText(editor.history)));
    if (!write) std::printf("veldrane: the editor's draft was not kept: %s\n", printable(write.reason()).c_str());
}

void tGame::sayLasting(const tText& said) {
    shareNotice = said;
    shareNoticeFrames = kLastingFrames;
}

void tGame::publish() {
    if (publication || !editor.canPublish() || !assets.font) return;
    // The chapter in its own language, Chinese, as its file keeps it.
    const tLevelRef chapter = editor.history.draft().toLevel(tLanguage::zh);
    // Bounds a player waits through on a frame's spare time: a small chapter's par is proved well
    // within them, a large one's is found "at least".
    PublishOptions options;
    options.searchBudget = 5.0;
    options.proofBudget = 20.0;
    publishCancelled = false;
    publication.emplace(publishJob(chapter, *editor.winningPlan, *assets.font, options));
    // Its first slice comes with the next frame, so a cancel asked on it is always in time.
    publicationStarting = true;
}

void tGame::stepPublication() {
    if (!publication || std::exchange(publicationStarting, false)) return;
    // A slice of the frame for the job; the rest keeps the screen drawn and answering.
    const tLabStop stop = publishCancelled ? tLabStop::cancelled : tLabStop::none;
    const auto until = tLabControl::Clock::now() + std::chrono::milliseconds(8);
    bool done = publication->advance(stop);
    while (!done && !publishCancelled && tLabControl::Clock::now() < until) done = publication->advance(stop);
    if (!done) return;
    const Publication result = publication->take();
    publication.reset();
    const tCatalogue& words = assets.words();
    if (result.stoppedBy != tLabStop::none) {
        // TRANSLATORS: the editor's hint line when publishing was cancelled or ran past its bounds.
        sayLasting(publishCancelled ? words.tr("已取消发布") : words.tr("发布超出了时限，未发布"));
        return;
    }
    if (!result.published) {
        // TRANSLATORS: the editor's hint line when publishing refused the chapter; then the lab's reason.
        sayLasting(words.tr("未能发布：") + fromUtf8(result.refusals.empty() ? std::string() : result.refusals.front()));
        return;
    }
    published = result.file;
    // Among the player's chapters, where the selection's second row lists it; a replay keeps nothing.
    if (writesFiles) {
        const tUserWrite write = savePlayerChapter(folders, *result.chapter, result.file);
        std::printf("%s %s\n", write ? "published" : "NOT SAVED", printable(write.path).c_str());
        std::fflush(stdout);
        if (!write) {
            // TRANSLATORS: the editor's hint line when a published chapter could not be kept; then why.
            sayLasting(assets.words().tr("已发布，但未能保存：") + troubleWords(assets.words(), troubleOf(write)));
            return;
        }
    }
    const tChapterPar& par = result.chapter->par;
    // TRANSLATORS: the editor's hint line after publishing: the par proved, or found with a lower bound proved.
    sayLasting(par.proved() ? fill(words.tr("已发布：标准 %s 条路线，已证明"), {numberText(par.routes)})
                              : fill(words.tr("已发布：标准 %1$s 条路线，至少 %2$s 条"),
                                     {numberText(par.routes), numberText(par.atLeast)}));
}

void tGame::exitLevel() {
    if (testPlaying) return endTestPlay();
    rememberChapter();
    // What the selection shows of the chapter left (its hint steps, its won plan) as its files now say.
    const int left = plans.chapter;
    // The time spent since the last edit is kept too.
    if (keepsPlans && writesFiles && level) plans.save(sim);
    plans.flush();
    if (left >= 1 && static_cast<std::size_t>(left) < levelSelector.kept.size()) {
        const tPlanStore::tKept& k = levelSelector.kept[static_cast<std::size_t>(left)] = tPlanStore::kept(folders, left);
        levelSelector.solutions[static_cast<std::size_t>(left)] = readSolutions(folders, left, k.wonRoutes, k.par);
    }
    enterState(SELECTLEVEL);
    music.play(kTitleMusic);
}

void tGame::reset() {
    planning.enterChapter(level.get());
    // The last chapter has a single speaker, drawn centred.
    conversation.enterChapter(!testPlaying && playerChapter.empty() && levelSelector.currentLevel == levelSelector.totalLevel,
                              level ? level->wordsKeptWhole() : std::vector<tText>{});
    planNotice.clear();
    enterState(INTRO);
    startPlan();
    conversation.feed(level ? level->intro : nullptr);
    hint.setText(u"");
}

void tGame::showBrief(bool full) {
    brief.setVisible(true, full);
    enterState(BRIEFPANEL);
}

void tGame::startEpilogue() {
    if (!settings.epilogueSeen) {
        settings.epilogueSeen = true;
        saveSettings();
    }
    levelSelector.buttonEpilogue->setVisible(true);
    music.play(kEndingMusic);
    epilogue.start(assets.font.get(), assets.words());
    enterState(EPILOGUE);
}

void tGame::enterState(int newState) {
    // Leaving the brief panel: a kept plan's notice stays on the planning screen's hint line, the
    // chapter's repairs are said no more.
    if (state == BRIEFPANEL && newState != BRIEFPANEL) levelLoadIssues = false;
    state = newState;
    const tStateInfo* info = stateInfo(newState);
    if (!info) return;
    if (info->discardsKeys) input.flushKeys();
    if (info->discardsMouse) input.flushMouse();
    if (info->hintOnEntry) hint.setText(stateHint(*info));
    if (newState == EDITOR && !draftRead) readDraftFile();
    if (tScreen* screen = screenFor(newState)) screen->enter(newState, *this);
}

void tGame::carryOut(const tRequests& requests) {
    using tKind = tRequest::tKind;
    for (const tRequest& r : requests.list()) {
        switch (r.kind) {
        case tKind::GO: enterState(r.state); break;
        case tKind::OPEN:
            returnState = state;
            enterState(r.state);
            break;
        case tKind::BACK: enterState(returnState); break;
        case tKind::EDIT: edit(r.action); break;
        case tKind::HINT_LINE: hint.setText(r.text); break;
        case tKind::ASK_HINT: askHint(); break;
        case tKind::SUBMIT: submit(); break;
        case tKind::REVIEW_DONE:
            music.effect(tSound::REVIEW_PASSED);
            enterState(OUTRO);
            conversation.feed(level ? level->outro : nullptr);
            break;
        case tKind::RETRY:
            clearPlan();
            reset();
            break;
        case tKind::PLAN_CHAPTER:
            restorePlan();
            showBrief(false);
            pastePendingCode();
            break;
        case tKind::BRIEF: showBrief(r.full); break;
        case tKind::START_CHAPTER: openChosenChapter(); break;
        case tKind::LEAVE_CHAPTER: exitLevel(); break;
        case tKind::EPILOGUE: startEpilogue(); break;
        case tKind::LANGUAGE: chooseLanguage(r.language); break;
        case tKind::VOLUME: changeVolume(r.steps); break;
        case tKind::MUTE: toggleMute(); break;
        case tKind::SETTINGS: changeSettings(r.settings); break;
        case tKind::COPY_CODE: copyCode(); break;
        case tKind::PICTURE: writePicture(); break;
        case tKind::SOLUTION: useSolution(r.steps, r.full); break;
        case tKind::PASTE_CODE: pasteCode(r.code); break;
        case tKind::TEST_PLAY: testPlay(); break;
        case tKind::PUBLISH: publish(); break;
        case tKind::CANCEL_PUBLISH: cancelPublish(); break;
        case tKind::QUIT: enterState(TERMINATE); break;
        }
    }
}

void tGame::followScreen(tScreenShape shape) {
    if (inputVersion < kFirstShapeInput) shape = tScreenShape::DESKTOP;
    if (shape == screen) return;
    screen = shape;
    const layout::tLayout& chosen = layout();
    for (const auto& each : screens_)
        if (each) each->useLayout(chosen);
    conversation.skip.box = chosen.conversationSkip;
}

tView tGame::view() const {
    if (screen == tScreenShape::UPRIGHT) return kUprightSpace;
    const layout::tLayout& l = layout();
    switch (state) {
    case TITLEMENU: case EPILOGUE: return l.title;
    case SELECTLEVEL: return l.selection;
    case OPTIONS: return l.options;
    default: return l.planning;
    }
}

void tGame::drawTurnRequest(tDrawLayer& g) const {
    const tPalette& colors = assets.colors();
    const tView space = kUprightSpace;
    g.setTransform(0.0f, 1.0f, 1.0f);
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.plate);
    g.setAlpha(1.0f);
    g.drawRect(0.0f, 0.0f, float(space.width), float(space.height));
    // A phone upright, an arrow, the same phone on its side.
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.text);
    g.setAlpha(0.8f);
    g.setLineWidth(2.0f);
    drawFrame(g, 70.0f, 170.0f, 50.0f, 90.0f);
    drawFrame(g, 175.0f, 190.0f, 90.0f, 50.0f);
    g.drawLine(132.0f, 215.0f, 162.0f, 215.0f, true);
    g.drawLine(154.0f, 207.0f, 162.0f, 215.0f, true);
    g.drawLine(154.0f, 223.0f, 162.0f, 215.0f, true);
    g.setLineWidth(1.0f);
    // TRANSLATORS: shown alone on a phone held upright; the game is played with it sideways.
    drawCentredIn(g, assets.words().tr("请把手机横过来玩"), {0, 300, space.width, 20});
    // A window as tall as it is narrow on a desktop is widened rather than turned.
    if (input.device() != tPolledInput::tDevice::TOUCH)
        // TRANSLATORS: under the request to turn the phone, for a desktop window as tall as it is narrow.
        drawCentredIn(g, assets.words().tr("（或把窗口拉宽）"), {0, 326, space.width, 20});
    g.setAlpha(1.0f);
}

tText tGame::stateHint(const tStateInfo& info) const {
    // The words for the device last used, where the state has its own.
    const char* said = info.hint;
    if (input.device() == tPolledInput::tDevice::TOUCH && info.hintTouch) said = info.hintTouch;
    if (input.device() == tPolledInput::tDevice::PAD && info.hintPad) said = info.hintPad;
    return said ? assets.words().tr(said) : tText();
}

void tGame::update(const tFrameInput& frame) {
    followScreen(frame.screen);
    input.feed(frame);
    if (screen == tScreenShape::UPRIGHT) {
        // Nothing is acted on while the screen cannot be read; the music plays on.
        music.frame();
        plans.pump();
        return;
    }
    // The music's keys work on every screen, but while a key is being chosen for an action.
    const tScreen* shown = screenFor(state);
    if (!(shown && shown->takesEveryKey())) {
        if (actionHit(input, settings.keys, tAction::MUTE)) toggleMute();
        const int louder = actionHit(input, settings.keys, tAction::LOUDER);
        const int softer = actionHit(input, settings.keys, tAction::SOFTER);
        if (louder != softer) changeVolume(louder - softer);
    }
    volumeIndicator.update();
    music.frame();
    plans.pump();
    const tStateInfo* info = stateInfo(state);
    tScreen* screen = screenFor(state);
    if (!info || !screen) return;
    if (!info->hintOnEntry) hint.setText(stateHint(*info));
    // A set-aside plan's notice lasts until the player acts on the planning screen.
    if (state == NORMAL && (input.held(MOUSE_LEFT) || input.anyPending())) planNotice.clear();
    // Time spent planning: frames on the map and its panel, whatever the player does there.
    if (level && (state == NORMAL || state == DRAGGING || state == DRAGARROW || state == DRAGTIMEBAR || state == BRIEFPANEL))
        ++plans.record.planningFrames;
    tRequests requests;
    screen->update(input, *this, requests);
    carryOut(requests);
    stepPublication();
    if (state == EDITOR) keepDraft();
    // The hint line keeps its place in the view of the state now shown.
    const tView shownView = view();
    hint.x = shownView.x + layout().hint.x, hint.y = shownView.y + layout().hint.y;
    hint.width = layout().hintWidth, hint.twoLinesY = hint.y - layout().hintTwoLinesRise;
    noteView();
    for (const tSaveQueue::tOutcome& outcome : plans.takeOutcomes()) noteSave(tSaved::PLAN, outcome.write);
    if (shareNoticeFrames > 0) {
        --shareNoticeFrames;
        hint.setText(shareNotice);
    }
    // A screen that says the progress could not be saved keeps saying it: the graver loss.
    if (saveNoticeFrames > 0) {
        --saveNoticeFrames;
        if (!levelSelector.progressUnsaved || hint.Text != levelSelector.progressUnsavedLine(assets.words()))
            hint.setText(saveNotice);
    }
}

void tGame::draw(tDrawLayer& g) const {
    if (screen == tScreenShape::UPRIGHT) {
        drawTurnRequest(g);
        return;
    }
    g.setBlend(tBlend::LIGHT);
    if (const tScreen* screen = screenFor(state)) screen->draw(g, *this);
    // Over every screen: the music keys work everywhere.
    volumeIndicator.draw(g, assets.words(), assets.colors());
}
