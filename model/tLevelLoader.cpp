// Builds a tLevel from a chapter script: the embedded loader script walks the chapter's tables into these methods.
#include "model/tLevelLoader.h"
#include "model/Printable.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "model/lua/LuaSandbox.h"
#include "model/lua/tLuaClass.h"
#include "model/lua/tLuaScript.h"
#include "model/lua/tLuaScriptObject.h"
#include "stream/Streams.h"

extern const unsigned char kLoaderLua[];
extern const std::size_t kLoaderLua_size;

namespace {

const char* const kLoaderLocation = "incbin::loader.lua";
const char* const kTables[] = {"intro", "outro", "cities", "profiles", "famines", "wincondition", "arrowtypes"};
// Tables a chapter may leave out: a chapter written before hints existed still loads.
const char* const kOptionalTables[] = {"hints", "hintroutes", "unbreakable", "par"};

// What the game can take from one chapter and still draw at 60 frames a second: every city and its
// name are drawn each frame, and with software OpenGL on a busy two-core machine 100 cities named
// with 20 characters each took 11 ms a frame (1,000 cities with names of 1,365 characters took
// 300 ms), and 100 of them with 100 famines and 10,000 targets 20 ms. Famines in force are drawn
// too, each about 0.05 ms. Half of each keeps the worst legal chapter well inside a frame; the
// shipped chapters have at most 8 cities with names of 2 characters, and a map of 600 by 336 pixels
// has no room for more than a few dozen.
constexpr std::size_t kMaxCities = 50;
constexpr std::size_t kMaxNameBytes = 60;   // 20 Chinese characters in UTF-8
constexpr std::size_t kMaxFamines = 50;
constexpr std::size_t kMaxEntries = 10000;  // lines of each conversation, targets
// All texts together, no more than the chapter's file may hold: a script that repeats one long line
// ten thousand times in each conversation would otherwise ask for hundreds of MiB once decoded.
constexpr std::size_t kMaxAllTextBytes = std::size_t{4} << 20;
// A hint is read in a few seconds, and the ghosts show one plan: a handful of each is all a chapter needs.
// A chapter's error can be any text the script raised; a few lines of it say what went wrong.
constexpr std::size_t kMaxMessageBytes = 2000;

const tLuaClass& levelClass() {
    static const tLuaClass cls = [] {
        tLuaClass c("tLevel");
        c.field("id", &tLevel::id)
            .field("arrowOUR", &tLevel::arrowOUR)
            .field("arrowOTHER", &tLevel::arrowOTHER)
            .field("arrowBOTH", &tLevel::arrowBOTH);
        return c;
    }();
    return cls;
}

const tLuaClass& levelLoaderClass() {
    static const tLuaClass cls = [] {
        tLuaClass c("tLevelLoader");
        c.method("newLevel", &tLevelLoader::newLevel)
            .method("pushIntro", &tLevelLoader::pushIntro)
            .method("pushOutro", &tLevelLoader::pushOutro)
            .method("pushCity", &tLevelLoader::pushCity)
            .method("nameCityInEnglish", &tLevelLoader::nameCityInEnglish)
            .method("pushProfile", &tLevelLoader::pushProfile)
            .method("pushFamine", &tLevelLoader::pushFamine)
            .method("pushWinCond", &tLevelLoader::pushWinCond)
            .method("setArrow", &tLevelLoader::setArrow)
            .method("pushHint", &tLevelLoader::pushHint)
            .method("pushUnbreakable", &tLevelLoader::pushUnbreakable)
            .method("pushHintRoute", &tLevelLoader::pushHintRoute)
            .method("setTitle", &tLevelLoader::setTitle)
            .method("setPar", &tLevelLoader::setPar)
            .field("level", &tLevelLoader::level, levelClass());
        return c;
    }();
    return cls;
}

int truncateToInt(float v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(static_cast<double>(v));
    if (t <= -2147483648.0) return INT32_MIN;
    if (t >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(t);
}

}  // namespace

// The rest of the game indexes cities by these numbers and reads both profiles, so a chapter that
// breaks those rules is mended here, loudly, rather than crashing the game later.
// Values that are not finite numbers would spread through every slice of the history.
void mendLevel(tLevel& level, const std::string& path, std::vector<std::string>& repairs) {
    auto report = [&](const std::string& line) { repairs.push_back(path + ": " + line); };
    const int cityCount = static_cast<int>(level.cities.size());
    const std::string ofCities = " dropped, the chapter has " + std::to_string(cityCount) + " cities";
    auto finite = [&](float& value, float replacement, const std::string& what) {
        if (std::isfinite(value)) return;
        report(what + " is not a finite number, " + std::to_string(static_cast<int>(replacement)) + " is used");
        value = replacement;
    };
    for (int n = 1; n <= cityCount; ++n) {
        tPopulation& present = *level.cities[n - 1]->present;
        finite(present.a, 0.0f, "city " + std::to_string(n) + ": its population of our people");
        finite(present.b, 0.0f, "city " + std::to_string(n) + ": its population of the other people");
    }
    for (const auto& [profile, whose] : {std::pair{level.ourProfile, "our people"}, std::pair{level.otherProfile, "the other people"}}) {
        if (!profile) continue;
        const std::string of = std::string(" of ") + whose;
        finite(profile->aggression, 0.0f, "the aggression" + of);
        finite(profile->mortality, 1.0f, "the mortality" + of);
        finite(profile->migration, 0.0f, "the migration speed" + of);
    }
    // Entries are named by their place in the script's list (from 1), as an author counts them, so
    // each list is walked once and an entry dropped earlier does not renumber the ones after it.
    int entry = 0;
    for (auto it = level.famines.begin(); it != level.famines.end(); ++entry) {
        const tFamine& f = **it;
        const std::string name = "famine " + std::to_string(entry + 1);
        if (!std::isfinite(f.start) || !std::isfinite(f.stop) || !std::isfinite(f.rate)) {
            report(name + " dropped, its times and rate must be finite numbers");
        } else if (level.city(f.cityId) == nullptr) {
            report(name + " (city " + std::to_string(f.cityId) + ")" + ofCities);
        } else {
            ++it;
            continue;
        }
        it = level.famines.erase(it);
    }
    entry = 0;
    for (auto it = level.winConds.begin(); it != level.winConds.end(); ++entry) {
        const std::string name = "target " + std::to_string(entry + 1);
        if (!std::isfinite((*it)->number)) {
            report(name + " dropped, its amount must be a finite number");
        } else if ((*it)->cityId > cityCount) {
            report(name + " (city " + std::to_string((*it)->cityId) + ")" + ofCities);
        } else {
            ++it;
            continue;
        }
        it = level.winConds.erase(it);
    }
    // A ghost route must be one the player could draw: two different cities, a route type, times on the bar.
    entry = 0;
    for (auto it = level.hintRoutes.begin(); it != level.hintRoutes.end(); ++entry) {
        const std::string name = "hint route " + std::to_string(entry + 1);
        const tHintRoute& r = *it;
        if (!level.city(r.from) || !level.city(r.toward) || r.from == r.toward) {
            report(name + " dropped, it needs two different cities of the " + std::to_string(cityCount));
        } else if (r.arrowType < 1 || r.arrowType > 3) {
            report(name + " dropped, its type must be 1, 2 or 3");
        } else if (!(r.startTime >= 0.0f && r.startTime < r.endTime && r.endTime <= 1.0f)) {
            report(name + " dropped, its times must lie on the time bar, drawn before closed");
        } else {
            ++it;
            continue;
        }
        it = level.hintRoutes.erase(it);
    }
    // A par is a count of routes, and what was proved of it cannot exceed it.
    tChapterPar& par = level.par;
    if (par.routes < 0 || par.atLeast < 0 || par.atLeast > par.routes || (par.routes == 0 && par.atLeast != 0)) {
        report("par dropped, its routes must be a count and what was proved no more than it");
        par = {};
    }
    // Neutral: no aggression, nobody dies, nobody travels.
    const tProfile neutral{0.0f, 1.0f, 0.0f};
    if (!level.ourProfile) {
        report("profile of our people missing, a neutral one is used");
        level.ourProfile = std::make_shared<tProfile>(neutral);
    }
    if (!level.otherProfile) {
        report("profile of the other people missing, a neutral one is used");
        level.otherProfile = std::make_shared<tProfile>(neutral);
    }
}

namespace {

// A message made from a chapter's text, fit for a terminal: control characters (escape sequences
// among them) and bytes that are no UTF-8 shown as escapes, and cut at a length a person reads.
std::string printableMessage(const std::string& message) {
    std::string out = printableLines(message);
    if (out.size() <= kMaxMessageBytes) return out;
    // Cut on a character's first byte, so that the cut leaves no broken UTF-8 behind.
    std::size_t cut = kMaxMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    const std::size_t rest = out.size() - cut;
    out.resize(cut);
    return out + " ... (" + std::to_string(rest) + " more bytes not shown)";
}

// The chapter's file, read whole; false with the reason when it cannot be used.
bool readChapterFile(const std::string& path, std::string& text, std::string& why) {
    tLimitedRead file = readFileLimited(path, kMaxChapterBytes);
    if (file.outcome == tLimitedRead::missing || file.outcome == tLimitedRead::unreadable) {
        why = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (file.outcome != tLimitedRead::read) {
        why = path + ": the chapter file " + file.problem();
        return false;
    }
    text = std::move(file.bytes);
    // Lua does not check precompiled chunks, and a crafted one can reach outside the interpreter.
    if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
        why = path + ": precompiled chunks are not accepted, only Lua source";
        return false;
    }
    return true;
}

// Raises `message` as it is: the place in the loader script that called is of no use to an author.
int raise(lua_State* L, const char* message) {
    lua_pushstring(L, message);
    return lua_error(L);
}

// The `dofile` the loader script calls: runs the one chapter file it is given (upvalue 1, its path),
// once, then checks that every table the walk reads exists. Chapters themselves cannot load files.
int runChapter(lua_State* L) {
    const char* path = lua_tostring(L, lua_upvalueindex(1));
    const char* given = lua_tostring(L, 1);
    if (lua_toboolean(L, lua_upvalueindex(2)) || given == nullptr || std::strcmp(given, path) != 0)
        return raise(L, "chapters cannot load other files");
    lua_pushboolean(L, 1);
    lua_replace(L, lua_upvalueindex(2));

    char why[512] = "";
    int status = 0;
    {  // nothing that owns memory may live across a Lua error, which unwinds without destructors
        std::string text, reason;
        if (readChapterFile(path, text, reason)) {
            status = luaL_loadbuffer(L, text.data(), text.size(), (std::string("@") + path).c_str());
        } else {
            std::snprintf(why, sizeof why, "%s", reason.c_str());
        }
    }
    if (why[0] != '\0') return raise(L, why);
    if (status != 0) return lua_error(L);
    lua_call(L, 0, 0);

    for (const char* table : kOptionalTables) {
        lua_pushstring(L, table);
        lua_rawget(L, LUA_GLOBALSINDEX);
        const int type = lua_type(L, -1);
        lua_pop(L, 1);
        if (type != LUA_TNIL && type != LUA_TTABLE) {
            lua_pushfstring(L, "%s: `%s` is a %s, not a table", path, table, lua_typename(L, type));
            return lua_error(L);
        }
    }
    for (const char* table : kTables) {
        lua_pushstring(L, table);
        lua_rawget(L, LUA_GLOBALSINDEX);
        const int type = lua_type(L, -1);
        lua_pop(L, 1);
        if (type == LUA_TNIL) {
            lua_pushfstring(L, "%s: the chapter has no table `%s`", path, table);
            return lua_error(L);
        }
        if (type != LUA_TTABLE) {
            lua_pushfstring(L, "%s: `%s` is a %s, not a table", path, table, lua_typename(L, type));
            return lua_error(L);
        }
    }
    return 0;
}

}  // namespace

void tLevelLoader::newLevel() {
    level = std::make_shared<tLevel>();
    textBytes_ = 0;
}

bool tLevelLoader::admit(std::size_t count, std::size_t limit, const char* what) {
    if (count < limit && refused.empty()) return true;
    if (refused.empty()) refused = std::string("the chapter lists more than ") + std::to_string(limit) + " " + what;
    return false;
}

bool tLevelLoader::admitText(const tText& text, std::size_t limit, const char* what) {
    if (text.size() > limit) {
        if (refused.empty()) refused = std::string("the chapter has ") + what + " longer than " + std::to_string(limit) + " bytes";
        return false;
    }
    textBytes_ += text.size();
    if (textBytes_ > kMaxAllTextBytes) {
        if (refused.empty())
            refused = "the chapter's texts come to more than " + std::to_string(kMaxAllTextBytes) + " bytes in all";
        return false;
    }
    return refused.empty();
}

void tLevelLoader::pushIntro(int person, const tText& text) {
    if (!admit(level->intro->words.size(), kMaxEntries, "intro lines") || !admitText(text, kMaxTextBytes, "a text")) return;
    level->intro->addWord(person, decodeUtf8(text));
}

void tLevelLoader::pushOutro(int person, const tText& text) {
    if (!admit(level->outro->words.size(), kMaxEntries, "outro lines") || !admitText(text, kMaxTextBytes, "a text")) return;
    level->outro->addWord(person, decodeUtf8(text));
}

void tLevelLoader::pushCity(const tText& name, int x, int y, float a, float b) {
    if (!admit(level->cities.size(), kMaxCities, "cities") || !admitText(name, kMaxNameBytes, "a city name")) return;
    auto city = std::make_shared<tCity>();
    city->name = decodeUtf8(name);
    city->x = static_cast<float>(x);
    city->y = static_cast<float>(y);
    city->present = std::make_shared<tPopulation>(tPopulation{a, b});
    level->cities.push_back(city);
}

void tLevelLoader::nameCityInEnglish(const tText& name) {
    if (level->cities.empty() || !admitText(name, kMaxNameBytes, "a city name")) return;
    level->cities.back()->englishName = decodeUtf8(name);
}

void tLevelLoader::pushProfile(float aggression, float mortality, float migrationspeed) {
    auto profile = std::make_shared<tProfile>(tProfile{aggression, mortality, migrationspeed});
    if (!level->ourProfile) {
        level->ourProfile = profile;
    } else {
        level->otherProfile = profile;
    }
}

void tLevelLoader::pushFamine(int city, float start, float stop, float rate) {
    if (!admit(level->famines.size(), kMaxFamines, "famines")) return;
    auto famine = std::make_shared<tFamine>();
    famine->cityId = city;
    famine->start = start;
    famine->stop = stop;
    famine->rate = rate;
    level->famines.push_back(famine);
}

void tLevelLoader::pushWinCond(int city, float people, const tText& cond, float amt) {
    if (!admit(level->winConds.size(), kMaxEntries, "targets")) return;
    auto target = std::make_shared<tWinCond>();
    target->cityId = city;
    target->peopleId = truncateToInt(people);
    target->condType = cond == u"gt" ? 1 : 0;
    target->number = amt;
    target->level = level.get();
    level->winConds.push_back(target);
}

void tLevelLoader::setArrow(int both, int player, int enemy) {
    level->arrowBOTH = both;
    level->arrowOUR = player;
    level->arrowOTHER = enemy;
}

void tLevelLoader::pushHint(const tText& text) {
    if (!admit(level->hints.size(), kMaxHints, "hints") || !admitText(text, kMaxTextBytes, "a hint")) return;
    level->hints.push_back(decodeUtf8(text));
}

void tLevelLoader::pushUnbreakable(const tText& word) {
    if (!admit(level->unbreakable.size(), kMaxHints, "unbreakable words") || !admitText(word, kMaxTextBytes, "a word"))
        return;
    level->unbreakable.push_back(decodeUtf8(word));
}

void tLevelLoader::pushHintRoute(int from, int toward, int type, float drawn, float closed) {
    if (!admit(level->hintRoutes.size(), kMaxHintRoutes, "hint routes")) return;
    level->hintRoutes.push_back({from, toward, type, drawn, closed});
}

void tLevelLoader::setTitle(const tText& title) {
    if (!admitText(title, kMaxTitleBytes, "a title")) return;
    level->title = decodeUtf8(title);
}

void tLevelLoader::setPar(int routes, int atLeast, const tText& fingerprint) {
    level->par.routes = routes;
    level->par.atLeast = atLeast;
    // Sixteen lower-case hex digits, as fingerprintText writes them; anything else names no chapter,
    // so the par is taken as found for another.
    const bool hex = fingerprint.size() == 16 && std::all_of(fingerprint.begin(), fingerprint.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
    level->par.fingerprint = hex ? toUtf8(fingerprint) : std::string();
}

void registerLoaderScript() {
    registerIncbin("loader.lua", std::string(reinterpret_cast<const char*>(kLoaderLua), kLoaderLua_size));
}

tLevelLoad loadLevel(const std::string& path) {
    tLevelLoad load;
    auto loader = std::make_shared<tLevelLoader>();
    loader->newLevel();
    load.level = loader->level;
    // Tools load chapters without the game's start-up; they get the same set-up on first use.
    if (!readStream(kLoaderLocation)) registerLoaderScript();
    const std::optional<std::string> source = readStream(kLoaderLocation);

    // A fresh interpreter for every chapter: nothing one chapter leaves behind reaches the next.
    load.lua = std::make_shared<tLuaSandbox>();
    lua_State* L = load.lua->state();
    tLuaScript loaderClass;
    tLuaScriptObject loaderObject;
    if (L == nullptr) {
        load.chapterFailed = true;
        load.error = "cannot create a Lua interpreter";
    } else if (!source || !loaderClass.compile(L, *source, "@loader.lua")) {
        load.loaderBroken = true;
        load.error = source ? loaderClass.error : "cannot read incbin::loader.lua";
    } else {
        loaderObject.instantiate(loaderClass);
        registerLuaGlobal(L, "loader", loader, levelLoaderClass());
        lua_pushstring(L, path.c_str());
        lua_pushboolean(L, 0);
        lua_pushcclosure(L, runChapter, 2);
        lua_setglobal(L, "dofile");
        const bool hasLoader = loaderObject.has("loadlevel");
        const bool ran = loaderObject.invoke("loadlevel", {path});
        load.lua->lift();
        // A budget that ran out is named whatever the script made of the error on its way out.
        const std::string stopped = load.lua->stopReason();
        if (hasLoader && (!ran || !loader->refused.empty())) {
            load.chapterFailed = true;
            load.error = !stopped.empty()           ? path + ": " + stopped
                         : !loader->refused.empty() ? path + ": " + loader->refused
                                                    : loaderObject.error;
        }
    }
    if (load.lua) load.lua->lift();
    mendLevel(*load.level, path, load.repairs);
    load.error = printableMessage(load.error);
    for (std::string& line : load.repairs) line = printableMessage(line);
    return load;
}

void writeLoadReport(std::FILE* out, const tLevelLoad& load) {
    if (load.loaderBroken) {
        std::fputs("Error loading script :\n", out);
        std::fputs(printableLines(load.error).c_str(), out);
        std::fputs("\n", out);
    } else if (load.chapterFailed) {
        std::fputs("ERROR\n", out);
        std::fputs(printableLines(load.error).c_str(), out);
        if (!load.repairs.empty()) std::fputs("\n", out);  // the message ends without a line end
    }
    for (const std::string& line : load.repairs) std::fputs((printableLines(line) + "\n").c_str(), out);
    std::fflush(out);
}
