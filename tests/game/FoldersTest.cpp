// Data and save folders: a source-folder run against an installed one, and the XDG rule.
#include <gtest/gtest.h>
#include <set>
#include "game/Folders.h"

namespace {

// The lookup answers from withData, so no real folder is needed. The executable's own folder is
// tried first, then the installed list in order, with a relative entry taken from the executable's
// folder: ../share/games/veldrane from /home/u/veldrane/ gives /home/u/share/games/veldrane. Only
// a hit from the list counts as installed.
TEST(FoldersTest, DataBesideTheExecutableWinsThenTheInstallTree) {
    struct Case {
        std::set<std::string> withData;
        std::optional<std::string> data;
        bool installed;
    };
    const std::vector<std::string> installed = {"../share/games/veldrane", "/usr/share/games/veldrane"};
    const Case cases[] = {
        {{"/home/u/veldrane", "/usr/share/games/veldrane"}, "/home/u/veldrane", false},
        {{"/home/u/share/games/veldrane", "/usr/share/games/veldrane"}, "/home/u/share/games/veldrane", true},
        {{"/usr/share/games/veldrane"}, "/usr/share/games/veldrane", true},
        {{}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto found = locateGameFolders("/home/u/veldrane/", installed,
                                             [&](const std::string& folder) { return c.withData.count(folder) > 0; });
        ASSERT_EQ(found.has_value(), c.data.has_value()) << testing::PrintToString(c.withData);
        // The assert has already matched this against an expected nullopt, so nothing is left to
        // compare.
        if (!found) continue;
        EXPECT_EQ(found->data, *c.data);
        EXPECT_EQ(found->installed, c.installed) << found->data;
    }
}

// A source run lists the current folder first; an installed one leaves it out. An absolute XDG
// folder gets /veldrane added without doubling a final slash. Unset, empty or relative, it gives
// way to .local/share under an absolute home, and without one that entry is dropped.
TEST(FoldersTest, PlayerFilesStayOutOfAnInstallTree) {
    struct Case {
        bool installed;
        const char *xdg, *home;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, "/data", "/home/u", {".", "/data/veldrane"}},
        {true, "/data", "/home/u", {"/data/veldrane"}},
        {true, "/data/", "/home/u", {"/data/veldrane"}},
        {true, "", "/home/u", {"/home/u/.local/share/veldrane"}},
        {true, nullptr, "/home/u", {"/home/u/.local/share/veldrane"}},
        {true, "relative/dir", "/home/u", {"/home/u/.local/share/veldrane"}},
        {true, nullptr, nullptr, {}},
        {true, "relative", "also-relative", {}},
        {false, nullptr, nullptr, {"."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userFileFolders(c.installed, c.xdg, c.home), c.expected)
            << (c.installed ? "installed, " : "source, ") << (c.xdg ? c.xdg : "(unset)");
}

}  // namespace
