// Chapter lint: what the game would show wrongly or not at all, found in a chapter's script.
#include "lab/Lint.h"
#include "lab/Answers.h"
#include "lab/Glossary.h"
#include "sim/PlanCode.h"
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include "ui/Paint.h"
#include "model/BuiltInCatalogues.h"
#include "model/ChapterProcess.h"
#include "model/ChapterText.h"
#include "model/tLevelLoader.h"
#include "model/lua/LuaSandbox.h"
#include "ui/Layout.h"
#include "ui/MapView.h"
#include "ui/LineBreak.h"
#include "ui/tDialogBox.h"

namespace {

// The play screen's geometry that chapter data must respect.
using layout::kCitySquareHalf, layout::kDialogTopFirst, layout::kDialogTopSecond, layout::kHintLineY,
    layout::kBriefTextX;
constexpr int kBriefRight = layout::kBriefTextRight, kBriefGap = layout::kBriefTextGap;
constexpr int kMaxTargets = layout::kBriefMaxTargets;
constexpr std::size_t kMaxProblems = 200;
// A city this close to the straight line between two others sits under that route.
constexpr double kRouteClearance = 15.0;

const char* const kTables[] = {"intro", "outro", "cities", "profiles", "famines", "wincondition", "arrowtypes"};

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool inside(const Box& o) const { return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom; }
};

constexpr Box boxOf(const layout::tRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
const Box kMapArea = boxOf(layout::kMap);
// Edges included, so one past on each side.
const Box kButtonArea{layout::kButtonRow.x, layout::kButtonRow.y, layout::kButtonRow.x + layout::kButtonRow.w + 1,
                      layout::kButtonRow.y + layout::kButtonRow.h + 1};

std::string cityLabel(const tLevel& level, int n) {
    return "city " + std::to_string(n) + " (" + toUtf8(level.cities[n - 1]->name) + ")";
}

// Raw entries of the chapter's tables, read from the interpreter after the chapter ran; the loader's
// conversions would hide a third profile, a misspelt condition or a city number out of range.
// Every read is raw: this runs outside any protected call, where a metamethod's error would abort.
class RawTables {
public:
    explicit RawTables(lua_State* L) : L_(L) {}

    bool isTable(const char* name) const {
        pushGlobal(name);
        const bool yes = lua_istable(L_, -1);
        lua_pop(L_, 1);
        return yes;
    }
    int length(const char* name) const {
        pushGlobal(name);
        const int n = lua_istable(L_, -1) ? static_cast<int>(lua_objlen(L_, -1)) : 0;
        lua_pop(L_, 1);
        return n;
    }
    // Field `key` of entry i (from 1) of table `name`, as the loader would read it; nothing when absent.
    std::optional<double> number(const char* name, int i, const char* key) const {
        std::optional<double> result;
        withField(name, i, key, [&] {
            if (lua_isnumber(L_, -1)) result = lua_tonumber(L_, -1);
        });
        return result;
    }
    std::optional<std::string> text(const char* name, int i, const char* key) const {
        std::optional<std::string> result;
        withField(name, i, key, [&] {
            if (lua_type(L_, -1) == LUA_TSTRING) {
                std::size_t length = 0;
                const char* bytes = lua_tolstring(L_, -1, &length);
                result = std::string(bytes, length);
            }
        });
        return result;
    }

private:
    void pushGlobal(const char* name) const {
        lua_pushstring(L_, name);
        lua_rawget(L_, LUA_GLOBALSINDEX);
    }
    template <class F>
    void withField(const char* name, int i, const char* key, F&& read) const {
        pushGlobal(name);
        if (lua_istable(L_, -1)) {
            lua_rawgeti(L_, -1, i);
            if (lua_istable(L_, -1)) {
                lua_pushstring(L_, key);
                lua_rawget(L_, -2);
                read();
                lua_pop(L_, 1);
            }
            lua_pop(L_, 1);
        }
        lua_pop(L_, 1);
    }
    lua_State* L_;
};

// The whole-number city a loader Int parameter makes of a Lua number (halves to even, saturated):
// a far-off number must read as far off, as it does for the loader, not wrap round.
int asCityNumber(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

std::string missingCharacters(const tText& text, const tFont& font) {
    std::set<char16_t> missing;
    for (char16_t c : text)
        if (c != u'\n' && font.glyph(c) == nullptr) missing.insert(c);
    std::string out;
    for (char16_t c : missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        if (!out.empty()) out += ", ";
        out += "\"" + toUtf8(tText(1, c)) + "\" " + code;
    }
    return out;
}

class ChapterLint {
public:
    ChapterLint(const std::string& path, const tFont& font, tLanguage language)
        : path_(path), font_(font), language_(language), words_(loadCatalogue(language, "game")) {}

    std::vector<std::string> run() {
        const tLevelLoad load = loadLevel(path_);
        if (load.failed()) report("does not load: " + load.error.substr(0, load.error.find('\n')));
        if (load.lua == nullptr || load.lua->state() == nullptr) return finish();
        const RawTables raw(load.lua->state());
        for (const char* table : kTables)
            if (!raw.isTable(table)) report("does not assign the table `" + std::string(table) + "`");
        textOnly_ = language_ != tLanguage::zh;
        if (textOnly_) translate(*load.level);
        return check(*load.level, &raw);
    }

    // A chapter already read: what only the script's own tables show is left to the reader that
    // read it (a data chapter's reader refuses a wrong condition, a third profile, a stray entry).
    std::vector<std::string> run(const tLevel& level) { return check(level, nullptr); }

private:
    std::vector<std::string> check(const tLevel& level, const RawTables* raw) {
        keptWhole_ = level.wordsKeptWhole();
        checkCities(level);
        if (!textOnly_ && raw) checkProfilesAndEvents(level, *raw);
        checkTargets(level, raw);
        if (!textOnly_ && !level.arrowBOTH && !level.arrowOUR && !level.arrowOTHER)
            report("`arrowtypes` offers no route type");
        if (raw) readAllowedAnswers(*raw);
        // The opening poses; the closing, once the chapter is passed, may say how it was done.
        checkConversation("intro", *level.intro, &level);
        checkConversation("outro", *level.outro, nullptr);
        checkHints(level);
        return finish();
    }

    // Past the cap problems are only counted, and the costliest check stops: a chapter of a thousand
    // cities in a row would otherwise list a billion routes.
    void report(const std::string& problem) {
        if (problems_.size() < kMaxProblems) problems_.push_back(problem);
        else ++unlisted_;
    }
    bool full() const { return problems_.size() >= kMaxProblems; }

    // The chapter in the lint's language, each text the catalogue lacks reported by its place.
    void translate(tLevel& level) {
        const std::string name = std::filesystem::path(path_).stem().string();
        std::string error;
        const tCatalogue catalogue = loadCatalogue(language_, name, &error);
        if (!error.empty()) report(error);
        if (catalogue.size() == 0) {
            report("has no " + std::string(languageCode(language_)) + " catalogue (po/chapters/" + languageCode(language_) +
                   "/" + name + ".po)");
            return;
        }
        for (const std::string& place : translateChapter(level, catalogue))
            report(place + " has no translation, or its Chinese changed since it was translated");
    }
    std::vector<std::string> finish() {
        if (unlisted_ > 0)
            problems_.push_back(std::to_string(unlisted_) + " more problems not listed (the check stops listing at " +
                                std::to_string(kMaxProblems) + ")");
        return problems_;
    }

    Box nameBox(const tCity& city) const {
        const layout::tRect plate =
            layout::cityNamePlate(wholePixel(city.x), wholePixel(city.y), font_.textWidth(city.name), font_.lineHeight);
        return {plate.x, plate.y, plate.x + plate.w, plate.y + plate.h};
    }

    void checkCities(const tLevel& level) {
        const int count = static_cast<int>(level.cities.size());
        if (count == 0) {
            report("has no cities");
            return;
        }
        std::vector<Box> names;
        for (int n = 1; n <= count; ++n) {
            const tCity& city = *level.cities[n - 1];
            const int x = wholePixel(city.x), y = wholePixel(city.y);
            const Box square{x - kCitySquareHalf, y - kCitySquareHalf, x + kCitySquareHalf + 1, y + kCitySquareHalf + 1};
            if (textOnly_) {
            } else if (!square.inside(kMapArea)) {
                report(cityLabel(level, n) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") lies outside the map area");
            } else if (square.overlaps(kButtonArea)) {
                report(cityLabel(level, n) + " covers the route-type buttons");
            }
            const Box name = nameBox(city);
            if (!name.inside(kMapArea)) report(cityLabel(level, n) + ": its name runs off the map");
            else if (name.overlaps(kButtonArea)) report(cityLabel(level, n) + ": its name runs into the route-type buttons");
            if (const std::string m = missingCharacters(city.name, font_); !m.empty())
                report(cityLabel(level, n) + ": its name has characters missing from the font: " + m);
            checkGlossary(cityLabel(level, n) + ": its name", city.name);
            for (int k = 1; k < n; ++k) {
                const tCity& other = *level.cities[k - 1];
                const int dx = std::abs(wholePixel(other.x) - x), dy = std::abs(wholePixel(other.y) - y);
                if (!textOnly_ && dx < 2 * kCitySquareHalf && dy < 2 * kCitySquareHalf)
                    report(cityLabel(level, k) + " and " + cityLabel(level, n) + " are too close: their squares overlap");
                if (names[k - 1].overlaps(name))
                    report(cityLabel(level, k) + " and " + cityLabel(level, n) + ": their names run into each other");
            }
            names.push_back(name);
        }
        for (int a = 1; a <= count && !full() && !textOnly_; ++a)
            for (int b = a + 1; b <= count && !full(); ++b)
                for (int c = 1; c <= count && !full(); ++c) {
                    if (c == a || c == b) continue;
                    const tCity &p = *level.cities[a - 1], &q = *level.cities[b - 1], &r = *level.cities[c - 1];
                    if (distanceToSegment(p.x, p.y, q.x, q.y, r.x, r.y) < kRouteClearance)
                        report("a route between " + cityLabel(level, a) + " and " + cityLabel(level, b) +
                               " would pass over " + cityLabel(level, c));
                }
    }

    void checkProfilesAndEvents(const tLevel& level, const RawTables& raw) {
        if (raw.isTable("profiles") && raw.length("profiles") != 2)
            report("needs two profiles (ours, then theirs) but has " + std::to_string(raw.length("profiles")));
        const int cityCount = static_cast<int>(level.cities.size());
        for (int i = 1; i <= raw.length("famines"); ++i) {
            const std::optional<double> city = raw.number("famines", i, "city");
            if (!city || asCityNumber(*city) < 1 || asCityNumber(*city) > cityCount)
                report("famine " + std::to_string(i) + " names no city");
        }
    }

    void checkTargets(const tLevel& level, const RawTables* raw) {
        const int count = textOnly_ ? 0 : raw ? raw->length("wincondition") : static_cast<int>(level.winConds.size());
        if (count > kMaxTargets)
            report("has " + std::to_string(count) + " targets; the brief panel lists " + std::to_string(kMaxTargets));
        const int cityCount = static_cast<int>(level.cities.size());
        for (int i = 1; i <= count; ++i) {
            const std::string label = "target " + std::to_string(i);
            if (!raw) {
                const int people = level.winConds[static_cast<std::size_t>(i - 1)]->peopleId;
                if (people != 1 && people != 2) report(label + " names no people (1 is 夏族, 2 is 外族)");
                continue;
            }
            const std::optional<double> city = raw->number("wincondition", i, "city");
            if (city && asCityNumber(*city) > cityCount) report(label + " names no city");
            const std::optional<std::string> cond = raw->text("wincondition", i, "cond");
            if (!cond || (*cond != "gt" && *cond != "lt"))
                report(label + " has the condition \"" + cond.value_or("") + "\"; only \"gt\" and \"lt\" exist");
            const std::optional<double> people = raw->number("wincondition", i, "people");
            if (!people || (std::trunc(*people) != 1 && std::trunc(*people) != 2))
                report(label + " names no people (1 is 夏族, 2 is 外族)");
        }
        int i = 0;
        for (const auto& target : level.winConds) {
            ++i;
            const tText text = target->ToString(words_);
            if (const std::string m = missingCharacters(text, font_); !m.empty())
                report("target " + std::to_string(i) + ": its text has characters missing from the font: " + m);
            const tText count = fill(words_.tr("现为 %s"), {u"00,000,000"});
            if (kBriefTextX + font_.textWidth(text) + kBriefGap + font_.textWidth(count) > kBriefRight)
                report("target " + std::to_string(i) + ": its text runs into its count on the brief panel");
        }
    }

    // A text as the game wraps it at `width`: every break one a printed book would make, no number
    // split, no paragraph ending in one character alone, and no space before a closing mark.
    void checkBreaks(const std::string& label, const tText& text, int width) {
        for (std::size_t at = 1; at < text.size(); ++at)
            if (text[at - 1] == u' ' && cannotStartLine(text[at]))
                report(label + " has a space before \"" + toUtf8(text.substr(at, 1)) + "\"");
        const std::vector<std::size_t> starts = wrapLineStarts(text, font_, static_cast<float>(width), keptWhole_);
        const tBreakPlaces places(text, keptWhole_);
        for (std::size_t k = 1; k < starts.size(); ++k) {
            const std::size_t at = starts[k];
            if (at >= text.size() || text[at] == u'\n') continue;
            if (places.splitsNumber(at))
                report(label + " splits a number across lines at \"" + toUtf8(text.substr(at - 1, 2)) + "\"");
            else if (text[at] == u' ' || !places.allowed(at))
                report(label + " breaks badly at a line's start: \"" + toUtf8(text.substr(at - 1, 2)) + "\"");
            const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
            if ((end == text.size() || text[end] == u'\n') && loneCharacter(text, at, end))
                report(label + " leaves one character alone on its last line: \"" + toUtf8(text.substr(at, end - at)) + "\"");
        }
    }

    // Every text keeps to the glossary's words and marks.
    void checkGlossary(const std::string& label, const tText& text) {
        for (const std::string& problem : glossaryProblems(text, language_)) report(label + " " + problem);
    }

    // The lines a chapter lets tell part of an answer, each with its reason: `allowed_answers =
    // {{conversation = "intro", line = 8, reason = "..."}}`. One without a reason allows nothing.
    void readAllowedAnswers(const RawTables& raw) {
        for (int i = 1; i <= raw.length("allowed_answers"); ++i) {
            const std::optional<std::string> which = raw.text("allowed_answers", i, "conversation");
            const std::optional<double> line = raw.number("allowed_answers", i, "line");
            const std::optional<std::string> reason = raw.text("allowed_answers", i, "reason");
            if (!which || !line || !reason || reason->empty())
                report("allowed answer " + std::to_string(i) + " needs a conversation, a line and a reason");
            else
                allowedAnswers_.push_back(*which + " line " + std::to_string(asCityNumber(*line)));
        }
    }
    // The first two chapters teach the drag itself: from the third on, a conversation poses.
    bool conversationsPose() const {
        const int n = chapterNumberOfPath(path_);  // 0: no chapter of the game's own, which poses too
        return n == 0 || n >= 3;
    }

    void checkConversation(const char* which, const tDialog& dialog, const tLevel* level) {
        int i = 0;
        for (const auto& line : dialog.words) {
            ++i;
            const std::string label = std::string(which) + " line " + std::to_string(i);
            const bool allowed = std::find(allowedAnswers_.begin(), allowedAnswers_.end(), label) != allowedAnswers_.end();
            if (level && conversationsPose() && !allowed)
                for (const std::string& problem : answerProblems(line->word, *level, language_))
                    report(label + " " + problem + ": \"" + toUtf8(line->word) + "\"");
            if (const std::string m = missingCharacters(line->word, font_); !m.empty())
                report(label + " has characters missing from the font: " + m);
            const tDialogBox box;
            const int top = line->person == 1 ? kDialogTopFirst : kDialogTopSecond;
            const int block = static_cast<int>(
                wrappedTextHeight(font_, line->word, box.textAreaW, box.textLineInterval, keptWhole_));
            checkBreaks(label, line->word, box.textAreaW);
            checkGlossary(label, line->word);
            const int bottom = top + block + 2 * box.inner;
            if (bottom >= kHintLineY)
                report(label + " is too long: its frame would reach y " + std::to_string(bottom) +
                       ", past the hint line at " + std::to_string(kHintLineY));
        }
    }

    // Hints are text like the conversations': drawn in the font, and in a box no larger than the lower one.
    void checkHints(const tLevel& level) {
        int i = 0;
        for (const tText& hint : level.hints) {
            ++i;
            const std::string label = "hint " + std::to_string(i);
            if (hint.empty()) report(label + " is empty");
            if (const std::string m = missingCharacters(hint, font_); !m.empty())
                report(label + " has characters missing from the font: " + m);
            const tDialogBox box;
            const int block = static_cast<int>(
                wrappedTextHeight(font_, hint, box.textAreaW, box.textLineInterval, keptWhole_));
            checkBreaks(label, hint, box.textAreaW);
            checkGlossary(label, hint);
            // As the planning screen shows it, after the step's number.
            const std::size_t ghosts = level.hintRoutes.size();
            const long steps = static_cast<long>(level.hints.size() + (ghosts == 0 ? 0 : ghosts == 1 ? 1 : 2));
            const tText shown = fill(words_.tr("提示 %1$d/%2$d：%3$s"), {numberText(i), numberText(steps), hint});
            checkBreaks(label + " (as shown above the map)", shown, layout::kHintNoteWidth);
            const int bottom = kDialogTopSecond + block + 2 * box.inner;
            if (bottom >= kHintLineY)
                report(label + " is too long: in the lower box its frame would reach y " + std::to_string(bottom) +
                       ", past the hint line at " + std::to_string(kHintLineY));
        }
        if (!level.hintRoutes.empty() && level.hints.empty()) report("has hint routes but no hints to go with them");
    }

    std::string path_;
    std::vector<std::string> allowedAnswers_;
    const tFont& font_;
    tLanguage language_;
    tCatalogue words_;  // the game's own text in the lint's language
    // Another language than the chapter's own: only what its text changes is checked again.
    bool textOnly_ = false;
    // City names and the chapter's unbreakable words, gathered once for every text.
    std::vector<tText> keptWhole_;
    std::vector<std::string> problems_;
    long long unlisted_ = 0;
};

}  // namespace

std::vector<std::string> lintChapter(const std::string& path, const tFont& font, tLanguage language) {
    // Text is measured with the game's own font object and wrapping routine.
    return ChapterLint(path, font, language).run();
}

std::vector<std::string> lintLevel(const tLevel& level, const std::string& name, const tFont& font) {
    return ChapterLint(name, font, tLanguage::zh).run(level);
}

std::vector<std::string> lintChapterGuarded(const std::string& path, const tFont& font, tLanguage language,
                                            std::chrono::milliseconds timeLimit) {
    // Loading alone first: what stops the loading child would stop the lint's too, and named so
    // it blames the chapter's loading, while whatever stops the lint after it is the lint's own.
    const auto began = std::chrono::steady_clock::now();
    const tLevelLoad load = loadLevelInChild(path, timeLimit);
    if (load.stoppedFromOutside) return {"does not load: " + load.error};
    // The lint loads the chapter again: together they keep to the one limit.
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    const auto lintLimit = std::max(std::chrono::milliseconds(1), timeLimit - spent);
    // Problems are single lines, but a city's name could hold a line break: a zero byte parts them.
    const tChildRun run = runInChild(
        [&] {
            std::string joined;
            for (const std::string& problem : lintChapter(path, font, language)) joined += problem + '\0';
            return joined;
        },
        lintLimit);
    switch (run.outcome) {
    case tChildRun::unavailable: return lintChapter(path, font, language);
    case tChildRun::late:
    case tChildRun::tooLarge:
    case tChildRun::outOfMemory:
    case tChildRun::broke:
        if (run.outcome == tChildRun::late)
            return {"its lint stopped: the chapter loads, but checking its text and layout takes longer than " +
                    std::to_string(timeLimit.count()) + " ms"};
        if (run.outcome == tChildRun::tooLarge) return {"its lint stopped: the chapter loads, but it has too many problems to list"};
        return {"its lint broke down: the chapter loads, but checking it failed: " + run.cause()};
    case tChildRun::done: break;
    }
    std::vector<std::string> problems;
    for (std::size_t at = 0, end; (end = run.result.find('\0', at)) != std::string::npos; at = end + 1)
        problems.push_back(run.result.substr(at, end - at));
    return problems;
}
