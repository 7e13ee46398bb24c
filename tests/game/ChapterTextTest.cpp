// A chapter shown through its catalogue: translated where the catalogue has the text, as written
// elsewhere, and the same chapter to the plans kept for it.
#include <gtest/gtest.h>

#include <filesystem>
#include "sim/ChapterFingerprint.h"
#include "model/BuiltInCatalogues.h"
#include "model/ChapterText.h"
#include "model/tLevelLoader.h"

namespace {

tLevelRef chapterOne() {
    registerLoaderScript();
    const tLevelLoad load = loadLevel((std::filesystem::path(VELDRANE_SOURCE_DIR) / "level/level1.lua").string());
    return load.level;
}

TEST(ChapterText, TranslatesLineByLineAndKeepsTheChapterTheSameToItsPlans) {
    const tLevelRef level = chapterOne();
    ASSERT_TRUE(level);
    const uint64_t fingerprint = chapterFingerprint(*level);
    const tChapterTexts texts = chapterTexts(*level);
    ASSERT_EQ(texts.entries.front().place, "intro 1");
    EXPECT_EQ(texts.entries.size(), level->intro->words.size() + level->outro->words.size() + level->cities.size() +
                                        level->hints.size());
    // A line changed since the translation stays in Chinese; the rest are English.
    level->intro->words[2]->word = u"改过的一句。";
    const std::vector<std::string> left = translateChapter(*level, loadCatalogue(tLanguage::en, "level1"));
    EXPECT_EQ(left, std::vector<std::string>{"intro 3"});
    EXPECT_EQ(toUtf8(level->intro->words[2]->word), "改过的一句。");
    EXPECT_EQ(toUtf8(level->intro->words[1]->word).rfind("Professor Cen!", 0), 0u);
    EXPECT_EQ(toUtf8(level->outro->words[2]->word), "That's for the next chapter.");
    EXPECT_EQ(toUtf8(level->hints[1]).rfind("Look at Heronholm first", 0), 0u) << toUtf8(level->hints[1]);
    EXPECT_EQ(toUtf8(level->city(1)->name), "Cloudroost");
    EXPECT_EQ(chapterFingerprint(*level), fingerprint);
    // Another chapter's catalogue fits none of its places: everything stays as written.
    const tLevelRef again = chapterOne();
    EXPECT_EQ(translateChapter(*again, loadCatalogue(tLanguage::en, "level2")).size(), texts.entries.size());
    EXPECT_EQ(toUtf8(again->city(2)->name), "鹭汀");
}

}  // namespace
