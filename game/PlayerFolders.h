// Where the player's files (progress, plans, settings) are kept: a value chosen at start-up and
// handed to the game, so two games in one process can keep their files apart.
#pragma once
#include <string>
#include <vector>

struct tPlayerFolders {
    // Best first: a file is read from every folder that holds it, written to the first that takes it.
    // None: nothing is read or kept (a replay).
    std::vector<std::string> folders;
};
