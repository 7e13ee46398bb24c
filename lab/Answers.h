// A conversation poses the chapter's puzzle and never solves it: from chapter 3 on no line may give
// away a count of routes, a time on the time bar, or two cities to join. The lab's check reports each
// such line, unless the chapter file lists it among the lines allowed to, with the reason why.
#pragma once
#include <string>
#include <vector>
#include "model/Language.h"
#include "model/Text.h"
#include "model/tLevel.h"

// What `line` (in `language`, of a chapter with these cities) gives away: one problem each, or none.
// A time is a fact and not an answer in a line that speaks of a famine (its own edges).
std::vector<std::string> answerProblems(const tText& line, const tLevel& level, tLanguage language);
