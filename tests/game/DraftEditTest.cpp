// The editor's commands on a chapter draft, and the history that undo and redo walk.
#include <gtest/gtest.h>
#include "game/DraftEdit.h"
#include <functional>
#include "ui/Layout.h"

namespace {

using tKind = tDraftEdit::tKind;

// Three cities; famines and targets on the second and third, so a deletion has numbers to move.
tChapterDraft threeCities() {
    tChapterDraft d = startingDraft();
    // The starting draft holds two cities, so this one lands at index 2 and is city 3. Edits pick
    // an entry by its zero-based index, while famines and targets name a city by its one-based
    // number.
    applyDraftEdit(d, {.kind = tKind::ADD, .list = tDraftList::CITIES, .x = 300, .y = 250});
    // Assigning both lists outright drops the target the starting draft brings, so the tests count
    // only the entries given here.
    d.famines = {{.city = 2}, {.city = 3, .start = 0.5f, .stop = 0.6f}};
    d.targets = {{.city = 0}, {.city = 2}, {.city = 3, .people = 2}};
    return d;
}

// Index 1 is city 2. Its famine and target go, and the entries for city 3 now say 2. The start of
// 0.5 and the people of 2 prove that the survivors are the third city's entries, not the deleted
// city's left in place.
TEST(DraftEditTest, ADeletedCityTakesItsFaminesAndTargetsAndTheLaterCitiesMoveDown) {
    tChapterDraft d = threeCities();
    ASSERT_TRUE(applyDraftEdit(d, {.kind = tKind::DELETE, .list = tDraftList::CITIES, .index = 1}));
    ASSERT_EQ(d.cities.size(), 2u);
    EXPECT_EQ(d.cities[1].name[0], u"城3");
    ASSERT_EQ(d.famines.size(), 1u);
    EXPECT_EQ(d.famines[0].city, 2);
    EXPECT_EQ(d.famines[0].start, 0.5f);
    ASSERT_EQ(d.targets.size(), 2u);
    EXPECT_EQ(d.targets[0].city, 0);  // every city together stays so
    EXPECT_EQ(d.targets[1].city, 2);
    EXPECT_EQ(d.targets[1].people, 2);
}

// Two outcomes are told apart: a number that can be brought into range is clamped and counts as a
// change, while an edit naming something that does not exist, or clearing the Chinese name,
// returns false.
TEST(DraftEditTest, ValuesAreHeldToWhatAChapterCanUse) {
    struct Case {
        const char* what;
        tDraftEdit edit;
        bool changes;
        // Null for the edits expected to return false; the loop then compares the whole draft
        // instead.
        std::function<bool(const tChapterDraft&)> holds;
    };
    // The largest x a city's centre may have: its square reaches kCitySquareHalf further right,
    // and the map's last column is x + w - 1.
    const int right = layout::kMap.x + layout::kMap.w - layout::kCitySquareHalf - 1;
    const Case cases[] = {
        {"a city moved off the map stays whole on it", {.kind = tKind::MOVE, .index = 0, .x = 5000, .y = -40}, true,
         [&](const tChapterDraft& d) { return d.cities[0].x == right && d.cities[0].y == layout::kCitySquareHalf; }},
        {"a famine's start moved past its stop takes the stop along",
         {.kind = tKind::SET, .field = tDraftField::FAMINE_START, .index = 1, .value = 0.8f}, true,
         [](const tChapterDraft& d) { return d.famines[1].start == 0.8f && d.famines[1].stop == 0.8f; }},
        {"a time past the far past is the far past", {.kind = tKind::SET, .field = tDraftField::FAMINE_STOP, .index = 0, .value = 7.0f},
         true, [](const tChapterDraft& d) { return d.famines[0].stop == 1.0f; }},
        {"no negative amounts", {.kind = tKind::SET, .field = tDraftField::CITY_OURS, .index = 0, .value = -3.0f}, true,
         [](const tChapterDraft& d) { return d.cities[0].ours == 0.0f; }},
        {"a famine in no city", {.kind = tKind::SET, .field = tDraftField::FAMINE_CITY, .index = 0, .value = 4.0f}, false, nullptr},
        {"a target of no people", {.kind = tKind::SET, .field = tDraftField::TARGET_PEOPLE, .index = 0, .value = 3.0f}, false, nullptr},
        {"no entry of that number", {.kind = tKind::SET, .field = tDraftField::CITY_X, .index = 9, .value = 100.0f}, false, nullptr},
        {"a city without its Chinese name", {.kind = tKind::RENAME, .index = 0, .language = tLanguage::zh, .text = u""}, false, nullptr},
        {"an English name may go: the Chinese stands in",
         {.kind = tKind::RENAME, .index = 0, .language = tLanguage::en, .text = u""}, true,
         [](const tChapterDraft& d) { return d.toLevel(tLanguage::en)->cities[0]->name == u"东城"; }},
        {"what is already so", {.kind = tKind::SET, .field = tDraftField::CARRIES_BOTH, .value = 1.0f}, false, nullptr},
        {"a preset's numbers", {.kind = tKind::PRESET, .index = 1, .value = 3.0f}, true,
         [](const tChapterDraft& d) { return d.theirs.aggression == 0.005f && presetOf(d.theirs) == 3 && presetOf(d.ours) == 0; }},
        {"no such preset", {.kind = tKind::PRESET, .index = 0, .value = 9.0f}, false, nullptr},
    };
    for (const Case& c : cases) {
        // A new draft for each case, so no case sees an earlier one's edit and the indices keep
        // their meaning.
        tChapterDraft d = threeCities();
        const tChapterDraft before = d;
        EXPECT_EQ(applyDraftEdit(d, c.edit), c.changes) << c.what;
        // An edit that returns false must also leave the draft exactly as it was, with no
        // half-applied field. The else pairs with this if because gtest's macros guard against a
        // dangling else.
        if (c.holds) EXPECT_TRUE(c.holds(d)) << c.what;
        else EXPECT_EQ(d, before) << c.what;
    }
}

TEST(DraftEditTest, UndoAndRedoWalkTheHistoryAndANewEditDropsWhatRedoHeld) {
    tDraftHistory history;
    // A copy, since the history's own draft changes with the edits below.
    const tChapterDraft start = history.draft();
    EXPECT_FALSE(history.apply({.kind = tKind::SET, .field = tDraftField::CARRIES_OURS, .value = 1.0f}));  // no change, not kept
    // Only successful steps advance the revision. From here two edits, two undos, one redo and one
    // more edit make 6; the undo at the beginning and the redo with nothing left return false and
    // add nothing.
    EXPECT_EQ(history.revision(), 0);
    ASSERT_TRUE(history.apply({.kind = tKind::RENAME, .index = 1, .language = tLanguage::zh, .text = u"北港"}));
    // The renamed city moves from index 1 to index 0 here, so the undo has to put back the city,
    // its target and the old order in one step.
    ASSERT_TRUE(history.apply({.kind = tKind::DELETE, .list = tDraftList::CITIES, .index = 0}));
    EXPECT_EQ(history.draft().cities.size(), 1u);
    EXPECT_TRUE(history.draft().targets.empty());  // the target was the deleted city's
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(history.draft().cities.size(), 2u);
    EXPECT_EQ(history.draft().targets.size(), 1u);
    EXPECT_EQ(history.draft().cities[1].name[0], u"北港");
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(history.draft(), start);
    EXPECT_FALSE(history.undo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(history.draft().cities[1].name[0], u"北港");
    EXPECT_TRUE(history.canRedo());
    ASSERT_TRUE(history.apply({.kind = tKind::ADD, .list = tDraftList::INTRO}));
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo());
    // Every change counts, undo and redo too: a proof of one revision holds for it alone.
    EXPECT_EQ(history.revision(), 6);
    // The rename, which redo brought back, and the new opening line. The deletion was undone and
    // not redone, so the last edit discarded it.
    EXPECT_EQ(history.done().size(), 2u);
}

TEST(DraftEditTest, TheDraftPlaysAsTheChapterItDescribes) {
    tChapterDraft d = threeCities();
    d.carriesTheirs = false;
    d.intro = {{1, u"开始"}, {2, u"好"}};
    // English picks the shown name, while writtenName keeps the Chinese one.
    const tLevelRef level = d.toLevel(tLanguage::en);
    ASSERT_EQ(level->cities.size(), 3u);
    EXPECT_EQ(level->cities[0]->name, u"Eastgate");
    EXPECT_EQ(level->cities[0]->writtenName, u"东城");
    EXPECT_EQ(level->cities[1]->present->a, 1.0f);
    ASSERT_EQ(level->winConds.size(), 3u);
    // Each condition holds a plain pointer to its level, which must be the very object returned
    // here.
    EXPECT_EQ(level->winConds[2]->level, level.get());
    EXPECT_EQ(level->winConds[2]->peopleId, 2);
    // City numbers stay one-based in the level: cities[2] is still city 3 to its famine.
    EXPECT_EQ(level->famines[1]->cityId, 3);
    EXPECT_TRUE(level->arrowOUR && level->arrowBOTH && !level->arrowOTHER);
    ASSERT_EQ(level->intro->words.size(), 2u);
    EXPECT_EQ(level->intro->words[1]->person, 2);
    EXPECT_EQ(level->ourProfile->migration, 600.0f);
}

}  // namespace
