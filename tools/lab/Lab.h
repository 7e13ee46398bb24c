// The lab's subcommands: each gets the arguments after its own name and returns the exit status.
#pragma once

// Exit status of a run that could not be carried out (bad arguments, files, or plan lines).
constexpr int kLabFailure = 2;
// Exit status of a search that reached its budget before it could answer.
constexpr int kLabStoppedShort = 3;

int labSim(int argc, char** argv);
int labCheck(int argc, char** argv);
int labSolve(int argc, char** argv);
int labMargin(int argc, char** argv);
int labOneRoute(int argc, char** argv);
int labPar(int argc, char** argv);
int labLayout(int argc, char** argv);
int labGlyphs(int argc, char** argv);
