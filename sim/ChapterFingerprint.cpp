// The chapter fingerprint: a canonical text of the chapter's rules, hashed.
#include "sim/ChapterFingerprint.h"

#include <cstdio>

namespace {

struct tHasher {
    uint64_t value = 14695981039346656037ull;
    void bytes(const std::string& text) {
        // Unsigned, so a UTF-8 byte above 127 is not sign-extended into the upper bits of the hash
        // where plain char is signed.
        for (unsigned char c : text) {
            value ^= c;
            value *= 1099511628211ull;
        }
    }
    // Every number as the shortest text that reads back to the same float, then a separator.
    void number(double v) {
        char text[40];
        std::snprintf(text, sizeof text, "%.9g;", v);
        bytes(text);
    }
};

}  // namespace

// Labels, order and number format are all hashed: changing one changes the fingerprint of an
// unchanged chapter.
uint64_t chapterFingerprint(const tLevel& level) {
    tHasher h;
    h.bytes("cities;");
    for (const auto& city : level.cities) {
        if (!city) {
            // An empty slot still leaves a mark, since plans number cities by their place in this
            // list.
            h.bytes("none;");
            continue;
        }
        h.bytes(toUtf8(city->writtenName.empty() ? city->name : city->writtenName) + ";");
        h.number(city->x);
        h.number(city->y);
        // A city without a present population hashes like one whose two counts are zero.
        h.number(city->present ? city->present->a : 0.0);
        h.number(city->present ? city->present->b : 0.0);
    }
    for (const auto& profile : {level.ourProfile, level.otherProfile}) {
        // Written even for a missing profile, so the same numbers in ours or in the other's hash
        // differently.
        h.bytes("profile;");
        if (!profile) continue;
        h.number(profile->aggression);
        h.number(profile->mortality);
        h.number(profile->migration);
    }
    h.bytes("famines;");
    for (const auto& famine : level.famines) {
        // Unlike an empty city slot, an empty entry here leaves no trace in the hash.
        if (!famine) continue;
        h.number(famine->cityId);
        h.number(famine->start);
        h.number(famine->stop);
        h.number(famine->rate);
    }
    h.bytes("targets;");
    for (const auto& target : level.winConds) {
        if (!target) continue;
        h.number(target->cityId);
        h.number(target->peopleId);
        h.number(target->condType);
        h.number(target->number);
    }
    h.bytes("routes;");
    h.number(level.arrowOUR);
    h.number(level.arrowOTHER);
    h.number(level.arrowBOTH);
    return h.value;
}

std::string fingerprintText(uint64_t fingerprint) {
    // Sixteen digits and the terminator; 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fingerprint));
    return text;
}
