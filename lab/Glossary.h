// The words every text of the game uses for the time bar, its cursor, its ends and its tenths, and
// the old words and marks they replace: what the lab's check reports in a chapter's text.
#pragma once
#include <string>
#include <vector>
#include "model/Language.h"
#include "model/Text.h"

// One problem per word or mark that the glossary rules out in `text` (written in `language`), each
// naming what to write instead; empty when the text keeps to it.
std::vector<std::string> glossaryProblems(const tText& text, tLanguage language);
