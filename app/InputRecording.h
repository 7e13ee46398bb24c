// Recordings of a run's input, one record per frame, for replaying the same run without a window.
//
// The file is text, so it reads in a diff:
//   veldrane-input 1          format name and version
//   progress N                the saved progress the run started from
//   language zh               the language the run was played in (zh or en; version 2 on)
//   settings M S K            what the run's settings made of it (version 4 on): reduced motion 0
//                             or 1, the text speed by name, the keys of every action by code,
//                             comma-separated in the actions' order (game/KeyBindings.h)
//   f X Y D LP RP W K C       one frame: pointer (drawing space, exact), buttons down (bit 1 left,
//                             bit 2 right; bit 4 Shift held, version 3 on; bit 8 the pointer is a
//                             finger, version 4 on; bit 16 a small wide screen, bit 32 one held
//                             upright, version 8 on), left and right presses, wheel notches, the keys pressed
//                             as comma-separated codes ("-" for none), 1 when closing was requested
//   p HEX                     the text pasted in the next frame, its bytes in hex (version 5 on)
//   t HEX                     the text typed in the next frame, its bytes in hex (version 6 on; after
//                             the frame's paste line, if it has one)
//   r N                       the previous frame N more times
//   end                       the run ended here (a file without it was cut short)
#pragma once
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include "game/InputVersion.h"
#include "game/Settings.h"
#include "model/Language.h"
#include "platform/api/Input.h"
#include "ui/Layout.h"

// The versions and what each brought are the game's (game/InputVersion.h).
inline constexpr int kInputRecordingVersion = kInputVersion;
inline constexpr int kFirstSnappingRecording = kFirstSnappingInput;
// A run starts at chapter 1 at least and at most one past the last chapter (all passed).
inline constexpr int kMaxRecordedProgress = layout::kChapterCount + 1;
// What a replay takes: an hour of play at 60 frames a second, from a file of at most 64 MiB (an
// hour of frames that all differ is about 10 MiB), whose lines are at most 4 KiB.
inline constexpr long kMaxRecordingFrames = 60L * 60 * 60;
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxRecordingLine = 4096;
// More presses or wheel notches in one frame than any hand makes; a frame over it is damaged.
inline constexpr int kMaxRecordedPressesPerFrame = 1000;

// The settings that change what a run does with its input: a replay plays under the recorded ones.
struct tRecordedSettings {
    bool reduceMotion = false;
    tSettings::tTextSpeed textSpeed = tSettings::tTextSpeed::NORMAL;
    tKeyBindings keys = defaultKeyBindings();
    bool operator==(const tRecordedSettings&) const = default;
};

struct tInputRecording {
    int version = kInputRecordingVersion;
    int progress = 1;
    tLanguage language = tLanguage::zh;
    // Before version 4: the defaults, which those runs were played with.
    tRecordedSettings settings;
    std::vector<tFrameInput> frames;
    // Whether the recorded run's time cursor snapped and stepped, so that its replay does the same.
    bool snapsCursor() const { return version >= kFirstSnappingRecording; }
};

// Writes frames as they come, folding repeats; the file is complete once finish() has run.
class tInputRecorder {
public:
    // Opens `path` for writing; false (with `error`) when it cannot be created.
    bool open(const std::string& path, int progress, tLanguage language, const tRecordedSettings& settings,
              std::string& error);
    void add(const tFrameInput& frame);
    // Writes what is pending and the end line, and closes the file.
    bool finish();
    ~tInputRecorder();

private:
    void flushRepeats();
    std::FILE* file_ = nullptr;
    std::optional<tFrameInput> last_;
    int repeats_ = 0;
};

// Reads a whole recording; nullopt with `error` ("PATH:LINE: message") when it is unreadable, no
// regular file, over one of the limits above, of another version, malformed or cut short, or starts
// from a progress no run can have (1 to `maxProgress`).
std::optional<tInputRecording> readInputRecording(const std::string& path, std::string& error,
                                                  int maxProgress = kMaxRecordedProgress);

// Records what another source reads, frame by frame.
class tRecordingInput final : public tInput {
public:
    tRecordingInput(tInput& source, tInputRecorder& recorder) : source_(source), recorder_(recorder) {}
    tFrameInput readFrame() override;
    void wantText(bool wanted) override { source_.wantText(wanted); }

private:
    tInput& source_;
    tInputRecorder& recorder_;
};

// Hands out a recording's frames in order; past the end it asks to close, so a replay always ends.
class tReplayInput final : public tInput {
public:
    explicit tReplayInput(std::vector<tFrameInput> frames) : frames_(std::move(frames)) {}
    tFrameInput readFrame() override;

private:
    std::vector<tFrameInput> frames_;
    std::size_t next_ = 0;
};

// A recording's frames shown on a display: the display's own input is still read each frame, so
// its window stays answered and a close asked there ends the run; the rest of it is left unused.
class tWatchedReplayInput final : public tInput {
public:
    tWatchedReplayInput(tInput& display, std::vector<tFrameInput> frames) : display_(display), replay_(std::move(frames)) {}
    tFrameInput readFrame() override;

private:
    tInput& display_;
    tReplayInput replay_;
};
