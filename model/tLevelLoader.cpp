// Builds a tLevel from a chapter script: the embedded loader script walks the chapter's tables into these methods.
#include "model/tLevelLoader.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "stream/Streams.h"
#include "model/lua/LuaState.h"
#include "model/lua/tLuaClass.h"
#include "model/lua/tLuaScript.h"
#include "model/lua/tLuaScriptObject.h"

extern const unsigned char kLoaderLua[];
extern const std::size_t kLoaderLua_size;

namespace {

const char* const kLoaderLocation = "incbin::loader.lua";

std::shared_ptr<tLevelLoader> levelLoader;
tLuaScript loaderClass;
tLuaScriptObject loaderObject;
int issuesOfLastLoad = 0;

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
            .method("pushProfile", &tLevelLoader::pushProfile)
            .method("pushFamine", &tLevelLoader::pushFamine)
            .method("pushWinCond", &tLevelLoader::pushWinCond)
            .method("setArrow", &tLevelLoader::setArrow)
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

// The rest of the game indexes cities by these numbers and reads both profiles, so a chapter that
// breaks those rules is mended here, loudly, rather than crashing the game later.
// Returns how many repairs were made.
int mendLevel(tLevel& level, const std::string& path, bool afterError) {
    bool needBreak = afterError;  // the Lua error message ends without a line end
    int repairs = 0;
    auto report = [&](const std::string& line) {
        ++repairs;
        if (needBreak) std::fputs("\n", stdout);
        needBreak = false;
        std::fputs((path + ": " + line + "\n").c_str(), stdout);
    };
    const int cityCount = static_cast<int>(level.cities.size());
    const std::string ofCities = " dropped, the chapter has " + std::to_string(cityCount) + " cities";
    // Entries are named by their place in the script's list (from 1), as an author counts them.
    int entry = 0;
    for (auto it = level.famines.begin(); it != level.famines.end(); ++entry) {
        if (level.city((*it)->cityId) == nullptr) {
            report("famine " + std::to_string(entry + 1) + " (city " + std::to_string((*it)->cityId) + ")" + ofCities);
            it = level.famines.erase(it);
        } else {
            ++it;
        }
    }
    entry = 0;
    for (auto it = level.winConds.begin(); it != level.winConds.end(); ++entry) {
        if ((*it)->cityId > cityCount) {
            report("target " + std::to_string(entry + 1) + " (city " + std::to_string((*it)->cityId) + ")" + ofCities);
            it = level.winConds.erase(it);
        } else {
            ++it;
        }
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
    std::fflush(stdout);
    return repairs;
}

}  // namespace

int tLevelLoader::newLevel() {
    level = std::make_shared<tLevel>();
    return 0;
}

int tLevelLoader::pushIntro(int person, const tText& text) {
    level->intro->addWord(person, decodeUtf8(text));
    return 0;
}

int tLevelLoader::pushOutro(int person, const tText& text) {
    level->outro->addWord(person, decodeUtf8(text));
    return 0;
}

int tLevelLoader::pushCity(const tText& name, int x, int y, float a, float b) {
    auto city = std::make_shared<tCity>();
    city->name = decodeUtf8(name);
    city->x = static_cast<float>(x);
    city->y = static_cast<float>(y);
    city->present = std::make_shared<tPopulation>(tPopulation{a, b});
    level->cities.push_back(city);
    return 0;
}

int tLevelLoader::pushProfile(float aggression, float mortality, float migrationspeed) {
    auto profile = std::make_shared<tProfile>(tProfile{aggression, mortality, migrationspeed});
    if (!level->ourProfile) {
        level->ourProfile = profile;
    } else {
        level->otherProfile = profile;
    }
    return 0;
}

int tLevelLoader::pushFamine(int city, float start, float stop, float rate) {
    auto famine = std::make_shared<tFamine>();
    famine->cityId = city;
    famine->start = start;
    famine->stop = stop;
    famine->rate = rate;
    level->famines.push_back(famine);
    return 0;
}

int tLevelLoader::pushWinCond(int city, float people, const tText& cond, float amt) {
    auto target = std::make_shared<tWinCond>();
    target->cityId = city;
    target->peopleId = truncateToInt(people);
    target->condType = cond == u"gt" ? 1 : 0;
    target->number = amt;
    target->level = level.get();
    level->winConds.push_back(target);
    return 0;
}

int tLevelLoader::setArrow(int both, int player, int enemy) {
    level->arrowBOTH = both;
    level->arrowOUR = player;
    level->arrowOTHER = enemy;
    return 0;
}

void registerLoaderScript() {
    registerIncbin("loader.lua", std::string(reinterpret_cast<const char*>(kLoaderLua), kLoaderLua_size));
}

void setupLevelLoader() {
    lua_State* L = luaState();
    levelLoader = std::make_shared<tLevelLoader>();
    const std::optional<std::string> source = readStream(kLoaderLocation);
    if (!source) {
        std::fputs("Error loading script :\ncannot read incbin::loader.lua\n", stdout);
        std::fflush(stdout);
    } else if (loaderClass.compile(L, *source, "@loader.lua")) {
        loaderObject.instantiate(loaderClass);
    }
    registerLuaGlobal(L, "loader", levelLoader, levelLoaderClass());
}

tLevelRef loadLevel(const std::string& path) {
    // Tools load chapters without the game's start-up; they get the same set-up on first use.
    if (!levelLoader) {
        if (!readStream(kLoaderLocation)) registerLoaderScript();
        setupLevelLoader();
    }
    levelLoader->newLevel();
    const bool hasLoader = loaderObject.has("loadlevel");
    const bool ran = loaderObject.invoke("loadlevel", {path});
    tLevelRef level = levelLoader->level;
    const bool failed = hasLoader && !ran;
    issuesOfLastLoad = (failed ? 1 : 0) + mendLevel(*level, path, failed);
    return level;
}

int lastLoadIssues() {
    return issuesOfLastLoad;
}
