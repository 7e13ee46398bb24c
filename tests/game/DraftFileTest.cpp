// The editor's draft kept as its history: written and read back exactly, damaged files refused.
#include <gtest/gtest.h>
#include "game/DraftFile.h"

namespace {

using tKind = tDraftEdit::tKind;

// The order of the edits matters: the city, famine and closing line are each added before an edit
// that addresses them by index, and the deletion comes last, moving the added city from index 2 to
// 1.
TEST(DraftFileTest, AHistoryReadsBackAsTheSameCommandsAndDraft) {
    tDraftHistory history;
    const tDraftEdit edits[] = {
        {.kind = tKind::ADD, .list = tDraftList::CITIES, .x = 333, .y = 222},
        {.kind = tKind::RENAME, .index = 2, .language = tLanguage::zh, .text = u"北港 \"x\"\n"},
        {.kind = tKind::SET, .field = tDraftField::CITY_OURS, .index = 2, .value = 0.1f + 0.2f},
        {.kind = tKind::ADD, .list = tDraftList::FAMINES},
        {.kind = tKind::SET, .field = tDraftField::FAMINE_STOP, .index = 0, .value = 0.37f},
        {.kind = tKind::PRESET, .index = 1, .value = 4.0f},
        {.kind = tKind::SET, .field = tDraftField::AGGRESSION, .index = 0, .value = -0.003f},
        {.kind = tKind::ADD, .list = tDraftList::OUTRO},
        {.kind = tKind::WORDS, .list = tDraftList::OUTRO, .index = 0, .text = u"完。"},
        {.kind = tKind::TITLE, .text = u"两座城"},
        {.kind = tKind::DELETE, .list = tDraftList::CITIES, .index = 0},
    };
    // Each edit must really change the draft, because the history keeps no others and the count
    // compared below would fall short.
    for (const tDraftEdit& e : edits) ASSERT_TRUE(history.apply(e));
    std::string error;
    const std::optional<tDraftHistory> back = readDraft("# saved 3\n" + draftText(history), error);
    // Stops the test here on failure, as the lines below dereference the optional.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->draft(), history.draft());
    // Equal drafts alone would not show that the commands came back too, which undo needs.
    EXPECT_EQ(back->done().size(), history.done().size());
    EXPECT_EQ(back->draft().cities[1].ours, 0.1f + 0.2f);  // each number the same float
    // The quote and the line break test the text's encoding: the format is split into lines and
    // words, so either written raw could break the edit's line.
    EXPECT_EQ(back->draft().cities[1].name[0], u"北港 \"x\"\n");
}

TEST(DraftFileTest, DamagedDraftsAreRefusedWithTheirLine) {
    const std::string head = "veldrane-draft 1\n";
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    // After "e" come nine words, among them the index fourth, the value fifth, the coordinates
    // sixth and seventh, the language eighth and the text last, in hex or "-" for none. Two hex
    // digits make a byte, so 2 * (kMostDraftTextBytes + 1) digits are one byte too many.
    const Case cases[] = {
        {"empty", "", "line 0: not a draft"},
        {"another format", "veldrane-input 6\n", "line 1: not a draft"},
        {"a word short", head + "e 2 0 0 0 0 100 100 0\n", "line 2: malformed edit"},
        {"a word over", head + "e 2 0 0 0 0 100 100 0 - x\n", "line 2: malformed edit"},
        {"no such kind", head + "e 99 0 0 0 0 100 100 0 -\n", "line 2: an edit out of range"},
        {"no such language", head + "e 2 0 0 0 0 100 100 7 -\n", "line 2: an edit out of range"},
        {"a value no number", head + "e 0 0 0 0 nan 0 0 0 -\n", "line 2: malformed edit"},
        {"a value past reason", head + "e 0 0 0 0 1e30 0 0 0 -\n", "line 2: an edit out of range"},
        {"a coordinate past reason", head + "e 2 0 0 0 0 99999999999 0 0 -\n", "line 2: an edit out of range"},
        {"text not in hex", head + "e 7 0 0 0 0 0 0 0 4g\n", "line 2: an edit out of range"},
        {"text past the most", head + "e 7 0 0 0 0 0 0 0 " + std::string(2 * (kMostDraftTextBytes + 1), 'a') + "\n",
         "line 2: an edit out of range"},
        // No kept history holds a command that changed nothing: the file was not written so.
        {"an edit that changes nothing", head + "e 0 12 0 0 1 0 0 0 -\n", "line 2: an edit that changes nothing"},
        {"a city that is not there", head + "e 5 0 0 9 0 0 0 0 -\n", "line 2: an edit that changes nothing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readDraft(c.text, error)) << c.what;
        // Finding the text at position 0 makes this a prefix match, so a message may go on with
        // more detail.
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
