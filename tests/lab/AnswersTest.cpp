// The lab's check that a conversation poses and never solves: the lines that gave answers away
// (the chapters' own, before they were reworded) are each caught, in both languages, and the lines
// that only name the idea, a rule or a famine's edges are not.
#include <gtest/gtest.h>
#include "lab/Answers.h"
#include "model/Text.h"
#include "tests/support/LevelBuilder.h"

namespace {

// Builds a level that has nothing but named cities, since the lines are checked against the names
// of the level they belong to. The order of the names is the order of the cities.
tLevelRef cities(std::initializer_list<const char16_t*> names) {
    tLevelRef level = makeLevel({});
    int x = 100;
    for (const char16_t* name : names) {
        auto city = std::make_shared<tCity>();
        city->name = name;
        // The step is added before the value is used, so the first city stands at 160, the second
        // at 220 and the tenth at 700. No two cities share a place.
        city->x = static_cast<float>(x += 60);
        city->y = 100;
        level->cities.push_back(city);
    }
    return level;
}

TEST(AnswersTest, LinesThatGaveAnswersAwayAreCaughtAndIdeasAreNot) {
    // The first eight names match across the two languages, place for place. The English level has
    // two more because its famine line names Mistbury and Lacquergrove.
    const tLevelRef zh = cities({u"雁回", u"盐井", u"石泉", u"镜湖", u"柳汀", u"望川", u"苍湾", u"赭原"});
    const tLevelRef en = cities({u"Geeseturn", u"Saltwell", u"Stonespring", u"Mirrorlake", u"Willowholm", u"Riverwatch",
                                 u"Greybay", u"Ochremoor", u"Mistbury", u"Lacquergrove"});
    struct Case {
        const char16_t* line;
        bool chinese;
        // Compared as a whole string, so it must repeat the checker's message word for word.
        const char* caught;  // nullptr: nothing given away
    };
    // The line about 禾丰 names a city that is not in the Chinese level and is still expected to be
    // caught, for its time alone.
    const Case cases[] = {
        // The chapters' lines before rewording.
        {u"所以先点“夏”，再从雁回拖到盐井。", true, "names two cities to join"},
        {u"So click \"Summer\" first, then drag from Geeseturn to Saltwell.", false, "names two cities to join"},
        {u"先让石泉的夏族回到镜湖，再让柳汀的外族回到望川。", true, "names two cities to join"},
        {u"Looking back: first Stonespring's Summerfolk go back to Mirrorlake, then Willowholm's Outfolk go back to Riverwatch.", false,
         "names two cities to join"},
        {u"六个目标，三条路线。我需要一张纸。", true, "gives away a count of routes"},
        {u"Six targets, three routes. I need a sheet of paper.", false, "gives away a count of routes"},
        {u"所有外族要超过二百三十万，所有夏族要超过二百万。四条路线，我画给各位看。", true, "gives away a count of routes"},
        {u"Understood. 4 routes. Think first, then draw.", false, "gives away a count of routes"},
        {u"在禾丰，时间条十格里的一格到五格之间。", true, "gives away a time on the time bar"},
        {u"Open it at 3/10, not before.", false, "gives away a time on the time bar"},
        {u"Close it a tenth later.", false, "gives away a time on the time bar"},
        // Ideas, rules and facts.
        {u"一条路线救不了一篇论文。", true, nullptr},
        {u"One route won't save a thesis.", false, nullptr},
        {u"同一对城市之间，同一时刻只能有一条路线。", true, nullptr},
        {u"苍湾在时间条的六格到八格闹过饥荒。", true, nullptr},
        {u"Two famines: Mistbury from 2/10 to 4/10 on the time bar, Lacquergrove from 6/10 to 8.5/10.", false, nullptr},
        {u"赭原的外族要少于二十万，苍湾的外族要超过七十五万。", true, nullptr},
        {u"镜湖缺夏族，望川缺外族。谁能补上？", true, nullptr},
        {u"……这得好几条路线。", true, nullptr},
    };
    for (const Case& c : cases) {
        // Level and language are picked by the same flag, so a line is never checked against names
        // in the other language.
        const std::vector<std::string> found =
            answerProblems(c.line, c.chinese ? *zh : *en, c.chinese ? tLanguage::zh : tLanguage::en);
        if (c.caught) {
            // Other messages may stand beside the expected one. A line that gives nothing away is
            // held to more: its list must be empty.
            EXPECT_NE(std::find(found.begin(), found.end(), std::string(c.caught)), found.end()) << toUtf8(c.line);
        } else {
            EXPECT_TRUE(found.empty()) << toUtf8(c.line) << ": " << (found.empty() ? "" : found.front());
        }
    }
}

}  // namespace
