// Tests that need this machine's display or OpenGL skip on a developer's machine without them, and
// fail in CI, where they must run.
#pragma once
#include <cstdlib>
#include <string>

inline bool runningInCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string(ci) != "false" && std::string(ci) != "0";
}
