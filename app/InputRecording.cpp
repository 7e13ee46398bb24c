// Writing and reading input recordings.
#include "app/InputRecording.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include "stream/Streams.h"

namespace {

// Writes a run's input as text lines and reads such a file back into frames. The recorder writes a
// header first, then takes one frame at a time and folds equal neighbours into a repeat count. The
// reader takes the same lines in the same order and gives up at the first one that breaks a rule,
// so what the writer puts out and what the reader accepts must change together. The input classes
// at the end sit between a source and the game: one records each frame it passes on, the others
// play stored frames back.
constexpr char kHexDigits[] = "0123456789abcdef";

// A line of `kind` with the text's bytes in hex, or nothing for no text.
std::string hexLine(const char* kind, const std::string& text, std::size_t most) {
    // No line at all for empty text: the reader refuses a "p" or "t" line without digits.
    if (text.empty()) return {};
    std::string line = std::string(kind) + " ";
    // The text is cut at `most` bytes, the same limit the reader holds the line to. The bytes are
    // taken as unsigned because a negative char shifted right would index before the digits; 'J'
    // (0x4A) becomes "4a".
    for (unsigned char c : text.substr(0, most)) {
        line += kHexDigits[c >> 4];
        line += kHexDigits[c & 15];
    }
    return line + "\n";
}

// Puts a frame's paste line first, then its typed text line, then the "f" line. The reader holds
// both texts until the frame line comes, and takes a paste line only before a typed one.
std::string frameLine(const tFrameInput& f) {
    const std::string pasted = hexLine("p", f.pasted, kMostPastedBytes) + hexLine("t", f.text, kMostTypedBytes);
    char numbers[160];
    // Nine significant digits are enough to bring any float back exactly, so a replay points at
    // the same spot. The flags add up to one number: left button, Shift and a SMALL screen give 1
    // + 4 + 16 = 21.
    std::snprintf(numbers, sizeof numbers, "f %.9g %.9g %d %d %d %d ", double(f.pointerX), double(f.pointerY),
                  (f.leftDown ? 1 : 0) | (f.rightDown ? 2 : 0) | (f.shiftDown ? 4 : 0) | (f.touch ? 8 : 0) |
                      (f.screen == tScreenShape::SMALL ? 16 : f.screen == tScreenShape::UPRIGHT ? 32 : 0),
                  f.leftPresses,
                  f.rightPresses, f.wheel);
    std::string line = numbers;
    // The reader splits the line at spaces, so a frame without keys still needs a word here;
    // otherwise the close flag would be read as the keys.
    if (f.keys.empty()) line += "-";
    for (std::size_t i = 0; i < f.keys.size(); ++i) line += (i ? "," : "") + std::to_string(f.keys[i]);
    line += f.closeRequested ? " 1\n" : " 0\n";
    return pasted + line;
}

// The first 40 bytes of a line, with anything unprintable as '?', to quote in a message.
std::string printableStart(const std::string& line) {
    std::string out = line.substr(0, 40);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return out;
}

// The bytes of a "p" line's hex digits; false for an odd count, another character or too many.
bool parseHex(const std::string& text, std::string& bytes) {
    // Two digits make one byte, so the limit is checked on half the length, before anything is
    // decoded.
    if (text.size() % 2 || text.size() / 2 > kMostPastedBytes) return false;
    auto digit = [](char c) {
        // strchr also finds the string's closing zero, which would pass as digit 16, so a zero
        // character is turned away first. Capital letters are not found either: only the lowercase
        // digits the writer uses are read.
        const char* at = c ? std::strchr(kHexDigits, c) : nullptr;
        return at ? static_cast<int>(at - kHexDigits) : -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return !bytes.empty();
}

// Appends the codes of a comma-separated list to `keys`: "13,27" gives 13 and 27, and "-" leaves
// the list as it was. On false, codes read before the bad one may already be in `keys`.
bool parseKeys(const std::string& text, std::vector<int>& keys) {
    if (text == "-") return true;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            const int code = std::stoi(item, &used);
            // stoi stops quietly at the first character that is no digit, so "12x" would pass as
            // 12 without the length check. An empty item or a number too big for an int throws and
            // ends in the catch below.
            if (used != item.size() || code <= 0) return false;
            keys.push_back(code);
        } catch (...) {
            return false;
        }
    }
    return !keys.empty();
}

}  // namespace

// Writes the header lines in the order readInputRecording expects them: version, progress,
// language, settings. The recorder must be opened before add() has any effect.
bool tInputRecorder::open(const std::string& path, int progress, tLanguage language, const tRecordedSettings& settings,
                          std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording \"" + path + "\"";
        return false;
    }
    std::fprintf(file_, "veldrane-input %d\nprogress %d\nlanguage %s\nsettings %d %s ", kInputRecordingVersion, progress,
                 languageCode(language), settings.reduceMotion ? 1 : 0, std::string(textSpeedName(settings.textSpeed)).c_str());
    // Completes the settings line begun above with one code per action. The reader wants exactly
    // kActionCount of them.
    for (int k = 0; k < kActionCount; ++k) std::fprintf(file_, "%s%d", k ? "," : "", settings.keys.keys[std::size_t(k)]);
    std::fputc('\n', file_);
    return true;
}

// Writes the pending count as an "r" line. It has to run before another frame line or the end line
// is written, because the reader applies a repeat to the frame just before it.
void tInputRecorder::flushRepeats() {
    if (repeats_ > 0) std::fprintf(file_, "r %d\n", repeats_);
    repeats_ = 0;
}

void tInputRecorder::add(const tFrameInput& frame) {
    if (!file_) return;
    // A frame equal to the last one is only counted: three equal frames become one "f" line and "r
    // 2".
    if (last_ && *last_ == frame) {
        ++repeats_;
        return;
    }
    flushRepeats();
    std::fputs(frameLine(frame).c_str(), file_);
    last_ = frame;
}

bool tInputRecorder::finish() {
    if (!file_) return false;
    flushRepeats();
    std::fputs("end\n", file_);
    // Flushing brings out write errors still hidden in the buffer, and ferror tells of any from
    // earlier writes. Both are asked before the file is closed.
    const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    std::fclose(file_);
    // With the pointer cleared, the destructor does not close the file a second time and a later
    // add() does nothing.
    file_ = nullptr;
    return ok;
}

// Closes a file that finish() never reached, without pending repeats or the end line, so the
// reader will refuse it as cut short.
tInputRecorder::~tInputRecorder() {
    if (file_) std::fclose(file_);
}

std::optional<tInputRecording> readInputRecording(const std::string& path, std::string& error, int maxProgress) {
    const tLimitedRead file = readFileLimited(path, kMaxRecordingBytes);
    if (file.outcome == tLimitedRead::missing || file.outcome == tLimitedRead::unreadable) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    if (file.outcome != tLimitedRead::read) {
        error = path + ": " + file.problem() + ", not a recording";
        return std::nullopt;
    }
    const std::string& text = file.bytes;
    std::size_t next = 0;
    std::string line;
    // One line at a time from the text; false at its end or for a line past the limit.
    bool longLine = false;
    // A line past the limit still counts as read: the result is true, `longLine` is set and `line`
    // is left empty. Each caller therefore has to look at `longLine` before it uses the line. A
    // last line without a newline is read like the others.
    auto getLine = [&]() {
        if (next >= text.size()) return false;
        std::size_t end = text.find('\n', next);
        if (end == std::string::npos) end = text.size();
        longLine = end - next > kMaxRecordingLine;
        line.assign(text, next, longLine ? 0 : end - next);
        next = end + 1;
        return true;
    };
    tInputRecording recording;
    bool hasLanguage = false;
    int number = 0;
    // Sets the message with the current line number and returns nullopt, so a caller can return
    // its result directly. The header steps raise `number` before reading, so a missing line is
    // reported under the number it would have had.
    auto fail = [&](const std::string& message) {
        error = path + ":" + std::to_string(number) + ": " + message;
        return std::nullopt;
    };
    const std::string tooLong = "a line longer than " + std::to_string(kMaxRecordingLine) + " bytes";
    ++number;
    if (!getLine()) return fail("empty file, not a recording");
    if (longLine) return fail(tooLong);
    {
        std::istringstream head(line);
        std::string name;
        int version = 0;
        if (!(head >> name >> version) || name != "veldrane-input") return fail("not a VELDRANE input recording");
        if (version < 1 || version > kInputRecordingVersion)
            return fail("recording version " + std::to_string(version) + ", this game reads versions 1 to " +
                        std::to_string(kInputRecordingVersion));
        // Version 1 came before the language line: those runs were played in Chinese.
        hasLanguage = version >= 2;
        recording.version = version;
    }
    ++number;
    if (!getLine()) return fail("cut short before its progress line");
    if (longLine) return fail(tooLong);
    {
        std::istringstream fields(line);
        std::string word, rest;
        // The last extraction is meant to fail: if it succeeds, there is something after the
        // number and the line is refused.
        if (!(fields >> word >> recording.progress) || word != "progress" || (fields >> rest))
            return fail("expected \"progress N\"");
        if (recording.progress < 1 || recording.progress > maxProgress)
            return fail("progress " + std::to_string(recording.progress) + " is no chapter a run can start from (1 to " +
                        std::to_string(maxProgress) + ")");
    }
    if (hasLanguage) {
        ++number;
        if (!getLine()) return fail("cut short before its language line");
        if (longLine) return fail(tooLong);
        std::istringstream fields(line);
        std::string word, code, rest;
        const std::optional<tLanguage> language =
            fields >> word >> code && word == "language" && !(fields >> rest) ? parseLanguage(code) : std::nullopt;
        // Only two-letter codes are taken, whatever else parseLanguage may understand.
        if (!language || code.size() != 2) return fail("expected \"language zh\" or \"language en\"");
        recording.language = *language;
    }
    if (recording.version >= kFirstPlanStripInput) {
        ++number;
        if (!getLine()) return fail("cut short before its settings line");
        if (longLine) return fail(tooLong);
        std::istringstream fields(line);
        std::string word, speed, keyList, rest;
        int motion = -1;
        const bool shaped = fields >> word >> motion >> speed >> keyList && word == "settings" && !(fields >> rest);
        const std::optional<tSettings::tTextSpeed> textSpeed = shaped ? textSpeedNamed(speed) : std::nullopt;
        tKeyBindings keys;
        std::istringstream codes(keyList);
        std::string code;
        int k = 0;
        bool keysRead = true;
        while (keysRead && std::getline(codes, code, ',')) {
            int value = 0;
            const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
            // The bound on `k` is tested before the array is written, so a list with too many keys
            // stops here instead of running past the end. A list with too few is caught by the
            // count below.
            keysRead = k < kActionCount && ec == std::errc() && end == code.data() + code.size() && bindableKey(value);
            if (keysRead) keys.keys[std::size_t(k++)] = value;
        }
        if (!shaped || (motion != 0 && motion != 1) || !textSpeed || !keysRead || k != kActionCount)
            return fail("expected \"settings\" with reduced motion (0 or 1), a text speed and the keys of every action");
        recording.settings = {motion == 1, *textSpeed, keys};
    }
    const std::string tooMany = "more than " + std::to_string(kMaxRecordingFrames) +
                                " frames (an hour of play), more than a recording may hold";
    bool ended = false;
    std::optional<std::string> pasted;  // a "p" line's text, for the frame line after it
    std::optional<std::string> typed;   // a "t" line's text, likewise
    while (getLine()) {
        ++number;
        if (longLine) return fail(tooLong);
        if (ended) return fail("text after the end line");
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        // Text waiting for its frame may be followed only by that frame, or by a typed text line
        // after a paste. This also keeps "r" and "end" from coming between them.
        if (pasted && kind != "f" && kind != "t") return fail("a paste line not followed by its frame line");
        if (typed && kind != "f") return fail("a typed text line not followed by its frame line");
        if (kind == "end") {
            ended = true;
        } else if (kind == "p" && recording.version >= kFirstShareInput) {
            std::string hex, rest;
            std::string bytes;
            if (pasted || !(fields >> hex) || (fields >> rest) || !parseHex(hex, bytes)) return fail("malformed paste line");
            pasted = std::move(bytes);
        } else if (kind == "t" && recording.version >= kFirstEditorInput) {
            std::string hex, rest;
            std::string bytes;
            // parseHex knows only the paste limit, so the limit for typed text is checked here.
            if (typed || !(fields >> hex) || (fields >> rest) || hex.size() / 2 > kMostTypedBytes || !parseHex(hex, bytes))
                return fail("malformed typed text line");
            typed = std::move(bytes);
        } else if (kind == "r") {
            long count = 0;
            if (!(fields >> count) || count <= 0) return fail("bad repeat count");
            if (recording.frames.empty()) return fail("a repeat before any frame");
            // Comparing with the room left avoids adding a huge count to the size, which could
            // overflow. With 215990 of the 216000 frames read, "r 10" fits and "r 11" is refused.
            if (count > kMaxRecordingFrames - static_cast<long>(recording.frames.size())) return fail(tooMany);
            recording.frames.insert(recording.frames.end(), std::size_t(count), recording.frames.back());
        } else if (kind == "f") {
            if (static_cast<long>(recording.frames.size()) >= kMaxRecordingFrames) return fail(tooMany);
            tFrameInput f;
            int down = 0, close = 0;
            std::string keys, rest;
            // The highest flag sum depends on the version: 3 for the two buttons, 7 with Shift, 15
            // with touch, 63 with the screen shapes. A flag the file's version did not have yet
            // marks the line as malformed.
            if (!(fields >> f.pointerX >> f.pointerY >> down >> f.leftPresses >> f.rightPresses >> f.wheel >> keys >>
                  close) ||
                (fields >> rest) || down < 0 || down > (recording.version >= kFirstShapeInput ? 63 : recording.version >= kFirstTouchInput ? 15 : recording.version >= kFirstSnappingRecording ? 7 : 3) || f.leftPresses < 0 || f.rightPresses < 0 || close < 0 ||
                close > 1 || f.leftPresses > kMaxRecordedPressesPerFrame ||
                f.rightPresses > kMaxRecordedPressesPerFrame || f.wheel < -kMaxRecordedPressesPerFrame ||
                f.wheel > kMaxRecordedPressesPerFrame || !parseKeys(keys, f.keys))
                return fail("malformed frame line");
            f.leftDown = down & 1;
            f.rightDown = down & 2;
            f.shiftDown = down & 4;
            f.touch = down & 8;
            // One shape at a time: both bits would be a damaged line.
            if ((down & 48) == 48) return fail("malformed frame line");
            f.screen = down & 16 ? tScreenShape::SMALL : down & 32 ? tScreenShape::UPRIGHT : tScreenShape::DESKTOP;
            f.closeRequested = close == 1;
            if (pasted) f.pasted = std::move(*pasted);
            if (typed) f.text = std::move(*typed);
            // Moving the text out leaves the optional holding an emptied string, so without the
            // reset the next "r" or "end" line would be refused as following a paste.
            pasted.reset();
            typed.reset();
            recording.frames.push_back(std::move(f));
        } else {
            return fail("unknown line \"" + printableStart(line) + "\"");
        }
    }
    if (!ended) return fail("cut short: no end line");
    return recording;
}

// The frame is recorded just as the game will receive it.
tFrameInput tRecordingInput::readFrame() {
    tFrameInput frame = source_.readFrame();
    recorder_.add(frame);
    return frame;
}

// Past the last frame, each call returns the same closing frame. It keeps the last pointer
// position and held buttons but drops presses, wheel, keys and texts, which would otherwise happen
// a second time.
tFrameInput tReplayInput::readFrame() {
    if (next_ < frames_.size()) return frames_[next_++];
    tFrameInput closing = frames_.empty() ? tFrameInput{} : frames_.back();
    closing.leftPresses = closing.rightPresses = closing.wheel = 0;
    closing.keys.clear();
    closing.pasted.clear();
    closing.text.clear();
    closing.closeRequested = true;
    return closing;
}

tFrameInput tWatchedReplayInput::readFrame() {
    // The display is read even when its frame is not needed, and only its close request is kept.
    // Either side can end the run.
    const bool closing = display_.readFrame().closeRequested;
    tFrameInput frame = replay_.readFrame();
    frame.closeRequested = frame.closeRequested || closing;
    return frame;
}
