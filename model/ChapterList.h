// Which chapters a folder holds, read from the folder itself rather than from a constant.
#pragma once
#include <string>
#include <vector>

// The paths of `folder`'s chapters in order: level1.lua, level2.lua and on, up to the first number
// missing (a gap ends the list, so chapter N is always the Nth). Only regular files count. Empty
// when the folder holds no level1.lua or cannot be read.
std::vector<std::string> chapterFiles(const std::string& folder);
