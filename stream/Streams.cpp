// Stream locations: plain files, files embedded in the executable, members of zip archives.
#include "stream/Streams.h"
#include <fcntl.h>
#include <unistd.h>
#include <unzip.h>
#include <cerrno>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>

namespace {

const std::string kIncbinPrefix = "incbin::";
const std::string kZipPrefix = "zip::";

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
        if (got == 0 && crcOk) result = std::move(bytes);
    }
    unzClose(zip);
    return result;
}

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
    prefetched()[location] = std::async(std::launch::async, readNow, location);
}

std::optional<std::string> readStream(const std::string& location) {
    std::future<std::optional<std::string>> started;
    {
        std::lock_guard<std::mutex> lock(prefetchMutex);
        if (auto it = prefetched().find(location); it != prefetched().end()) {
            started = std::move(it->second);
            prefetched().erase(it);
        }
    }
    return started.valid() ? started.get() : readNow(location);
}

std::optional<int32_t> readInt32LE(const std::string& path) {
    const std::optional<std::string> bytes = readStream(path);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>((*bytes)[i]);
    return static_cast<int32_t>(value);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    // A crash mid-write must leave the old file whole, never a truncated one.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool writeInt32LE(const std::string& path, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
    return writeFileAtomically(path, std::string(bytes, sizeof bytes));
}
