// Runs the built veldrane-lab from the repository root and collects what it printed.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct LabRun {
    int status = -1;     // the exit status, or -1 when the lab did not run
    std::string output;  // standard output
    std::string errors;  // standard error
};

// `arguments` are passed to the shell as written; paths relative to the repository root work.
LabRun runLab(const std::string& arguments);
// The same under `ulimit -v` of `kib` KiB, as a user would bound it from the shell.
LabRun runLabLimited(const std::string& arguments, long kib);

// A file path under the repository root.
std::string sourcePath(const std::string& relative);
std::string readText(const std::string& path);
// Writes `text` to a new file in a scratch folder (`name` may hold subfolders) and returns its path.
std::string writeScratch(const std::string& name, const std::string& text);

// The text with every occurrence of each `from` replaced by its `to`; fails the test if one is absent.
std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits);
