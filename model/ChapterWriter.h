// Writes a chapter as data: the file a player chapter is kept in, which the strict reader reads back.
#pragma once
#include <string>
#include "model/tLevel.h"

// The chapter as a data chapter (model/ChapterReader.h) in the shape of the shipped chapter
// scripts, which the script loader reads too: every table, the title and the par when it has
// them. Reading it back gives the same chapter: the same texts, each number the same float, and
// city positions (the loader reads whole pixels) rounded to whole pixels. City names are written as
// the chapter gave them (`writtenName` when the chapter was translated); other texts as they stand,
// so a chapter is written before it is translated. A number that is not finite is written as 0.
std::string writeChapter(const tLevel& level);

// A number as the shortest decimal text that reads back to the same float.
std::string chapterNumber(float value);
