// The plans kept between visits: one file per chapter among the player's files, in the lab's PLAN
// format, always written from the simulation's own history (its log and what redo can put back).
#pragma once
#include <optional>
#include <string>
#include "game/PlayerFolders.h"
#include "game/SaveQueue.h"
#include "model/tArrow.h"
#include "sim/Plan.h"

class tWorkbench;

struct tPlanStore {
    explicit tPlanStore(const tPlayerFolders& playerFolders) : folders(playerFolders), queue_(playerFolders) {}
    const tPlayerFolders& folders;
    // Another copy of the game keeps the player's files: plans are read, never written or moved.
    bool readOnly = false;
    // What restoring found. A kept plan that cannot be used is set aside, and the next best plan
    // that loads takes its place: the one that last loaded, else the one that passed review.
    struct tRestore {
        enum Outcome { NONE, RESTORED, PREVIOUS, WON, EMPTY };
        Outcome outcome = NONE;  // NONE: there was no kept plan
        std::string problem;     // why the kept plan could not be used, for standard output
    };
    // Where the player left the chapter: the time cursor, the people new routes carry, the pinned
    // city (its number; 0 for none). Kept with the plan, since the cursor means something only
    // against the plan's own times and a plan set aside takes its view with it.
    struct tView {
        float time = 0.0f;
        tRouteType people = tRouteType::BOTH;
        int pinned = 0;
        bool operator==(const tView&) const = default;
    };

    int chapter = 0;
    // What the chapter's files are named by: "chapter05" for a chapter of the game's, "player-" and
    // the fingerprint for a player's chapter, which has no number; empty for none.
    std::string key;
    tLevelRef level;
    // How many of the chapter's hint steps the player has asked for; kept in the plan file.
    int hintsUsed = 0;
    // What the player has put into the chapter, kept in the plan file's head ("# record F E S"):
    // frames spent planning, edits made, submits. Counted, never asked for: nothing waits on it.
    struct tRecord {
        long planningFrames = 0;
        long edits = 0;
        long submits = 0;
        bool operator==(const tRecord&) const = default;
    };
    tRecord record;
    // The view last noted, written in the plan file's head; what restore read back, when the kept
    // plan itself was played and said one.
    tView view;
    std::optional<tView> restoredView;

    // What the player's files say of a chapter, read without loading it: the hint steps used, and
    // the routes of the plan that passed review beside the chapter's par then (0: none passed).
    struct tKept {
        int hintsUsed = 0;
        tRecord record;
        int wonRoutes = 0;
        int par = 0;
        bool atPar() const { return wonRoutes > 0 && par > 0 && wonRoutes <= par; }
    };
    static tKept kept(const tPlayerFolders& folders, int chapter);
    static tKept kept(const tPlayerFolders& folders, const std::string& key);

    static std::string chapterKey(int chapter);       // "chapter05"
    static std::string playerKey(const tLevel& level);  // "player-" and the chapter's fingerprint

    static std::string fileName(int chapter);      // "chapter05.plan"
    static std::string wonFileName(int chapter);   // "chapter05.won.plan": the plan that passed review
    static std::string lastGoodFileName(int chapter);  // "chapter05.prev.plan": the plan that last loaded

    // A new chapter: nothing is read or written.
    void begin(int newChapter, const tLevelRef& newLevel);
    // A player's chapter, its files named by its fingerprint.
    void beginPlayer(const tLevelRef& newLevel);

    // The file: comment lines the lab skips (what it is; the chapter's fingerprint; the hint steps
    // used; the view), then the plan that rebuilds `sim`'s history.
    std::string fileText(const Simulation& sim) const;
    // Its comment lines alone.
    std::string fileHead() const;
    // Asks for the plan to be written, off the frame (see tSaveQueue); the newest asked for is kept.
    void save(const Simulation& sim);
    void save(Plan plan);
    // Returns once every plan asked for is written.
    void flush() { queue_.flush(); }
    // Once a frame: lets a queue without a worker write.
    void pump() { queue_.pump(); }
    // The plan saves finished since the last call.
    std::vector<tSaveQueue::tOutcome> takeOutcomes() { return queue_.takeOutcomes(); }
    // The plan that passed review, with its route count and the chapter's par (its fewest routes).
    tUserWrite saveWon(const Simulation& sim, int par);
    // Retry emptied the plan: the next restore starts empty, the view afresh, even if the empty
    // plan could not be written over the kept one.
    void forgetKept() {
        emptied = true;
        view = {};
    }

    // Plays this chapter's kept plan on `sim`, already started on the chapter, rebuilding its log and
    // what redo can put back. A file that cannot be used (unreadable line, unknown city, made for a
    // changed chapter, an action that cannot be done) is set aside and the reason printed on standard
    // output; the plan that last loaded, else the won plan, is played instead and kept in its place.
    tRestore restore(tWorkbench& bench);

private:
    bool emptied = false;
    // The count of the kept plan's saves, written in each ("# saved N") so the newest copy is known
    // by what it says.
    long saved_ = 0;
    tSaveQueue queue_;
    // Empty when `text` is this chapter's plan and played on `sim` (started afresh); else why not.
    std::string play(tWorkbench& bench, const std::string& text, const std::string& path) const;
};
