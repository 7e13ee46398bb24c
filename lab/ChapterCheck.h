// The whole judgement of a chapter as `veldrane-lab check` gives it: the lint in each language, the
// hint routes played, and how much room its reference plan leaves.
#pragma once
#include <string>
#include <vector>
#include "lab/LabControl.h"
#include "model/Language.h"
#include "platform/api/DrawLayer.h"

struct ChapterCheckOptions {
    // Linted in each; empty for Chinese and every language with a catalogue for the chapter.
    std::vector<tLanguage> languages;
    // Also measure the margins of the reference plan (solutions/NAME.plan beside NAME.lua).
    bool margin = false;
};

struct ChapterCheck {
    // One line each; in another language than Chinese led by its code ("en: ...").
    std::vector<std::string> problems;
    // What the loader mended, line by line, each time the chapter was loaded to be played.
    std::vector<std::string> repairs;
    // The reference plan's narrowest window and tightest slack, when measured.
    std::string summary;
    // A bound of the control that stopped the check; the problems found before it are kept.
    tLabStop stoppedBy = tLabStop::none;
    bool clean() const { return problems.empty() && stoppedBy == tLabStop::none; }
};

// Chinese, then every language that has a catalogue for the chapter at `path`.
std::vector<tLanguage> chapterLanguages(const std::string& path);

// The chapter at `path` judged, its text measured with `font` (the game's own).
ChapterCheck checkChapter(const std::string& path, const tFont& font, const ChapterCheckOptions& options,
                          const tLabControl& control = {});
