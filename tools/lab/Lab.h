// The lab's subcommands: each gets the arguments after its own name and its bounds, and returns the
// exit status.
#pragma once
#include <cstddef>
#include <string>
#include "lab/LabControl.h"

// Exit status of a run that could not be carried out (bad arguments, files, or plan lines).
constexpr int kLabFailure = 2;
// Exit status of a search that reached its budget before it could answer.
constexpr int kLabStoppedShort = 3;
// Exit statuses of a command stopped by its wall-clock bound (--seconds) or its memory bound (--memory-mb).
constexpr int kLabTimeBound = 4;
constexpr int kLabMemoryBound = 5;

// Every command but `layout` and `glyphs` runs within a wall-clock time and an address space.
constexpr std::size_t kLabDefaultMemoryMiB = 1024;

struct LabBounds {
    double seconds = 60.0;                       // wall clock, from the command's start
    std::size_t memoryMiB = kLabDefaultMemoryMiB;  // address space of the process
    tLabControl control() const { return control_; }
    void start() { control_ = tLabControl::bounded(seconds, memoryMiB); }

private:
    tLabControl control_;
};

// The exit status for work a bound stopped, after a line on standard error naming the bound and
// `howFar` (what the command got done before it), about `what` (a chapter's path, usually).
int reportBound(tLabStop stop, const LabBounds& bounds, const std::string& what, const std::string& howFar);

int labSim(int argc, char** argv, const LabBounds& bounds);
int labCheck(int argc, char** argv, const LabBounds& bounds);
int labSolve(int argc, char** argv, const LabBounds& bounds);
int labMargin(int argc, char** argv, const LabBounds& bounds);
int labOneRoute(int argc, char** argv, const LabBounds& bounds);
int labPar(int argc, char** argv, const LabBounds& bounds);
int labPublish(int argc, char** argv, const LabBounds& bounds);
int labLayout(int argc, char** argv, const LabBounds& bounds);
int labGlyphs(int argc, char** argv, const LabBounds& bounds);
int labCode(int argc, char** argv, const LabBounds& bounds);
int labDecode(int argc, char** argv, const LabBounds& bounds);
int labGif(int argc, char** argv, const LabBounds& bounds);
