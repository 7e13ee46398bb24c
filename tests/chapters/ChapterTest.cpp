// Every chapter lints clean, is won by a reference plan that a person can find by hand, is not won
// by doing nothing, and the last five cannot be won with a single route; the reference plan uses
// the par number of routes, and the last chapter is the one the solver works hardest on.
#include <gtest/gtest.h>
#include <regex>
#include "LabRun.h"
#include <map>
#include <sstream>
#include "model/BuiltInCatalogues.h"
#include "model/ChapterList.h"
#include "model/ChapterText.h"
#include "model/tLevelLoader.h"
#include "lab/Glossary.h"

namespace {

// The shipped chapters, as the folder lists them.
const int kChapters = static_cast<int>(chapterFiles(VELDRANE_SOURCE_DIR "/level").size());
constexpr int kFirstTwoRouteChapter = 16;

std::string chapterPath(int n) { return "level/level" + std::to_string(n) + ".lua"; }

class Chapter : public testing::TestWithParam<int> {};

// In both languages: in English every text has its translation, and each fits as the Chinese does.
TEST_P(Chapter, PassesTheLint) {
    for (const char* language : {"zh", "en"}) {
        const LabRun run = runLab("check " + chapterPath(GetParam()) + " --lang " + language);
        EXPECT_EQ(run.status, 0) << language << ": " << run.output << run.errors;
        EXPECT_EQ(run.output, "") << language;
    }
}

// A city keeps one English name in every chapter: the glossary's.
TEST_P(Chapter, EnglishCityNamesFollowTheGlossary) {
    static const std::map<std::string, std::string> glossary = [] {
        std::map<std::string, std::string> names;
        std::istringstream in(readText(sourcePath("po/glossary.tsv")));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::size_t tab = line.find('\t'), next = line.find('\t', tab + 1);
            if (tab != std::string::npos) names[line.substr(0, tab)] = line.substr(tab + 1, next - tab - 1);
        }
        return names;
    }();
    static const bool loaderReady = (registerLoaderScript(), true);
    ASSERT_TRUE(loaderReady);
    const int n = GetParam();
    const tLevelLoad load = loadLevel(sourcePath(chapterPath(n)));
    ASSERT_TRUE(load.level);
    EXPECT_TRUE(translateChapter(*load.level, loadCatalogue(tLanguage::en, "level" + std::to_string(n))).empty());
    for (const tCityRef& city : load.level->cities) {
        const auto entry = glossary.find(toUtf8(city->writtenName));
        ASSERT_NE(entry, glossary.end()) << toUtf8(city->writtenName) << " is not in po/glossary.tsv";
        EXPECT_EQ(toUtf8(city->name), entry->second) << toUtf8(city->writtenName);
    }
}

// The game's own screens keep to the glossary the chapters are checked against: the Chinese as the
// code writes it (the template's msgids) and the English catalogue's translations.
TEST(GameText, KeepsToTheGlossary) {
    const auto texts = [](const std::string& file, const std::string& key) {
        std::vector<std::string> found;
        std::istringstream in(readText(sourcePath(file)));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(key + " \"", 0) != 0) continue;
            std::string text;
            for (std::size_t at = key.size() + 2; at + 1 < line.size(); ++at) {
                if (line[at] == '\\' && at + 2 < line.size()) ++at;
                text += line[at];
            }
            if (!text.empty()) found.push_back(text);
        }
        return found;
    };
    const std::vector<std::string> chinese = texts("po/veldrane.pot", "msgid"), english = texts("po/en.po", "msgstr");
    ASSERT_GT(chinese.size(), 100u);
    ASSERT_GT(english.size(), 100u);
    for (const std::string& text : chinese)
        for (const std::string& problem : glossaryProblems(fromUtf8(text), tLanguage::zh)) ADD_FAILURE() << text << ": " << problem;
    for (const std::string& text : english)
        for (const std::string& problem : glossaryProblems(fromUtf8(text), tLanguage::en)) ADD_FAILURE() << text << ": " << problem;
}

// Every time of the plan can move 10 pixels of the time bar and every target holds by 3%.
TEST_P(Chapter, ReferencePlanWinsWithRoomToSpare) {
    const int n = GetParam();
    const LabRun run = runLab("margin " + chapterPath(n) + " level/solutions/level" + std::to_string(n) + ".plan");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    std::smatch window, slack;
    ASSERT_TRUE(std::regex_search(run.output, slack, std::regex(R"(tightest slack: ([0-9.]+)%)"))) << run.output;
    EXPECT_GE(std::stod(slack[1]), 3.0) << run.output;
    if (std::regex_search(run.output, window, std::regex(R"(narrowest window: ([0-9.]+) px)")))
        EXPECT_GE(std::stod(window[1]), 10.0) << run.output;
    else
        EXPECT_NE(run.output.find("narrowest window: none"), std::string::npos) << run.output;
}

TEST_P(Chapter, EmptyPlanDoesNotWin) {
    const int n = GetParam();
    const LabRun idle = runLab("sim " + chapterPath(n));
    ASSERT_EQ(idle.status, 0) << idle.errors;
    EXPECT_NE(idle.output.find("\"win\": 0,"), std::string::npos);
}

// The par table in docs/chapters.md, row by row: its number and whether it is proved.
struct ParRow {
    int par = -1;
    bool proved = false;
};
ParRow documentedPar(int n) {
    std::istringstream in(readText(sourcePath("docs/chapters.md")));
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| Chapter | Par | Proof", 0) == 0) inTable = true;
        else if (inTable && line.empty()) break;
        std::smatch row;
        if (inTable && std::regex_search(line, row, std::regex(R"(^\| (\d+) \| (\d+) \| ([^|]*)\|)")) && std::stoi(row[1]) == n)
            return {std::stoi(row[2]), row[3].str().rfind("proved", 0) == 0};
    }
    return {};
}

// The documented command, `par` on the chapter alone (from its hint routes), prints the table's row:
// every proof is the whole proof, a second or so at most, on two threads. Where the par is below the
// hint routes, the plan it prints instead wins with that many routes.
TEST_P(Chapter, ParMatchesTheDocumentedTable) {
    const int n = GetParam();
    const ParRow documented = documentedPar(n);
    ASSERT_GE(documented.par, 0) << "chapter " << n << " has no row in the par table";
    const LabRun run = runLab("par " + chapterPath(n) + " --threads 2 --budget 2");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    std::smatch par;
    ASSERT_TRUE(std::regex_search(run.output, par, std::regex(R"(par (\d+) route)"))) << run.output;
    EXPECT_EQ(std::stoi(par[1]), documented.par) << run.output;
    EXPECT_EQ(run.output.find("proved: no plan of fewer routes wins") != std::string::npos, documented.proved) << run.output;
    static const bool loaderReady = (registerLoaderScript(), true);
    ASSERT_TRUE(loaderReady);
    const tLevelLoad load = loadLevel(sourcePath(chapterPath(n)));
    ASSERT_TRUE(load.level);
    const bool fromHints = run.output.find("(the chapter's hint routes)") != std::string::npos;
    EXPECT_EQ(fromHints, static_cast<std::size_t>(documented.par) == load.level->hintRoutes.size()) << run.output;
    if (!fromHints) {
        const LabRun played = runLab("sim " + chapterPath(n) + " '" + writeScratch("par" + std::to_string(n) + ".plan", run.output) + "'");
        EXPECT_NE(played.output.find("\"win\": 1,"), std::string::npos) << run.output;
    }
}

// Chapters 15 and 20 were won by three routes, one fewer than their hint routes, through a route
// closed again at an earlier time than its reopen, which then acted again after the gap while the
// map showed it closed. The earlier close takes the reopen back now: those plans no longer apply
// (the later close of a route no longer open there is refused) or win.
TEST(ChapterPar, ThreeRoutesThatActAgainAfterAGapNoLongerWinFifteenAndTwenty) {
    for (const int n : {15, 20}) {
        const std::string plan = "tests/chapters/fixtures/three-routes/level" + std::to_string(n) + ".plan";
        const LabRun run = runLab("sim " + chapterPath(n) + " " + plan);
        EXPECT_EQ(run.output.find("\"win\": 1,"), std::string::npos) << n << ": " << run.output << run.errors;
    }
}

// Given the reference plan instead, `par` comes to the table's par: the plan's own count of routes,
// or fewer where a shorter plan turns up (15 and 20).
TEST_P(Chapter, ReferencePlanComesToTheDocumentedPar) {
    const int n = GetParam();
    const LabRun run = runLab("par " + chapterPath(n) + " --plan level/solutions/level" + std::to_string(n) +
                              ".plan --budget 2 --threads 2");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    std::smatch par;
    ASSERT_TRUE(std::regex_search(run.output, par, std::regex(R"(par (\d+) route)"))) << run.output;
    EXPECT_EQ(std::stoi(par[1]), documentedPar(n).par) << run.output;
}

// The game takes a chapter's par from its hint routes, which are a winning plan of that many
// routes: they must be as many as the reference plan's, and every chapter offers its hints.
TEST_P(Chapter, HintRoutesAreAsManyAsTheReferencePlansRoutes) {
    const int n = GetParam();
    static const bool loaderReady = (registerLoaderScript(), true);
    ASSERT_TRUE(loaderReady);
    const tLevelLoad load = loadLevel(sourcePath(chapterPath(n)));
    ASSERT_TRUE(load.level) << chapterPath(n);
    const std::string plan = readText(sourcePath("level/solutions/level" + std::to_string(n) + ".plan"));
    std::size_t routes = 0;
    for (size_t at = plan.find("\ncreate "); at != std::string::npos; at = plan.find("\ncreate ", at + 1)) ++routes;
    EXPECT_EQ(load.level->hintRoutes.size(), routes);
    EXPECT_FALSE(load.level->hints.empty());
}

std::string chapterName(const testing::TestParamInfo<int>& info) { return "Chapter" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(AllChapters, Chapter, testing::Range(1, kChapters + 1), chapterName);

class LateChapter : public testing::TestWithParam<int> {};

TEST_P(LateChapter, NeedsMoreThanOneRoute) {
    const LabRun run = runLab("oneroute " + chapterPath(GetParam()));
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    EXPECT_NE(run.errors.find("no single route wins"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(LastFive, LateChapter, testing::Range(kFirstTwoRouteChapter, kChapters + 1), chapterName);

// By the solver's count of plans tried with its default seed, the finale is the hardest chapter.
TEST(LastChapter, TheSolverWorksHardestOnIt) {
    long most = 0;
    int hardest = 0;
    for (int n = 1; n <= kChapters; ++n) {
        const LabRun run = runLab("solve " + chapterPath(n));
        ASSERT_EQ(run.status, 0) << n << run.errors;
        std::smatch plans;
        ASSERT_TRUE(std::regex_search(run.output, plans, std::regex(R"(after (\d+) plans)"))) << run.output;
        if (std::stol(plans[1]) > most) {
            most = std::stol(plans[1]);
            hardest = n;
        }
    }
    EXPECT_EQ(hardest, kChapters) << most;
}

// Its conversations are shown in the second speaker's box only, so a first-speaker line would go unseen.
TEST(LastChapter, OnlyTheSecondSpeakerTalks) {
    const std::string text = readText(sourcePath(chapterPath(kChapters)));
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\{\s*1\s*,\s*")")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\{\s*2\s*,\s*")")));
}

}  // namespace
