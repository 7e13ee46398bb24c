// Input recordings: what is written reads back frame for frame; damaged files are refused clearly.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "app/InputRecording.h"

namespace {

// With no text nothing is written and only the path comes back, for a recorder to create the file
// or for a name that should not exist.
std::string scratchFile(const std::string& name, const std::string& text = "") {
    const std::string path = testing::TempDir() + name;
    if (!text.empty()) std::ofstream(path) << text;
    return path;
}

// Frames 0 and 1 are equal and frame 2 differs, so the file should hold one repeat line, r 1,
// while reading still gives back three frames. The pointer values are compared exactly, so the
// text must keep enough digits to restore each float.
TEST(InputRecordingTest, FramesReadBackExactlyWithRepeatsFolded) {
    std::vector<tFrameInput> frames(3);
    frames[0].pointerX = 123.456789f;  // letterboxed pointers are not whole numbers
    frames[0].pointerY = 0.1f;
    frames[1] = frames[0];
    frames[2].leftDown = true;
    frames[2].leftPresses = 2;
    frames[2].rightPresses = 1;
    frames[2].wheel = -3;
    frames[2].keys = {KEY_ESCAPE, KEY_Z | KEY_CTRL};
    frames[2].closeRequested = true;
    const std::string path = scratchFile("round.rec");
    tInputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, 7, error)) << error;
    for (const auto& f : frames) recorder.add(f);
    // The recording must be finished before it is read, since a file without its end line is
    // refused as cut short.
    ASSERT_TRUE(recorder.finish());

    const auto read = readInputRecording(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->progress, 7);
    EXPECT_EQ(read->frames, frames);
    std::ifstream text(path);
    const std::string all((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\nr 1\n"), std::string::npos) << all;
}

TEST(InputRecordingTest, DamagedRecordingsAreRefusedWithTheirLine) {
    const std::string head = "veldrane-input 1\nprogress 1\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"cut short", head + "f 1 2 0 0 0 0 - 0\n", ":3: cut short"},
        {"another version", "veldrane-input 99\n", ":1: recording version 99"},
        {"not a recording", "hello\n", ":1: not a VELDRANE input recording"},
        {"bad frame", head + "f 1 2 7 0 0 0 - 0\nend\n", ":3: malformed frame line"},
        {"bad keys", head + "f 1 2 0 0 0 0 27,x 0\nend\n", ":3: malformed frame line"},
        {"repeat first", head + "r 3\nend\n", ":3: a repeat before any frame"},
        {"after the end", head + "end\nf 1 2 0 0 0 0 - 0\n", ":4: text after the end line"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readInputRecording(scratchFile("bad.rec", c.text), error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // The added suffix names a file that nothing has written, so opening it has to fail.
    EXPECT_FALSE(readInputRecording(scratchFile("none.rec") + ".missing", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// The only frame holds a press, so the frame after the end also shows that the last click is not
// played again while the replay asks to close.
TEST(InputRecordingTest, AReplayPastItsEndAsksToClose) {
    tFrameInput only;
    only.leftDown = true;
    only.leftPresses = 1;
    tReplayInput replay({only});
    EXPECT_EQ(replay.readFrame(), only);
    const tFrameInput after = replay.readFrame();
    EXPECT_TRUE(after.closeRequested);
    EXPECT_EQ(after.leftPresses, 0);
}

}  // namespace
