// A chapter being made in the editor: plain values an author changes, made into a chapter to play.
#pragma once
#include <array>
#include <vector>
#include "model/Language.h"
#include "model/Text.h"
#include "model/tLevel.h"

struct tDraftCity {
    std::array<tText, kLanguageCount> name;  // in each language; empty: the Chinese name stands
    int x = 0, y = 0;
    float ours = 0.0f, theirs = 0.0f;  // the present's populations, in millions
    bool operator==(const tDraftCity&) const = default;
};

struct tDraftFamine {
    int city = 1;  // from 1
    float start = 0.2f, stop = 0.4f, rate = 0.97f;
    bool operator==(const tDraftFamine&) const = default;
};

struct tDraftTarget {
    int city = 0;    // from 1; 0: all cities together
    int people = 1;  // 1 夏族, 2 外族
    bool above = true;
    float amount = 1.0f;  // millions
    bool operator==(const tDraftTarget&) const = default;
};

struct tDraftLine {
    int speaker = 1;  // 1 the first speaker, 2 the second
    tText words;
    bool operator==(const tDraftLine&) const = default;
};

// A people's behaviour under a name an author can choose it by; its numbers stay editable.
struct tBehaviourPreset {
    const char* name;  // a message of the game's catalogue
    tProfile profile;
};
inline constexpr int kBehaviourPresetCount = 5;
const std::array<tBehaviourPreset, kBehaviourPresetCount>& behaviourPresets();
// The preset with exactly these numbers, or -1 for numbers of the author's own.
int presetOf(const tProfile& profile);

struct tChapterDraft {
    tText title;  // as the list of player chapters shows it
    std::vector<tDraftCity> cities;
    std::vector<tDraftFamine> famines;
    std::vector<tDraftTarget> targets;
    // Which peoples routes may carry: 夏族 alone, 外族 alone, both together.
    bool carriesOurs = true, carriesTheirs = true, carriesBoth = true;
    tProfile ours = behaviourPresets()[0].profile, theirs = behaviourPresets()[0].profile;
    std::vector<tDraftLine> intro, outro;

    bool operator==(const tChapterDraft& other) const;

    // The chapter as the game plays it, its texts in `language` where the draft has them.
    tLevelRef toLevel(tLanguage language) const;
};

// A new chapter's start: two cities and a target, so that a first test play has something to win.
tChapterDraft startingDraft();
