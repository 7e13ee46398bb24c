// Plan codes: a plan for a chapter as one short line of text a player can pass on, and back.
#pragma once
#include <cstdint>
#include <string>
#include "sim/Plan.h"

// "V1.20.DATA": the code's version, the chapter's number (0 for a chapter of none), then in
// base64url (RFC 4648, no padding) the chapter's fingerprint, the plan's actions and a CRC-32 of
// all that comes before it, the text's head included. Only time, create, close, remove and open
// lines are carried; routes are named by number. Every character is safe in a page address.
inline constexpr int kPlanCodeVersion = 1;

struct tPlanCodeResult {
    enum class tOutcome {
        OK,
        DAMAGED,          // not a code, or changed on the way: the check sum does not hold
        NEWER,            // a whole code of a version this game does not read
        OTHER_CHAPTER,    // made for chapter `chapter`
        CHANGED_CHAPTER,  // made for this chapter as it was before its rules changed
    };
    tOutcome outcome = tOutcome::DAMAGED;
    int chapter = 0;  // the chapter the code names
    int version = 0;  // the version the code names
    Plan plan;        // when OK
    bool ok() const { return outcome == tOutcome::OK; }
};

// The code of `plan` (effective actions, see planOfLog) for chapter `chapter` of fingerprint
// `fingerprint` (sim/ChapterFingerprint.h). Actions other than the five above are left out.
std::string planCode(const Plan& plan, int chapter, uint64_t fingerprint);

// Reads a code for chapter `chapter` (0: a chapter of no number, which takes a code of any number
// whose fingerprint matches) of `cityCount` cities. Spaces and line ends around it are ignored.
tPlanCodeResult readPlanCode(const std::string& code, int chapter, uint64_t fingerprint, int cityCount);

// The chapter a code names, read before any chapter is loaded; 0 when it is no whole code (its sum
// does not hold). Whether it fits the chapter is readPlanCode's to judge.
int planCodeChapter(const std::string& code);

// The refusal in the lab's words ("this code is damaged: ..."); empty when OK.
std::string planCodeProblem(const tPlanCodeResult& result, int chapter);

// The chapter's number from a chapter file's name ("level/level20.lua": 20), or 0.
int chapterNumberOfPath(const std::string& path);
