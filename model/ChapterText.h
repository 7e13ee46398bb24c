// A chapter's text in another language: its catalogue holds each line, city name and hint under
// its place in the chapter ("intro 3", "outro 1", "city 2", "hint 1", counted from 1 in each
// list), with the Chinese as written in the chapter file as its message.
#pragma once
#include <string>
#include <vector>
#include "model/Catalogue.h"
#include "model/tLevel.h"

struct tChapterTexts {
    // Every text the chapter shows, with its place: what a translation must cover.
    struct tEntry {
        std::string place;
        tText text;
    };
    std::vector<tEntry> entries;
};

// The chapter's texts in the order of the catalogue: intro, outro, cities, hints.
tChapterTexts chapterTexts(const tLevel& level);

// Puts the catalogue's translation in place of each text that has one; a text without one (or
// whose Chinese has changed since it was translated) stays as written, line by line. Returns the
// places left as written. City names keep their written form for the plan fingerprint.
std::vector<std::string> translateChapter(tLevel& level, const tCatalogue& catalogue);
// A player chapter in English: each city its author named in English shows that name (the name
// as written stays the fingerprint's).
void useEnglishCityNames(tLevel& level);
