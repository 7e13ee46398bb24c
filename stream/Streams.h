// Stream locations: relative paths, "incbin::NAME" for embedded files, "zip::ARCHIVE//MEMBER".
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

void registerIncbin(const std::string& name, const std::string& bytes);
// The whole content of a location, or nothing when it cannot be read.
std::optional<std::string> readStream(const std::string& location);
// Starts reading a location on a thread of its own, so a slow read (a large compressed member)
// overlaps other start-up work; the next readStream of it waits for that result, later ones read
// afresh.
void prefetchStream(const std::string& location);

// A file read only when it is a regular file of at most `limit` bytes: a pipe, a device or a file of
// gigabytes named where a small file belongs must neither hang nor exhaust memory.
struct tLimitedRead {
    enum Outcome { read, missing, notRegularFile, tooLarge, unreadable };
    Outcome outcome = missing;
    std::string bytes;  // the content when read
    std::size_t limit = 0;
    // The reason in words ("not a regular file"), empty when read.
    std::string problem() const;
};
tLimitedRead readFileLimited(const std::string& path, std::size_t limit);

// The first four bytes of a regular file of at most 4 KiB; nothing otherwise.
std::optional<int32_t> readInt32LE(const std::string& path);
// The first four bytes of `bytes` as a little-endian integer; nothing when there are fewer.
std::optional<int32_t> int32FromLE(const std::string& bytes);
inline constexpr std::size_t kInt32FileLimit = 4096;
// Atomic: a temporary file in the same folder, synced, renamed over the old one, the folder synced.
// The temporary file has a fresh random name and is created exclusively, never through a link; a
// save that is anything but a regular file (a link, a pipe, a folder) is refused, not replaced.
// On failure `error`, when given, holds why (an errno value; EISDIR where something other than a
// regular file is in the way).
bool writeFileAtomically(const std::string& path, const std::string& bytes, int* error = nullptr);
// Four bytes, written with writeFileAtomically.
bool writeInt32LE(const std::string& path, int32_t value, int* error = nullptr);
// The four little-endian bytes writeInt32LE writes.
std::string int32LEBytes(int32_t value);
// Holds `path` (a lock file, made if missing) for this process until it ends: true when it is
// held now, false when another process holds it. A file that cannot be made counts as held, so
// a folder nobody can write is no reason to stop.
bool holdLockFile(const std::string& path);
