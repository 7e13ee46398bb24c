// Writes a chapter's tables as plain values, one entry a line, as an author writes them by hand.
#include "model/ChapterWriter.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A Lua string in double quotes: the quote, the backslash and every control byte escaped, so the
// text stays on its line; other bytes (UTF-8 among them) as they are.
std::string quoted(const tText& text) {
    std::string out = "\"";
    // The bytes must be unsigned: as signed chars, those of UTF-8 text would be negative, pass the
    // `c < 0x20` test and be escaped.
    for (const unsigned char c : toUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            // Three digits always, so a digit after the escape cannot join it.
            char escape[8];
            // A tab before the digit 5 becomes \0095, read as byte 9 and then "5"; unpadded, \95
            // would be read as the single byte 95.
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string number(int value) { return std::to_string(value); }

// Writes one entry a word, the person's number and then the text. Null words are left out, and an
// empty dialog still gets its table, as `intro = {}`.
void dialog(std::string& out, const char* name, const tDialog& dialog) {
    out += name;
    if (dialog.words.empty()) {
        out += " = {}\n";
        return;
    }
    out += " = {\n";
    for (const auto& word : dialog.words)
        if (word) out += "\t{" + number(word->person) + ", " + quoted(word->word) + "},\n";
    out += "}\n";
}

void texts(std::string& out, const char* name, const std::vector<tText>& list) {
    out += name;
    if (list.empty()) {
        out += " = {}\n";
        return;
    }
    out += " = {\n";
    for (const tText& text : list) out += "\t" + quoted(text) + ",\n";
    out += "}\n";
}

}  // namespace

std::string chapterNumber(float value) {
    // Printed as they are, these would come out as words such as inf or nan, which are not decimal
    // numbers.
    if (!std::isfinite(value)) return "0";
    char text[48];
    // Whole numbers as an author writes them, never as 1.5e+02.
    if (std::trunc(value) == value && std::fabs(value) < 1e9f) {
        // Gives 150 as "150". Whole numbers from 1e9 up go to the loop below, which may write them
        // with an exponent.
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    // Tries ever more significant digits until the text reads back as the same float: for 1.2f,
    // one digit gives "1", which differs, and two give "1.2", which matches. Nine digits are
    // enough to tell any two floats apart, so the last try needs no fallback.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // The parsed double is narrowed to float before comparing; as a double, "1.2" would not
        // equal the widened 1.2f.
        if (static_cast<float>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
}

std::string writeChapter(const tLevel& level) {
    std::string out = "-- A chapter written as data: plain values only, read without running anything.\n";
    // The title is left out when empty, while the tables below are written even with no entries.
    if (!level.title.empty()) out += "title = " + quoted(level.title) + "\n";
    dialog(out, "intro", *level.intro);
    dialog(out, "outro", *level.outro);
    out += "cities = {\n";
    for (const auto& city : level.cities) {
        if (!city) continue;
        // A city without a present population is written with the values of a default
        // `tPopulation`, so its entry keeps its four leading values.
        const tPopulation present = city->present ? *city->present : tPopulation{};
        // The fields have no names here, so their order is their meaning: name, x, y, the two
        // populations, then the English name if there is one. Positions are rounded first, so an x
        // of 150.6 is written as 151.
        out += "\t{" + quoted(city->writtenName.empty() ? city->name : city->writtenName) + ", " +
               chapterNumber(std::nearbyint(city->x)) + ", " + chapterNumber(std::nearbyint(city->y)) + ", " +
               chapterNumber(present.a) + ", " + chapterNumber(present.b) +
               (city->englishName.empty() ? std::string() : ", " + quoted(city->englishName)) + "},\n";
    }
    out += "}\nprofiles = {\n";
    // The entries don't say whose they are; only the order tells, ours first.
    for (const auto& profile : {level.ourProfile, level.otherProfile}) {
        if (!profile) continue;
        out += "\t{aggression = " + chapterNumber(profile->aggression) + ", mortality = " +
               chapterNumber(profile->mortality) + ", migrationspeed = " + chapterNumber(profile->migration) + "},\n";
    }
    out += "}\n";
    // With no famines the line stays open and the closing brace lands on it, giving `famines =
    // {}`. The win conditions and hint routes do the same.
    out += level.famines.empty() ? "famines = {" : "famines = {\n";
    for (const auto& f : level.famines) {
        if (!f) continue;
        out += "\t{city = " + number(f->cityId) + ", start = " + chapterNumber(f->start) + ", stop = " +
               chapterNumber(f->stop) + ", rate = " + chapterNumber(f->rate) + "},\n";
    }
    out += "}\n";
    out += level.winConds.empty() ? "wincondition = {" : "wincondition = {\n";
    for (const auto& t : level.winConds) {
        if (!t) continue;
        // Only a `condType` of 1 is written as "gt"; any other value becomes "lt".
        out += "\t{city = " + number(t->cityId) + ", people = " + number(t->peopleId) + ", cond = " +
               (t->condType == 1 ? "\"gt\"" : "\"lt\"") + ", amt = " + chapterNumber(t->number) + "},\n";
    }
    out += "}\n";
    // The `std::string` is needed because two plain C strings cannot be joined with +.
    out += std::string("arrowtypes = {both = ") + (level.arrowBOTH ? "true" : "false") +
           ", player = " + (level.arrowOUR ? "true" : "false") + ", enemy = " + (level.arrowOTHER ? "true" : "false") + "}\n";
    texts(out, "hints", level.hints);
    out += level.hintRoutes.empty() ? "hintroutes = {" : "hintroutes = {\n";
    for (const tHintRoute& r : level.hintRoutes) {
        out += "\t{from = " + number(r.from) + ", toward = " + number(r.toward) + ", type = " + number(r.arrowType);
        // Start and end times are written only when they differ from 0 and 1: a route from 0 to
        // 0.5 gets `closed = 0.5` and no `drawn`. A reader must therefore take 0 and 1 for the
        // missing fields.
        if (r.startTime != 0.0f) out += ", drawn = " + chapterNumber(r.startTime);
        if (r.endTime != 1.0f) out += ", closed = " + chapterNumber(r.endTime);
        out += "},\n";
    }
    out += "}\n";
    texts(out, "unbreakable", level.unbreakable);
    if (level.par.published()) {
        out += "par = {routes = " + number(level.par.routes);
        // A proved par carries just the flag; an unproved one gives its `atLeast` number instead,
        // so the two fields never appear together.
        out += level.par.proved() ? std::string(", proved = true") : ", atleast = " + number(level.par.atLeast);
        // `quoted` takes a `tText`, so the fingerprint's bytes are converted here and turned back
        // into UTF-8 there.
        if (!level.par.fingerprint.empty()) out += ", fingerprint = " + quoted(fromUtf8(level.par.fingerprint));
        out += "}\n";
    }
    return out;
}
