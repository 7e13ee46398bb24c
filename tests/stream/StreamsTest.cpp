// Stream locations: plain files, embedded files, zip members, and the saved 32-bit integer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include "stream/Streams.h"

namespace {

namespace fs = std::filesystem;

class Streams : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("veldrane-streams-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string file(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // An archive with one member stored as is and one compressed.
    std::string archive(const std::string& name) {
        const std::string path = (folder / name).string();
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        const struct {
            const char* member;
            std::string bytes;
            int method;
        } members[] = {{"plain.txt", "stored\r\nbytes", 0}, {"dir/font.bdf", std::string(5000, 'x') + '\0' + "end", Z_DEFLATED}};
        for (const auto& m : members) {
            EXPECT_EQ(zipOpenNewFileInZip(zip, m.member, nullptr, nullptr, 0, nullptr, 0, nullptr, m.method,
                                          Z_DEFAULT_COMPRESSION), ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(zip, m.bytes.data(), static_cast<unsigned>(m.bytes.size())), ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        }
        EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
        return path;
    }
};

TEST_F(Streams, PlainFilesReadWholeAndExact) {
    const std::string bytes("line\r\n\0\xff end", 12);
    EXPECT_EQ(readStream(file("data.bin", bytes)), bytes);
    EXPECT_EQ(readStream(file("empty.txt", "")), "");
    EXPECT_EQ(readStream((folder / "absent.txt").string()), std::nullopt);
    EXPECT_EQ(readStream(folder.string()), std::nullopt);  // a folder is no file
}

TEST_F(Streams, EmbeddedFilesAreFoundByName) {
    registerIncbin("probe.txt", std::string("first\0", 6));
    EXPECT_EQ(readStream("incbin::probe.txt"), std::string("first\0", 6));
    registerIncbin("probe.txt", "second");
    EXPECT_EQ(readStream("incbin::probe.txt"), "second");
    EXPECT_EQ(readStream("incbin::PROBE.txt"), std::nullopt);
    EXPECT_EQ(readStream("incbin::"), std::nullopt);
}

TEST_F(Streams, ZipMembersReadStoredAndCompressed) {
    const std::string zip = archive("pack.zip");
    EXPECT_EQ(readStream("zip::" + zip + "//plain.txt"), "stored\r\nbytes");
    EXPECT_EQ(readStream("zip::" + zip + "//dir/font.bdf"), std::string(5000, 'x') + '\0' + "end");

    const std::string missing[] = {
        "zip::" + zip + "//PLAIN.TXT",                       // member names keep their case
        "zip::" + zip + "//absent.txt",
        "zip::" + zip,                                       // no member named
        "zip::" + (folder / "absent.zip").string() + "//plain.txt",
        "zip::" + file("fake.zip", "not a zip") + "//plain.txt",
    };
    for (const std::string& location : missing) EXPECT_EQ(readStream(location), std::nullopt) << location;
}

TEST_F(Streams, PrefetchedReadIsTakenOnceThenReadsAreFresh) {
    const std::string zip = archive("pack.zip");
    const std::string member = "zip::" + zip + "//dir/font.bdf";
    prefetchStream(member);
    EXPECT_EQ(readStream(member), std::string(5000, 'x') + '\0' + "end");
    const std::string path = file("data.txt", "before");
    prefetchStream(path);
    EXPECT_EQ(readStream(path), "before");
    file("data.txt", "after");
    EXPECT_EQ(readStream(path), "after");
    prefetchStream((folder / "absent.txt").string());
    EXPECT_EQ(readStream((folder / "absent.txt").string()), std::nullopt);
}

TEST_F(Streams, DamagedZipMemberIsRefused) {
    const std::string zip = archive("pack.zip");
    std::string bytes = fileBytes(zip);
    const size_t at = bytes.find("stored");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'S';  // the stored CRC no longer matches
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(readStream("zip::" + zip + "//plain.txt"), std::nullopt);
}

TEST_F(Streams, Int32RoundTripsLittleEndian) {
    const std::string path = (folder / "game.cfg").string();
    const struct {
        int32_t value;
        std::string bytes;
    } cases[] = {
        {4, std::string("\x04\0\0\0", 4)},
        {0, std::string(4, '\0')},
        {-1, "\xff\xff\xff\xff"},
        {0x01020304, "\x04\x03\x02\x01"},
        {INT_MAX, "\xff\xff\xff\x7f"},
        {INT_MIN, std::string("\0\0\0\x80", 4)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeInt32LE(path, c.value)) << c.value;
        EXPECT_EQ(fileBytes(path), c.bytes) << c.value;
        EXPECT_EQ(readInt32LE(path), c.value);
    }
}

TEST_F(Streams, Int32ReadNeedsFourBytes) {
    EXPECT_EQ(readInt32LE(file("short.cfg", "\x05\0\0")), std::nullopt);
    EXPECT_EQ(readInt32LE(file("empty.cfg", "")), std::nullopt);
    EXPECT_EQ(readInt32LE((folder / "absent.cfg").string()), std::nullopt);
    EXPECT_EQ(readInt32LE(file("long.cfg", std::string("\x07\0\0\0trailing", 12))), 7);
}

TEST_F(Streams, Int32WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = file("game.cfg", "a much longer old content");
    ASSERT_TRUE(writeInt32LE(path, 9));
    EXPECT_EQ(fileBytes(path), std::string("\x09\0\0\0", 4));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Streams, Int32WriteFailureLeavesNothingBehind) {
    EXPECT_FALSE(writeInt32LE((folder / "absent" / "game.cfg").string(), 3));

    // A folder in the save's place is not replaced, and no temporary is left beside it.
    const fs::path taken = folder / "game.cfg";
    fs::create_directories(taken / "inside");
    EXPECT_FALSE(writeInt32LE(taken.string(), 3));
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Player files are found where players and other programs can put anything: each kind of thing
// that is not a small regular file is refused by type or size before a byte is kept.
TEST_F(Streams, LimitedReadRefusesWhatIsNoSmallRegularFile) {
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path sparse = folder / "huge.cfg";  // 3 GB on paper, no blocks on disk
    std::ofstream(sparse).close();
    fs::resize_file(sparse, 3ull << 30);
    const struct {
        std::string path;
        tLimitedRead::Outcome outcome;
        std::string problem;
    } cases[] = {
        {file("small.cfg", "1234"), tLimitedRead::read, ""},
        {file("exact.cfg", std::string(100, 'x')), tLimitedRead::read, ""},
        {file("over.cfg", std::string(101, 'x')), tLimitedRead::tooLarge, "larger than"},
        {sparse.string(), tLimitedRead::tooLarge, "larger than"},
        {fifo.string(), tLimitedRead::notRegularFile, "not a regular file"},  // would hang a plain open
        {"/dev/zero", tLimitedRead::notRegularFile, "not a regular file"},   // would never end
        {folder.string(), tLimitedRead::notRegularFile, "not a regular file"},
        {(folder / "absent").string(), tLimitedRead::missing, "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = std::chrono::steady_clock::now();
        const tLimitedRead got = readFileLimited(c.path, 100);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_NE(got.problem().find(c.problem), std::string::npos) << got.problem();
        if (c.outcome == tLimitedRead::read) {
            EXPECT_EQ(got.bytes, fileBytes(c.path));
        } else {
            EXPECT_TRUE(got.bytes.empty());
        }
    }
    // A file that reports no size but has content (as /proc files do) is still held to the limit.
    EXPECT_EQ(readFileLimited("/proc/self/maps", 10).outcome, tLimitedRead::tooLarge);
    EXPECT_EQ(readInt32LE(fifo.string()), std::nullopt);
    EXPECT_EQ(readInt32LE("/dev/zero"), std::nullopt);
    EXPECT_EQ(readInt32LE(sparse.string()), std::nullopt);
}

// Someone who can write in the save folder plants links where the writer will write: the link's
// target must stay as it was, and a save that is itself a link or a pipe is left alone.
TEST_F(Streams, AtomicWriteFollowsNoLink) {
    const std::string victim = file("victim.txt", "keep me");
    const std::string save = (folder / "game.cfg").string();
    fs::create_symlink(victim, save + ".tmp");  // the temporary name an older writer used
    ASSERT_TRUE(writeInt32LE(save, 5));
    EXPECT_EQ(fileBytes(victim), "keep me");
    EXPECT_EQ(readInt32LE(save), 5);
    EXPECT_TRUE(fs::is_symlink(save + ".tmp"));

    const std::string linkedSave = (folder / "settings.cfg").string();
    fs::create_symlink(victim, linkedSave);
    EXPECT_FALSE(writeFileAtomically(linkedSave, "volume 3\n"));
    EXPECT_EQ(fileBytes(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(linkedSave));

    const fs::path pipeSave = folder / "plan.txt";
    ASSERT_EQ(::mkfifo(pipeSave.c_str(), 0600), 0);
    EXPECT_FALSE(writeFileAtomically(pipeSave.string(), "plan"));
    EXPECT_TRUE(fs::is_fifo(pipeSave));
    // Nothing else was left behind: the victim, the save and the three planted names.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
}

}  // namespace
