// The plans kept between visits: one file per chapter among the player's files, in the lab's PLAN format.
#pragma once
#include <string>
#include "sim/Plan.h"

struct tPlanStore {
    // Why a saved plan could not be restored, for the message on standard output; empty when it was
    // restored or there was none.
    struct tRestore {
        bool restored = false;
        std::string problem;
    };

    int chapter = 0;
    tLevelRef level;
    // The player's actions on this chapter since its plan was last empty, as the lab replays them.
    Plan actions;
    bool timeNoted = false;
    float notedTime = 0.0f;

    static std::string fileName(int chapter);     // "chapter05.plan"
    static std::string wonFileName(int chapter);  // "chapter05.won.plan": the plan that passed review

    // A new chapter (or a retry): nothing noted yet; nothing is read or written.
    void begin(int newChapter, const tLevelRef& newLevel);
    // An action just carried out on `sim` with the cursor at `time`. When the log and what could be
    // redone are both empty the plan is empty again.
    void note(const PlanAction& action, float time, const Simulation& sim);
    // Nothing noted: the plan is empty.
    void clearNotes();

    // The file: two comment lines the lab skips (what it is; the chapter's fingerprint), the actions.
    std::string fileText() const;
    bool save() const;
    bool saveWon() const;

    // Plays this chapter's saved plan on `sim`, already started on the chapter. A file that cannot be
    // used (unreadable line, unknown city, made for a changed chapter, an action that cannot be done)
    // is set aside, the reason printed on standard output, and `sim` started over empty.
    tRestore restore(Simulation& sim);
};
