// The coordinator of a running game: the chapter and its workbench, the screens in their states,
// and the player's files. Screens ask; only the game changes anything.
#pragma once
#include "game/PlayerChapters.h"
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include "game/Conversation.h"
#include "game/EditorScreen.h"
#include "game/GameStates.h"
#include "game/InputVersion.h"
#include "game/MusicDeck.h"
#include "game/PlanStore.h"
#include "game/PlayerFolders.h"
#include "game/PlanningScreen.h"
#include "game/Settings.h"
#include "game/tBrief.h"
#include "game/tEpilogue.h"
#include "game/tLevelSelector.h"
#include "game/tTitle.h"
#include "game/tPolledInput.h"
#include "lab/Publish.h"
#include "model/tLevel.h"
#include "platform/api/Clipboard.h"
#include "platform/api/PictureWriter.h"
#include "sim/Simulation.h"
#include "sim/Workbench.h"
#include "ui/Paint.h"
#include "ui/tHint.h"
#include "ui/tVolumeIndicator.h"


struct tGame {
    using enum gameState::tStateId;

    tGame(tAssets& gameAssets, tMusicDeck& musicDeck, tPlayerFolders playerFolders);
    ~tGame();
    tGame(const tGame&) = delete;
    tGame& operator=(const tGame&) = delete;

    // What the screens paint with, and the music, both given at construction. The game changes
    // the assets only to switch their language.
    tAssets& assets;
    tMusicDeck& music;
    // Where the player's files are kept: handed in, never looked up.
    const tPlayerFolders folders;
    // The folder of the chapter files, levelN.lua for N from 1.
    std::string chapterFolder = "level";
    // The file of the player's chapter being played (game/PlayerChapters.h); empty while a chapter
    // of the game's own is.
    std::string playerChapter;

    tLevelRef level;  // handed to the simulation by startPlan
    // The chapter's history, changed only through the workbench's one door.
    const Simulation& sim;

private:
    Simulation sim_;
    std::vector<std::unique_ptr<tScreen>> screens_;  // in the state table's order, null where shared

public:
    tWorkbench bench{sim_};
    // The screens of the states, each with its own state (made from the state table).
    tPlanningScreen& planning;
    tConversation& conversation;
    tBrief& brief;
    tLevelSelector& levelSelector;
    tTitle& title;
    tEpilogue& epilogue;
    tOptionsScreen& options;
    tEditorScreen& editor;
    tHint hint;
    int state = NORMAL;
    // The state an OPEN came from, which BACK returns to.
    int returnState = TITLEMENU;
    // This frame's input, with the presses not yet taken; the only way screens read input.
    tPolledInput input;
    // Off in replays, which must never write progress, settings or any other file.
    bool writesFiles = true;
    // The chapter's plan, noted on every edit; saved and restored only while `keepsPlans` is on
    // (off in recorded runs and replays, so that a replay plays exactly what was recorded).
    tPlanStore plans;
    bool keepsPlans = true;
    // The input's version: older only in replays of recordings made before a version's input.
    int inputVersion = kInputVersion;
    // The time cursor snaps to the plan's edges while dragged and steps with [ and ].
    bool snapsCursor() const { return inputVersion >= kFirstSnappingInput; }
    // The plan strip's lanes answer the pointer and the wheel.
    bool planStripActs() const { return inputVersion >= kFirstPlanStripInput; }
    // A press, a key or the skip control ends the review's sweep.
    bool reviewSkips() const { return inputVersion >= kFirstReviewSkipInput; }
    // The title offers the chapter editor, whose words are typed.
    bool offersEditor() const { return inputVersion >= kFirstEditorInput; }
    // The chapter being played is the editor's, tried by its author: nothing of it is saved, its
    // end goes back to the editor with the plan, and a win is what publishing asks for.
    bool testPlaying = false;
    // Words are being written (the editor's text field): the system's input methods may compose.
    bool wantsText() const { return state == EDITOR && editor.writing.has_value(); }
    void testPlay();
    void endTestPlay();
    // The editor's chapter published with its won test play: the lab's checks and par search as a
    // job, stepped a slice each frame (stepPublication) so the screen goes on answering; its
    // progress is the editor's to show, and a cancel stops it at its next pause.
    void publish();
    void cancelPublish() { publishCancelled = true; }
    // The editor's draft is kept among the player's files (game/DraftFile.h), read the first time
    // the editor opens and written after each change; not in recorded runs and replays, which
    // start from the starting draft so that they replay alike.
    void readDraftFile();
    void keepDraft();
    bool draftRead = false;
    long draftKeptRevision = 0, draftSaves = 0;
    void stepPublication();
    // Said over every screen's hint line for a while, as a copied code's notice is.
    void sayLasting(const tText& said);
    std::optional<tLabJob<Publication>> publication;
    bool publishCancelled = false, publicationStarting = false;
    // The chapter file of the last publishing that succeeded, as written.
    std::string published;
    // Plans are copied and pasted as codes.
    bool sharesPlans() const { return inputVersion >= kFirstShareInput; }
    // Where a copied code goes; none in replays.
    tClipboard* clipboard = nullptr;
    // Where a plan's picture is drawn and written, and the folder it goes to; none in replays.
    tPictureWriter* pictures = nullptr;
    std::string picturesFolder;
    // What copying a code (or publishing) said, over every screen's hint line for a while.
    tText shareNotice;
    int shareNoticeFrames = 0;
    // The planning screen answers the arrows, Tab, Enter and the route keys.
    bool keyboardPlays() const { return inputVersion >= kFirstKeyboardInput; }
    // A finger is told from the mouse: two taps draw a route.
    bool touchPlays() const { return inputVersion >= kFirstTouchInput; }
    bool swipesConversations() const { return inputVersion >= kFirstSwipeInput; }
    // The display's shape from the frames' input (game/InputVersion.h: recorded from version 7),
    // and the layout it picks.
    tScreenShape screen = tScreenShape::DESKTOP;
    const layout::tLayout& layout() const { return layout::layoutFor(screen); }
    // The part of the game's coordinates the display shows this frame.
    tView view() const;
    void followScreen(tScreenShape shape);
    // Held upright on a small screen: the game only asks to be turned, and takes no press.
    void drawTurnRequest(tDrawLayer& g) const;
    bool padDoesAll() const { return inputVersion >= kFirstWholePadInput; }
    // The mouse's pointer is drawn while the mouse was used last; keys and a pad show their focus,
    // a finger needs none.
    // A state's hint line in the words of the device used last.
    tText stateHint(const tStateInfo& info) const;
    bool pointerShown() const {
        const tPolledInput::tDevice d = input.device();
        return d == tPolledInput::tDevice::MOUSE || !keyboardPlays();
    }
    // Said when a kept plan had to be set aside: on the brief panel's hint line, then on the
    // planning screen's until the player acts.
    tText planNotice;
    // The chapter file needed repairs or failed to load: the first brief panel says so on the hint line.
    bool levelLoadIssues = false;
    // The settings file's count of saves, so that the newest copy is known by what it says.
    long settingsSaved = 0;
    // Which kinds of save failed last time, so that the next that works is said.
    std::array<bool, 4> saveFailing{};
    // The player's settings and the volume sign.
    tSettings settings;
    tVolumeIndicator volumeIndicator;

    // ---- Chapters (game/tGame.cpp). ----
    void init();
    void startLevel(const tLevelRef& newLevel);
    // Loads the chapter chosen in the selection and starts it; a chapter that cannot be played
    // stays in the selection, which says why.
    void openChosenChapter();
    // A player's chapter read as data and checked again: played even when the par it records no
    // longer holds, which its brief panel says; refused in the selection when it cannot be read.
    // True when it is being played.
    bool openPlayerChapter(const std::string& path);
    // A chapter file named at the start (`veldrane --chapter FILE`), played as a player's chapter:
    // read as data; a `.lua` file that is not data runs as the game's own chapter scripts do, in a
    // child process under their limits. Remembered for reloadChapterFile.
    bool openChapterFile(const std::string& path);
    std::string chapterFile;
    // The file changed on disk: read again, and on the planning screen (or its brief) the chapter
    // comes back there with the plan as it was, as far as it still plays; anywhere else the chapter
    // starts afresh. A file that no longer loads leaves the chapter as it was, which the hint line says.
    void reloadChapterFile();
    void exitLevel();
    // The selection's chapter, kept in the settings so that a restart comes back to it.
    void rememberChapter();
    // The chapter begun again from its opening conversation.
    void reset();
    // The simulation side of a (re)start: empty log, undo off, slices and view rebuilt, cursor at 0.
    void startPlan();
    // The chapter's kept plan played back, after its opening conversation; an unusable one is set
    // aside and the plan stays empty.
    void restorePlan();
    // Where the player is on the planning screen (cursor, people chosen, pinned city), kept with the
    // plan whenever it changes outside a drag, so that a return to the chapter finds it as it was.
    tPlanStore::tView currentView() const;
    void noteView();
    // Retry: the plan emptied, in the kept file too.
    void clearPlan();
    void showBrief(bool full);
    // The ending: marked seen (the selection offers it from then on) and shown.
    void startEpilogue();

    // ---- Frames. ----
    // One frame: takes the frame's input, lets the state's screen ask, then carries out what it asked.
    void update(const tFrameInput& frame);
    void draw(tDrawLayer& g) const;
    // Every change of state goes through here: the state table's discards and hint line, and the
    // state to come back to for an OPEN.
    void enterState(int newState);
    void carryOut(const tRequests& requests);
    // The screen playing a state (null for none).
    tScreen* screenFor(int state) const;

    // ---- The plan (game/GameSim.cpp). ----
    // An action through the workbench's door; a done edit is kept and said on the hint line, a
    // refused one says why.
    tEditResult edit(const PlanAction& action);
    // Submits the plan for review when every target holds.
    void submit();
    // The next hint step, shown over the map (and kept with the plan); the last one again once all
    // were asked for (game/HintSteps.cpp).
    void askHint();
    // The plan's code (sim/PlanCode.h) to the clipboard, said with the code on the hint line. Codes
    // and pictures name the chapter being played (level->id), which a submit may have left behind.
    void copyCode();
    // The plan's picture (game/PlanPicture.h) written to the pictures folder as
    // veldrane-chapterNN-K.gif, the first K free; the hint line says where, or why not.
    void writePicture();
    // A pasted code made the plan as one edit, which one undo takes back: the routes on the map
    // removed and the code's drawn. A code that was changed, is for another chapter or for this one
    // before it changed is refused, saying which; either way the hint line says what came of it.
    void pasteCode(const std::string& code);
    // A code given with the game's start (the browser's page address, `#plan=CODE`): its chapter
    // entered when it is open to the player, the code pasted once the opening conversation is over;
    // else the title says which chapter must be passed first, or that the code is not whole.
    void openSharedPlan(const std::string& code);
    std::string pendingCode;
    // After the opening conversation: the pending code pasted, said on the brief panel too.
    void pastePendingCode();
    // The chosen chapter's solution `index` (oldest first): played as the plan, pasted as its code
    // once the opening conversation is over, or (`copy`) its code copied.
    void useSolution(int index, bool copy);
    // A win kept among the chapter's solutions when it is a new one (game/Solutions.h), the plan
    // that passed review before every solution was kept taken in first.
    void keepWinningPlan();
    // When now is, for the solutions' dates: handed in by the start-up (logic reads no clock); none
    // in replays and tests.
    std::function<std::string()> wallClock;
    // The pending plan is the won file's, whose code is worked out once its chapter is loaded.
    bool pendingWonFile = false;
    // The chapter's par: the fewest routes a winning plan needs (what publishing found, else its
    // hint routes); 0 when unknown.
    int par() const {
        if (!level) return 0;
        return level->par.published() ? level->par.routes : static_cast<int>(level->hintRoutes.size());
    }

    // ---- Settings (game/GameSound.cpp). ----
    void loadSettings();
    // The screens' words and lettered images in `language`; chooseLanguage also keeps the choice
    // in the settings, as the title's language control does.
    void useLanguage(tLanguage language);
    void chooseLanguage(tLanguage language);
    // The options screen's choices in force at once (sound, palette), and kept.
    void changeSettings(const tSettings& changed);
    // How to undo and redo, in the words of the device the player used last (the notes end so).
    tText undoPrompt() const;
    tText redoPrompt() const;
    void saveSettings();

    // ---- Saves (game/GameSettings.cpp). ----
    enum class tSaved { PLAN, WON_PLAN, PROGRESS, SETTINGS };
    // A save's outcome: a failure is said on the hint line (but the progress's, which its screens
    // say) and on standard output, naming the file and why; the return to working saves is said once.
    void noteSave(tSaved what, const tUserWrite& write);
    // Another copy of the game holds the player's files: this one reads them and plays on, writing
    // nothing, and says so.
    void playWithoutSaving();
    // What noteSave last said on the hint line, shown over every screen's for a while.
    tText saveNotice;
    int saveNoticeFrames = 0;
    void changeVolume(int steps);
    void toggleMute();

private:
    // Plays a player's chapter as read from `path`; false (said in the selection) when it failed.
    bool playChapterRead(const std::string& path, const tPlayerChapterLoad& read);
    // After any change to the history: the buttons and the map brought up to date.
    void refreshMap();
    // After the cursor moved: the map.
    void refreshView();
    // An edit just made: the plan saved, the buttons and map refreshed, `said` shown.
    void planChanged(const tText& said);
};
