// Chapters shown in the player's language, from a catalogue per chapter.
#include "model/ChapterText.h"

namespace {

// Calls `visit(place, text)` for every text of the chapter, in the catalogue's order.
template <typename Level, typename Visit>
void eachText(Level& level, Visit visit) {
    // The count moves on for a null word too, though it is not visited, so a place names a
    // position in the list: with the second of three words null, the places are "intro 1" and
    // "intro 3".
    auto dialog = [&](const auto& conversation, const char* name) {
        if (!conversation) return;
        int k = 0;
        for (const auto& word : conversation->words)
            if (++k, word) visit(std::string(name) + " " + std::to_string(k), word->word);
    };
    dialog(level.intro, "intro");
    dialog(level.outro, "outro");
    int k = 0;
    for (const auto& city : level.cities)
        if (++k, city) visit("city " + std::to_string(k), city->name);
    k = 0;
    for (auto& hint : level.hints) visit("hint " + std::to_string(++k), hint);
}

}  // namespace

tChapterTexts chapterTexts(const tLevel& level) {
    tChapterTexts texts;
    eachText(level, [&texts](const std::string& place, const tText& text) { texts.entries.push_back({place, text}); });
    return texts;
}

std::vector<std::string> translateChapter(tLevel& level, const tCatalogue& catalogue) {
    std::vector<std::string> untranslated;
    // This pass must come before the translation below, which overwrites `name`. A `writtenName`
    // already set is kept.
    for (const auto& city : level.cities)
        if (city && city->writtenName.empty()) city->writtenName = city->name;
    eachText(level, [&](const std::string& place, tText& text) {
        const std::string* translation = catalogue.find(place, toUtf8(text));
        // An empty translation counts as none: the text stays and its place is reported.
        if (translation && !translation->empty()) text = fromUtf8(*translation);
        else untranslated.push_back(place);
    });
    return untranslated;
}

void useEnglishCityNames(tLevel& level) {
    for (const auto& city : level.cities) {
        // Cities without an English name keep the one they have, so a chapter can show both kinds.
        if (!city || city->englishName.empty()) continue;
        // Saved before the next line replaces `name`, since `writeChapter` writes `writtenName`
        // first.
        if (city->writtenName.empty()) city->writtenName = city->name;
        city->name = city->englishName;
    }
}
