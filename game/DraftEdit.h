// The editor's edits as data: each is one command on a chapter draft, kept in a history that undo
// and redo walk, and the draft is always the start with the history's commands applied in order.
#pragma once
#include <optional>
#include <vector>
#include "game/ChapterDraft.h"

// What an edit sets: a value of one entry (`index` from 0) of a list, or of the chapter.
enum class tDraftField {
    CITY_X, CITY_Y, CITY_OURS, CITY_THEIRS,
    FAMINE_CITY, FAMINE_START, FAMINE_STOP, FAMINE_RATE,
    TARGET_CITY, TARGET_PEOPLE, TARGET_ABOVE, TARGET_AMOUNT,
    CARRIES_OURS, CARRIES_THEIRS, CARRIES_BOTH,
    // `index` 0 our people, 1 the other people.
    AGGRESSION, MORTALITY, MIGRATION,
    INTRO_SPEAKER, OUTRO_SPEAKER,
};

// The lists an edit adds to or deletes from.
enum class tDraftList { CITIES, FAMINES, TARGETS, INTRO, OUTRO };

struct tDraftEdit {
    enum class tKind {
        SET,     // `field` of entry `index` to `value`
        MOVE,    // city `index` to (`x`, `y`)
        RENAME,  // city `index`'s name in `language` to `text`
        WORDS,   // line `index` of `list` (INTRO or OUTRO) to `text`
        ADD,     // a new entry at the end of `list`: a city at (`x`, `y`), the others as they start
        DELETE,  // entry `index` of `list`; a city takes its famines and targets with it
        PRESET,  // people `index` (0 ours, 1 theirs) to behaviour preset `value`
        TITLE,   // the chapter's title to `text`
    };
    tKind kind = tKind::SET;
    tDraftField field = tDraftField::CITY_X;
    tDraftList list = tDraftList::CITIES;
    int index = 0;
    float value = 0.0f;
    int x = 0, y = 0;
    tLanguage language = tLanguage::zh;
    tText text = {};
};

// Applies the edit; false, changing nothing, when it names no entry or would change nothing.
// Values are held to what a chapter can use (times 0 to 1, amounts not negative, a city's square on
// the map).
bool applyDraftEdit(tChapterDraft& draft, const tDraftEdit& edit);

class tDraftHistory {
public:
    explicit tDraftHistory(tChapterDraft start = startingDraft()) : start_(std::move(start)), now_(start_) {}

    const tChapterDraft& draft() const { return now_; }
    // Carries the edit out and keeps it (dropping what redo could have put back); false when it
    // changed nothing, and then nothing is kept.
    bool apply(const tDraftEdit& edit);
    bool undo();
    bool redo();
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Counts every change of the draft (an edit, an undo, a redo): what was proved of one revision
    // holds for it alone.
    long revision() const { return revision_; }
    // The kept commands, oldest first.
    const std::vector<tDraftEdit>& done() const { return done_; }

private:
    tChapterDraft start_, now_;
    std::vector<tDraftEdit> done_, undone_;
    long revision_ = 0;
};
