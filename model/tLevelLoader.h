// Builds a tLevel from a chapter script through the embedded Lua loader script.
#pragma once
#include <string>
#include "model/tLevel.h"

struct tLevelLoader {
    tLevelRef level;  // the chapter being built; holds the last chapter loaded

    int newLevel();
    int pushIntro(int person, const tText& text);
    int pushOutro(int person, const tText& text);
    int pushCity(const tText& name, int x, int y, float a, float b);
    int pushProfile(float aggression, float mortality, float migrationspeed);
    int pushFamine(int city, float start, float stop, float rate);
    int pushWinCond(int city, float people, const tText& cond, float amt);
    int setArrow(int both, int player, int enemy);
};

// Start-up work: registers "incbin::loader.lua" (before any image is loaded).
void registerLoaderScript();
// Start-up work: creates the loader object, compiles the loader script, registers `loader` in Lua.
void setupLevelLoader();
// Runs a chapter script and returns the tLevel built (as far as it got; errors go to stdout).
// Entries naming no city are dropped and missing profiles made neutral, one line each on stdout.
tLevelRef loadLevel(const std::string& path);
// What went wrong in the last loadLevel: the Lua error (if any) plus every mended entry; 0 for a clean load.
int lastLoadIssues();
