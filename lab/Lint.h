// Chapter lint: the problems that would make a chapter look wrong, fail to load or be unplayable.
#pragma once
#include <chrono>
#include <string>
#include <vector>
#include "model/ChapterProcess.h"
#include "model/Language.h"
#include "model/tLevel.h"
#include "platform/api/DrawLayer.h"

// One line per problem, empty when the chapter is clean. Loads the chapter into the run's interpreter,
// so a process should lint one chapter: tables left by an earlier one would hide missing ones.
// In another language than Chinese, the chapter is shown through its catalogue and only its text
// is checked again: each text without a translation, and every text as the game would show it.
std::vector<std::string> lintChapter(const std::string& path, const tFont& font, tLanguage language = tLanguage::zh);
// The same checks, in Chinese, of a chapter already read (a player chapter, one being made): its
// text as it stands, untranslated. `name` stands for its file, as the path does above.
std::vector<std::string> lintLevel(const tLevel& level, const std::string& name, const tFont& font);
// The same in a child process under the chapter limits, so a runaway chapter is reported, not waited on.
// `timeLimit` shorter than the chapter's own cuts the loading and the lint short there too.
std::vector<std::string> lintChapterGuarded(const std::string& path, const tFont& font,
                                            tLanguage language = tLanguage::zh,
                                            std::chrono::milliseconds timeLimit = kChapterTimeLimit);
