// Player files that are no small regular file (a pipe, a device, a folder, gigabytes on paper): the
// game starts at once, defaults what it cannot read, says so, and reads nothing past the limit.
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include "tests/support/GameFixture.h"
#include "game/PlanStore.h"
#include "game/Settings.h"
#include "game/UserFiles.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { pipe, deviceLink, huge, folder };

// Puts a hostile thing of `kind` at `path`; the huge one is sparse, so it costs no disk.
void plant(const fs::path& path, Kind kind) {
    switch (kind) {
    case Kind::pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Kind::deviceLink: fs::create_symlink("/dev/zero", path); break;
    case Kind::huge:
        std::ofstream(path).close();
        fs::resize_file(path, (std::uintmax_t{21} << 30) / 10);  // 2.1 GB
        break;
    case Kind::folder: fs::create_directory(path); break;
    }
}

const struct {
    Kind kind;
    const char* said;
} kHostile[] = {
    {Kind::pipe, "not a regular file"},
    {Kind::deviceLink, "not a regular file"},
    {Kind::huge, "larger than"},
    {Kind::folder, "not a regular file"},
};

using Clock = std::chrono::steady_clock;

TEST_F(GameTest, HostileProgressAndSettingsFilesAreDefaultedWithAMessage) {
    for (const char* name : {"game.cfg", kSettingsFile}) {
        for (const auto& c : kHostile) {
            SCOPED_TRACE(std::string(name) + " " + c.said + " " + std::to_string(int(c.kind)));
            ScratchFolder folder;
            plant(folder.root / name, c.kind);
            testing::internal::CaptureStdout();
            const auto started = Clock::now();
            SharedScope scope;
            tGame next(scope.assets, scope.music, folder.folders());
            next.init();
            const auto took = Clock::now() - started;
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_LT(took, std::chrono::seconds(1));
            EXPECT_EQ(next.levelSelector.passedLevel, 1);
            EXPECT_EQ(next.settings, tSettings{});
            EXPECT_NE(out.find(std::string(name) + " is " + c.said), std::string::npos) << out;
            // The game's later saves replace an oversized file, and leave anything else as it is.
            const fs::file_type planted = fs::symlink_status(folder.root / name).type();
            next.levelSelector.passedLevel = 3;
            next.levelSelector.saveProgress(next.folders);
            next.changeVolume(-1);
            if (c.kind == Kind::huge) {
                EXPECT_LT(fs::file_size(folder.root / name), 1024u);  // the game's own few lines
            } else {
                EXPECT_EQ(fs::symlink_status(folder.root / name).type(), planted);
            }
            tGame after(scope.assets, scope.music, folder.folders());
            after.init();
            EXPECT_EQ(after.levelSelector.passedLevel, 3);
            EXPECT_EQ(after.settings.volume, tSettings::kDefaultVolume - 1);
        }
    }
}

// A plan file that is no small regular file comes back as damaged, so the plan store sets it aside
// rather than reading it, or finding nothing and leaving it in the way at every entry.
TEST(HostilePlanFiles, AreToldApartAsDamaged) {
    for (const auto& c : kHostile) {
        SCOPED_TRACE(c.said);
        ScratchFolder folder;
        const std::string name = tPlanStore::fileName(1);
        plant(folder.root / name, c.kind);
        const auto started = Clock::now();
        const std::optional<tUserFile> file = readUserFile(folder.folders(), name);
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->usable());
        EXPECT_TRUE(file->text.empty());
        EXPECT_NE(file->damage.find(c.said), std::string::npos) << file->damage;
        EXPECT_EQ(file->path, (folder.root / name).string());
    }
    // Within the limit the same file reads as it is; one byte over, it is damaged.
    ScratchFolder folder;
    std::ofstream(folder.root / "edge.plan") << std::string(100, '#');
    EXPECT_TRUE(readUserFile(folder.folders(), "edge.plan", 100)->usable());
    EXPECT_NE(readUserFile(folder.folders(), "edge.plan", 99)->damage.find("larger than 99 bytes"), std::string::npos);
}

}  // namespace

namespace {

// What a plan file says of hints and par is held to what a chapter can have: "提示 9999/3" or a par
// of 9999 in the at-par green would be the file's word over the chapter's.
TEST(HostilePlanFiles, HintAndParCountsAreHeldToWhatAChapterCanHave) {
    ScratchFolder folder;
    std::ofstream(folder.root / tPlanStore::fileName(1)) << "# hints-used 9999\n";
    std::ofstream(folder.root / tPlanStore::wonFileName(1)) << "# routes-and-par 1 9999\n";
    const tPlanStore::tKept kept = tPlanStore::kept(folder.folders(), 1);
    EXPECT_LE(kept.hintsUsed, 22);
    EXPECT_EQ(kept.wonRoutes, 1);
    EXPECT_FALSE(kept.atPar());
}

}  // namespace
