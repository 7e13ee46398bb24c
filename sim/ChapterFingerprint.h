// A fingerprint of what a saved plan's meaning rests on, so a plan made for an older chapter is noticed.
#pragma once
#include <cstdint>
#include <string>
#include "model/tLevel.h"

// FNV-1a over the cities (order, names, positions, present populations), the two profiles, the
// famines, the targets and the route types on offer. Conversations are left out: rewording a line
// must not cost anyone their plan.
uint64_t chapterFingerprint(const tLevel& level);
// Sixteen lower-case hex digits.
std::string fingerprintText(uint64_t fingerprint);
