// Loading a chapter in a child process, and the chapter as bytes between the two processes.
#include "model/ChapterProcess.h"

#include <cstdint>
#include <cstring>
#include <new>
#include "model/tLevel.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#endif

namespace {

#ifndef __EMSCRIPTEN__
// Far above what the loader's own limits let a chapter hold (32 MiB of Lua memory in all).
constexpr std::size_t kMaxEncodedBytes = std::size_t{256} << 20;
// The first byte the child writes says how its work ended; the work's bytes follow when it ended well.
constexpr char kWorkDone = 'D';
// Sent when the work threw std::bad_alloc, the form in which the address-space limit reaches C++
// code; the parent turns it into outOfMemory.
constexpr char kWorkOutOfMemory = 'M';
constexpr char kWorkFailed = 'F';
#endif

// Builds the byte form that tReader takes apart: four-byte words, and texts preceded by their
// length. No field carries a tag, so writer and reader agree by order alone.
class tWriter {
public:
    std::string bytes;
    // Shifts the value out low byte first, so the result does not depend on the machine's byte
    // order: 258 becomes 02 01 00 00.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void i32(int v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void text(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        bytes += s;
    }
    void text16(const tText& s) {
        u32(static_cast<uint32_t>(s.size()));
        for (char16_t c : s) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    }
};

// Reads what tWriter wrote, from bytes it refers to and does not own, so they must outlive it.
// After a read past the end `ok` stays false and later reads yield zeros or empty texts without
// moving, so a caller can read a run of fields and test `ok` once.
class tReader {
public:
    explicit tReader(const std::string& bytes) : bytes_(bytes) {}
    bool ok = true;
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += 4;
        return v;
    }
    int i32() { return static_cast<int>(u32()); }
    float f32() {
        const uint32_t bits = u32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A count of items of at least `itemBytes` each, refused when the rest cannot hold them.
    std::size_t count(std::size_t itemBytes) {
        const std::size_t n = u32();
        // Refusing here keeps a damaged count from driving a long loop or a huge reserve: 1000
        // items of 16 bytes need 16000 bytes still unread.
        if (!need(n * itemBytes)) return 0;
        return n;
    }
    std::string text() {
        const std::size_t n = count(1);
        std::string s = ok ? bytes_.substr(at_, n) : std::string();
        at_ += ok ? n : 0;
        return s;
    }
    tText text16() {
        const std::size_t n = count(2);
        tText s;
        s.reserve(n);
        for (std::size_t i = 0; ok && i < n; ++i, at_ += 2)
            s += static_cast<char16_t>(static_cast<unsigned char>(bytes_[at_]) |
                                       (static_cast<unsigned char>(bytes_[at_ + 1]) << 8));
        return s;
    }
    bool atEnd() const { return ok && at_ == bytes_.size(); }

private:
    bool need(std::size_t n) {
        // The cursor moves only past bytes checked here, so it never exceeds the size and the
        // subtraction cannot wrap below zero.
        ok = ok && n <= bytes_.size() - at_;
        return ok;
    }
    const std::string& bytes_;
    std::size_t at_ = 0;
};

void writeDialog(tWriter& w, const tDialog& dialog) {
    w.u32(static_cast<uint32_t>(dialog.words.size()));
    for (const auto& word : dialog.words) {
        w.i32(word->person);
        w.text16(word->word);
    }
}

void readDialog(tReader& r, tDialog& dialog) {
    const std::size_t n = r.count(8);
    for (std::size_t i = 0; r.ok && i < n; ++i) {
        // The person is read in a statement of its own because C++ leaves the order of evaluating
        // call arguments open, and the bytes hold the person first.
        const int person = r.i32();
        dialog.addWord(person, r.text16());
    }
}

void writeProfile(tWriter& w, const tProfileRef& profile) {
    w.u32(profile ? 1 : 0);
    if (!profile) return;
    w.f32(profile->aggression);
    w.f32(profile->mortality);
    w.f32(profile->migration);
}

tProfileRef readProfile(tReader& r) {
    // A reader that has failed also yields 0 here, so null means either no profile or broken
    // bytes; decodeLevelLoad refuses both.
    if (r.u32() == 0) return nullptr;
    auto profile = std::make_shared<tProfile>();
    profile->aggression = r.f32();
    profile->mortality = r.f32();
    profile->migration = r.f32();
    return profile;
}

#ifndef __EMSCRIPTEN__

// Repeats write until the whole string is out, since a pipe may take only part of it at a time. A
// call interrupted by a signal is tried again; an error or a write of nothing gives false.
bool writeAllTo(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The first number in statm is the process's total virtual size in pages. When it cannot be read
// the result is 0, and the limit built on it is then kChildMemoryLimit in total, not on top of
// what is in use.
std::size_t addressSpaceInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (f) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In the child: limits first, then the work, then its bytes; never returns.
[[noreturn]] void runChild(int out, const std::function<std::string()>& work, std::chrono::milliseconds timeLimit) {
    // Whole seconds, reaching past the wall-clock end: 5000 + 1000 ms gives 6000 / 1000 + 1 = 7.
    // The soft limit raises SIGXCPU at 7 s of processor time; the hard limit kills the process one
    // second later.
    const rlim_t seconds = static_cast<rlim_t>((timeLimit + kChapterKillGrace).count() / 1000 + 1);
    const rlimit cpu{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // The interpreter's budget and the copy of the chapter being encoded, with room to spare. Below
    // a limit the child was given, it keeps that one.
    const rlim_t space = static_cast<rlim_t>(addressSpaceInUse() + kChildMemoryLimit);
    rlimit memory{};
    // The space was measured after the fork, so what the child inherited does not count against
    // its 512 MiB. Soft and hard limit are lowered together, so an unprivileged process cannot
    // raise the limit again.
    if (::getrlimit(RLIMIT_AS, &memory) == 0 && (memory.rlim_max == RLIM_INFINITY || memory.rlim_max > space)) {
        memory.rlim_cur = memory.rlim_max = space;
        ::setrlimit(RLIMIT_AS, &memory);
    }
    // No exception may leave the child: it would unwind into the parent's code, copied with the
    // process, and the parent's handlers would run a second time.
    std::string bytes;
    char ending = kWorkDone;
    try {
        bytes = work();
    } catch (const std::bad_alloc&) {
        ending = kWorkOutOfMemory;
    } catch (...) {
        ending = kWorkFailed;
    }
    // The ending byte goes first, so the parent can tell an exception from a result. A reported
    // exception still exits with 0; the exit status speaks for the writing alone.
    const bool written = writeAllTo(out, std::string(1, ending)) && writeAllTo(out, bytes);
    // No exit handlers and no flushing of buffers copied from the parent.
    ::_exit(written ? 0 : 1);
}

#endif

tLevelLoad refusedLoad(const std::string& path, const std::string& why) {
    tLevelLoad load;
    load.level = std::make_shared<tLevel>();
    load.chapterFailed = true;
    load.stoppedFromOutside = true;
    load.error = path + ": " + why;
    // The same mending as any failed load, so the game gets two profiles.
    load.level->ourProfile = std::make_shared<tProfile>(tProfile{0.0f, 1.0f, 0.0f});
    load.level->otherProfile = std::make_shared<tProfile>(tProfile{0.0f, 1.0f, 0.0f});
    return load;
}

}  // namespace

// Puts the memory case first because there the child exits normally and `signal` is 0. The text
// completes a sentence that the caller begins.
std::string tChildRun::cause() const {
    if (outcome == outOfMemory)
        return "it needed more than the " + std::to_string(kChildMemoryLimit >> 20) + " MiB of memory it may take";
    if (signal == 0) return "it ended before it handed its work back";
#ifdef __EMSCRIPTEN__
    return "it was stopped by signal " + std::to_string(signal);
#else
    const char* name = ::strsignal(signal);
    if (signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE)
        return std::string("it crashed (") + (name ? name : "signal " + std::to_string(signal)) + ")";
    return std::string("it was stopped by the signal ") + (name ? name : std::to_string(signal));
#endif
}

// The order of the calls is the format, and decodeLevelLoad must repeat it step by step; a field
// added in one needs the same place in the other. `stoppedFromOutside` is not written. The level,
// its intro and outro and each city's `present` must not be null, as they are dereferenced
// untested.
std::string encodeLevelLoad(const tLevelLoad& load) {
    tWriter w;
    w.u32(load.loaderBroken ? 1 : 0);
    w.u32(load.chapterFailed ? 1 : 0);
    w.text(load.error);
    w.u32(static_cast<uint32_t>(load.repairs.size()));
    for (const std::string& line : load.repairs) w.text(line);
    const tLevel& level = *load.level;
    w.i32(level.id);
    writeProfile(w, level.ourProfile);
    writeProfile(w, level.otherProfile);
    writeDialog(w, *level.intro);
    writeDialog(w, *level.outro);
    w.u32(static_cast<uint32_t>(level.cities.size()));
    for (const auto& city : level.cities) {
        w.text16(city->name);
        w.text16(city->englishName);
        w.f32(city->x);
        w.f32(city->y);
        w.f32(city->present->a);
        w.f32(city->present->b);
    }
    w.u32(static_cast<uint32_t>(level.famines.size()));
    for (const auto& f : level.famines) {
        w.i32(f->cityId);
        w.f32(f->start);
        w.f32(f->stop);
        w.f32(f->rate);
    }
    w.u32(static_cast<uint32_t>(level.winConds.size()));
    for (const auto& t : level.winConds) {
        w.i32(t->cityId);
        w.i32(t->peopleId);
        w.i32(t->condType);
        w.f32(t->number);
    }
    w.u32((level.arrowOUR ? 1 : 0) | (level.arrowOTHER ? 2 : 0) | (level.arrowBOTH ? 4 : 0));
    w.u32(static_cast<uint32_t>(level.hints.size()));
    for (const tText& hint : level.hints) w.text16(hint);
    w.u32(static_cast<uint32_t>(level.hintRoutes.size()));
    for (const tHintRoute& route : level.hintRoutes) {
        w.i32(route.from);
        w.i32(route.toward);
        w.i32(route.arrowType);
        w.f32(route.startTime);
        w.f32(route.endTime);
    }
    w.u32(static_cast<uint32_t>(level.unbreakable.size()));
    for (const tText& word : level.unbreakable) w.text16(word);
    w.text16(level.title);
    w.i32(level.par.routes);
    w.i32(level.par.atLeast);
    w.text(level.par.fingerprint);
    // `bytes` is a member, not a local variable, so without std::move the return would copy it.
    return std::move(w.bytes);
}

// Fills a local load and hands it over at the very end, so `load` is untouched when false comes
// back. The loops test `r.ok` so that a failure in the middle of a list ends it at once.
bool decodeLevelLoad(const std::string& bytes, tLevelLoad& load) {
    tReader r(bytes);
    tLevelLoad got;
    got.loaderBroken = r.u32() != 0;
    got.chapterFailed = r.u32() != 0;
    got.error = r.text();
    const std::size_t repairs = r.count(4);
    for (std::size_t i = 0; r.ok && i < repairs; ++i) got.repairs.push_back(r.text());
    // The fresh level must bring its own intro and outro, since readDialog adds to them through
    // the pointers below.
    got.level = std::make_shared<tLevel>();
    tLevel& level = *got.level;
    level.id = r.i32();
    level.ourProfile = readProfile(r);
    level.otherProfile = readProfile(r);
    readDialog(r, *level.intro);
    readDialog(r, *level.outro);
    const std::size_t cities = r.count(20);
    for (std::size_t i = 0; r.ok && i < cities; ++i) {
        auto city = std::make_shared<tCity>();
        city->name = r.text16();
        city->englishName = r.text16();
        city->x = r.f32();
        city->y = r.f32();
        const float a = r.f32();
        city->present = std::make_shared<tPopulation>(tPopulation{a, r.f32()});
        level.cities.push_back(city);
    }
    const std::size_t famines = r.count(16);
    for (std::size_t i = 0; r.ok && i < famines; ++i) {
        auto f = std::make_shared<tFamine>();
        f->cityId = r.i32();
        f->start = r.f32();
        f->stop = r.f32();
        f->rate = r.f32();
        level.famines.push_back(f);
    }
    const std::size_t targets = r.count(16);
    for (std::size_t i = 0; r.ok && i < targets; ++i) {
        auto t = std::make_shared<tWinCond>();
        // A plain pointer back to the level. The level lives on the heap under the shared pointer,
        // so moving `got` into `load` at the end does not change its address.
        t->level = &level;
        t->cityId = r.i32();
        t->peopleId = r.i32();
        t->condType = r.i32();
        t->number = r.f32();
        level.winConds.push_back(t);
    }
    const uint32_t arrows = r.u32();
    level.arrowOUR = arrows & 1;
    level.arrowOTHER = arrows & 2;
    level.arrowBOTH = arrows & 4;
    const std::size_t hints = r.count(4);
    for (std::size_t i = 0; r.ok && i < hints; ++i) level.hints.push_back(r.text16());
    const std::size_t hintRoutes = r.count(20);
    for (std::size_t i = 0; r.ok && i < hintRoutes; ++i) {
        tHintRoute route;
        route.from = r.i32();
        route.toward = r.i32();
        route.arrowType = r.i32();
        route.startTime = r.f32();
        route.endTime = r.f32();
        level.hintRoutes.push_back(route);
    }
    const std::size_t words = r.count(4);
    for (std::size_t i = 0; r.ok && i < words; ++i) level.unbreakable.push_back(r.text16());
    level.title = r.text16();
    level.par.routes = r.i32();
    level.par.atLeast = r.i32();
    level.par.fingerprint = r.text();
    // A chapter is taken whole or not at all: no read past the end, no bytes left over, both
    // profiles there.
    if (!r.atEnd() || !level.ourProfile || !level.otherProfile) return false;
    load = std::move(got);
    return true;
}

#ifdef __EMSCRIPTEN__

tChildRun runInChild(const std::function<std::string()>&, std::chrono::milliseconds) {
    return {};
}

#else

// The child writes an ending byte and its result into a pipe while the parent collects them
// against a deadline. The parent then reaps the child and settles the outcome from its own loop,
// the exit status and the ending byte, in this order. Failing to make the pipe or the child leaves
// `unavailable`.
tChildRun runInChild(const std::function<std::string()>& work, std::chrono::milliseconds timeLimit) {
    tChildRun run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    // Output buffered now would be written twice if the child flushed its copy.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return run;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        runChild(pipeFds[1], work, timeLimit);
    }
    ::close(pipeFds[1]);

    const auto deadline = std::chrono::steady_clock::now() + timeLimit + kChapterKillGrace;
    run.outcome = tChildRun::done;
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.outcome = tChildRun::late;
            break;
        }
        pollfd waiting{pipeFds[0], POLLIN, 0};
        // Wakes for data and also when the child's end closes; a plain read would block past the
        // deadline if the child hung without writing.
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            run.outcome = tChildRun::late;
            break;
        }
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the pipe, which can be reached because the parent closed its own copy
        // of the writing end after the fork.
        if (n <= 0) break;
        run.result.append(buffer, static_cast<std::size_t>(n));
        if (run.result.size() > kMaxEncodedBytes) {
            run.outcome = tChildRun::tooLarge;
            break;
        }
    }
    ::close(pipeFds[0]);
    // A late or oversized child may still be running, and without the kill the waitpid below would
    // go on waiting for it.
    if (run.outcome != tChildRun::done) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Looked at only when the loop set no failure of its own, so the parent's SIGKILL is not
    // mistaken for a crash.
    if (run.outcome == tChildRun::done && WIFSIGNALED(status)) {
        // Processor time runs out only past the wall-clock limit's worth of work.
        run.outcome = WTERMSIG(status) == SIGXCPU ? tChildRun::late : tChildRun::broke;
        run.signal = WTERMSIG(status);
    } else if (run.outcome == tChildRun::done && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        run.outcome = tChildRun::broke;
    }
    if (run.outcome == tChildRun::done) {
        // A result "Dabc" becomes "abc" with `done`; "M" becomes outOfMemory, and "F" or nothing
        // at all becomes broke.
        const char ending = run.result.empty() ? kWorkFailed : run.result[0];
        if (ending == kWorkOutOfMemory) run.outcome = tChildRun::outOfMemory;
        else if (ending != kWorkDone) run.outcome = tChildRun::broke;
        else run.result.erase(0, 1);
    }
    if (run.outcome != tChildRun::done) run.result.clear();
    return run;
}

#endif

tLevelLoad loadLevelInChild(const std::string& path, std::chrono::milliseconds timeLimit) {
    // Capturing by reference holds because runInChild finishes before it returns and the child
    // works on its own copy of the memory.
    const tChildRun run = runInChild([&path] { return encodeLevelLoad(loadLevel(path)); }, timeLimit);
    tLevelLoad load;
    switch (run.outcome) {
    case tChildRun::unavailable: return loadLevel(path);
    case tChildRun::late:
        return refusedLoad(path, "stopped: the chapter takes longer than " + std::to_string(timeLimit.count()) +
                                     " ms to load");
    case tChildRun::tooLarge: return refusedLoad(path, "stopped: the chapter is larger than the game can take");
    case tChildRun::outOfMemory:
    case tChildRun::broke: return refusedLoad(path, "the chapter's loading broke down: " + run.cause());
    case tChildRun::done: break;
    }
    if (!decodeLevelLoad(run.result, load))
        return refusedLoad(path, "the chapter's loading broke down before it handed the chapter back");
    return load;
}
