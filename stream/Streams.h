// Stream locations: relative paths, "incbin::NAME" for embedded files, "zip::ARCHIVE//MEMBER".
#pragma once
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
std::optional<int32_t> readInt32LE(const std::string& path);
// Atomic: a temporary file in the same folder, synced, renamed over the old one, the folder synced.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
// Four bytes, written with writeFileAtomically.
bool writeInt32LE(const std::string& path, int32_t value);
