// Stream locations: plain files, files embedded in the executable, members of zip archives.
#include "stream/Streams.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <random>

namespace {

// Turns location strings into whole contents and writes small files back to disk. The prefix of a
// location picks its reader in readNow, which runs either at once for readStream or earlier on a
// thread that prefetchStream starts; the two meet in a map of futures guarded by one mutex. Reads
// with a size limit and atomic writes work on file descriptors instead, and the integer functions
// sit on top of them. Failures come back as empty optionals, outcomes or errno values.
const std::string kIncbinPrefix = "incbin::";
const std::string kZipPrefix = "zip::";

// Built on the first call, so a registerIncbin that runs during static initialisation finds the
// map ready, whatever order the source files are initialised in.
std::map<std::string, std::string>& embeddedFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::string> readFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // A folder opens but cannot be read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

// "ARCHIVE//MEMBER"; the member name is matched with its letter case.
std::optional<std::string> readZipMember(const std::string& location) {
    // The first "//" divides: "a.zip//gfx/x.png" gives "a.zip" and "gfx/x.png", so only the member
    // may hold another "//".
    const size_t split = location.find("//");
    if (split == std::string::npos) return std::nullopt;
    const std::string archive = location.substr(0, split);
    const std::string member = location.substr(split + 2);

    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr) return std::nullopt;
    std::optional<std::string> result;
    if (unzLocateFile(zip, member.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        std::string bytes;
        char buffer[16384];
        int got = 0;
        while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
        // Closing checks the CRC, so a damaged member is refused rather than returned.
        const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
        // Zero is the end of the member and a negative count a failed read, so a part of a member
        // is not passed off as the whole. An empty member still gives an empty string.
        if (got == 0 && crcOk) result = std::move(bytes);
    }
    unzClose(zip);
    return result;
}

// write may take fewer bytes than asked: when it takes 6 of 10, the loop goes on with the last 4.
// On failure errno is left for the caller to report.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Makes a rename last through a crash, since a name is stored in the folder and not in the file.
// "save" syncs ".", "/save" syncs "/" and "a/save" syncs "a". A failure is ignored, as the new
// file is already in place.
void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void registerIncbin(const std::string& name, const std::string& bytes) {
    embeddedFiles()[name] = bytes;
}

namespace {

std::mutex prefetchMutex;

std::map<std::string, std::future<std::optional<std::string>>>& prefetched() {
    static std::map<std::string, std::future<std::optional<std::string>>> reads;
    return reads;
}

std::optional<std::string> readNow(const std::string& location) {
    if (startsWith(location, kIncbinPrefix)) {
        auto it = embeddedFiles().find(location.substr(kIncbinPrefix.size()));
        if (it == embeddedFiles().end()) return std::nullopt;
        return it->second;
    }
    if (startsWith(location, kZipPrefix)) return readZipMember(location.substr(kZipPrefix.size()));
    return readFile(location);
}

}  // namespace

void prefetchStream(const std::string& location) {
    std::lock_guard<std::mutex> lock(prefetchMutex);
    // The launch policy forces a real thread; the default one could put the read off until get()
    // and gain nothing.
    prefetched()[location] = std::async(std::launch::async, readNow, location);
}

std::optional<std::string> readStream(const std::string& location) {
    std::future<std::optional<std::string>> started;
    {
        std::lock_guard<std::mutex> lock(prefetchMutex);
        // Moved out and erased under the lock, so one caller alone gets the result: a future's
        // get() works once.
        if (auto it = prefetched().find(location); it != prefetched().end()) {
            started = std::move(it->second);
            prefetched().erase(it);
        }
    }
    // The wait is outside the lock, so a slow read does not hold up readers of other locations.
    return started.valid() ? started.get() : readNow(location);
}

std::string tLimitedRead::problem() const {
    switch (outcome) {
    case read: return "";
    case missing: return "does not exist";
    case notRegularFile: return "is not a regular file";
    case tooLarge: return "is larger than " + std::to_string(limit) + " bytes";
    case unreadable: break;
    }
    return "cannot be read";
}

tLimitedRead readFileLimited(const std::string& path, std::size_t limit) {
    tLimitedRead result;
    result.limit = limit;
    // Non-blocking, so a pipe without a writer cannot hold the open; the type check follows at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.outcome = errno == ENOENT || errno == ENOTDIR ? tLimitedRead::missing : tLimitedRead::unreadable;
        return result;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read below even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.outcome = tLimitedRead::unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.outcome = tLimitedRead::notRegularFile;
    } else if (static_cast<unsigned long long>(info.st_size) > limit) {
        result.outcome = tLimitedRead::tooLarge;
    } else {
        // The size can change under us (or be reported as 0, as for /proc files): read at most one
        // byte past the limit to tell.
        result.outcome = tLimitedRead::read;
        result.bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        char extra[4096];
        while (true) {
            // Fills the space sized from fstat first, then uses the side buffer to look for more.
            // With a reported size of 0 and 10 real bytes, the first read lands in extra and is
            // appended, and the next returns 0.
            char* into = got < result.bytes.size() ? result.bytes.data() + got : extra;
            const std::size_t room = got < result.bytes.size() ? result.bytes.size() - got : sizeof extra;
            const ssize_t done = ::read(fd, into, room);
            if (done < 0) {
                if (errno == EINTR) continue;
                result.outcome = tLimitedRead::unreadable;
                break;
            }
            if (done == 0) break;
            if (into == extra) {
                if (got + static_cast<std::size_t>(done) > limit) {
                    result.outcome = tLimitedRead::tooLarge;
                    break;
                }
                result.bytes.append(extra, static_cast<std::size_t>(done));
            }
            got += static_cast<std::size_t>(done);
        }
        // If the file shrank from 100 bytes to 60 before it was read, this drops the 40 zero bytes
        // that resize had put there.
        result.bytes.resize(std::min(got, result.bytes.size()));
    }
    ::close(fd);
    if (result.outcome != tLimitedRead::read) result.bytes.clear();
    return result;
}

std::optional<int32_t> int32FromLE(const std::string& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    uint32_t value = 0;
    // Highest byte first: 01 02 00 00 gives 0, 0, 2, then 2 * 256 + 1 = 513. The unsigned cast
    // keeps a byte of 0x80 or more from spreading its sign over the higher bits.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<int32_t>(value);
}

std::optional<int32_t> readInt32LE(const std::string& path) {
    const tLimitedRead file = readFileLimited(path, kInt32FileLimit);
    if (file.outcome != tLimitedRead::read) return std::nullopt;
    return int32FromLE(file.bytes);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, int* error) {
    auto fail = [error](int why) {
        if (error) *error = why;
        return false;
    };
    // A save that someone replaced with a link must not lead the write elsewhere, nor be swapped for
    // a file behind the player's back.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) return fail(EISDIR);
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    // A crash mid-write must leave the old file whole, never a truncated one. The temporary name
    // cannot be guessed ahead, and O_EXCL with O_NOFOLLOW never opens anything already there.
    // Seeded here, for this save alone: saves run on more than one thread.
    std::random_device seed;
    std::mt19937_64 names{(std::uint64_t{seed()} << 32) | seed()};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp.%016llx", static_cast<unsigned long long>(names()));
        temporary = path + suffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; a missing folder or a refused permission
        // ends the save at once with its own errno.
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);
    // Synced before the rename, or a crash could leave the final name on content that never
    // reached the disk.
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved here because close and unlink may change errno; the first failure is the one reported.
    int why = written ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (!closed && !why) why = errno;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (!why) why = errno;
        ::unlink(temporary.c_str());
        return fail(why ? why : EIO);
    }
    syncFolderOf(path);
    return true;
}

std::string int32LEBytes(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
    // The length is given because the bytes may hold zeros, which would end a plain C string: 513
    // is 01 02 00 00.
    return std::string(bytes, sizeof bytes);
}

bool writeInt32LE(const std::string& path, int32_t value, int* error) {
    return writeFileAtomically(path, int32LEBytes(value), error);
}

bool holdLockFile(const std::string& path) {
    // The lock belongs to this opening of the file, so a second call for the same path in one
    // process finds it held and returns false.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    // Kept open for the process's life: the lock ends with it, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
}
