// A Lua interpreter for one chapter: only the libraries a chapter needs, and budgets it cannot exceed.
#include "model/lua/LuaSandbox.h"
#include <cstdlib>

namespace {

using Budget = tLuaSandbox::Budget;

constexpr int kHookPeriod = 1000;  // VM steps between two budget checks
constexpr double kMaxResults = 8000;  // values one call may hand back, as Lua's own C stack allows

Budget& budgetOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<Budget*>(ud);
}

// Refuses any growth past the budget; Lua turns the refusal into a memory error. Shrinking never fails.
void* budgetAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    Budget& b = *static_cast<Budget*>(ud);
    if (nsize == 0) {
        std::free(ptr);
        b.used -= osize;
        return nullptr;
    }
    if (!b.lifted && nsize > osize && b.used - osize + nsize > b.limits.memoryBytes) {
        b.outOfMemory = true;
        return nullptr;
    }
    void* grown = std::realloc(ptr, nsize);
    if (grown != nullptr) b.used = b.used - osize + nsize;
    return grown;
}

bool pastDeadline(Budget& b) {
    if (!b.lifted && std::chrono::steady_clock::now() > b.deadline) b.outOfTime = true;
    return b.outOfTime;
}

void stepHook(lua_State* L, lua_Debug*) {
    Budget& b = budgetOf(L);
    if (b.lifted) return;
    b.steps += kHookPeriod;
    if (b.steps > b.limits.instructions) b.outOfSteps = true;
    if (b.outOfSteps || pastDeadline(b)) {
        // From now on every step fails, so a script that catches this error cannot carry on.
        lua_sethook(L, stepHook, LUA_MASKCOUNT, 1);
        luaL_error(L, "stopped: the chapter runs too long");
    }
}

// Calls the original library function (upvalue 1) with the wrapper's arguments.
int callOriginal(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int checkedPatternCall(lua_State* L, bool plain) {
    Budget& b = budgetOf(L);
    std::size_t subject = 0, pattern = 0;
    luaL_checklstring(L, 1, &subject);
    luaL_checklstring(L, 2, &pattern);
    if (!plain && pattern > b.limits.patternBytes)
        return luaL_error(L, "pattern longer than %d bytes", static_cast<int>(b.limits.patternBytes));
    if (subject > b.limits.subjectBytes)
        return luaL_error(L, "string longer than %d bytes given to a pattern function",
                          static_cast<int>(b.limits.subjectBytes));
    if (pastDeadline(b)) return luaL_error(L, "stopped: the chapter runs too long");
    return callOriginal(L);
}

// string.match, gmatch and gsub with bounded inputs.
int boundedMatch(lua_State* L) {
    return checkedPatternCall(L, false);
}

// string.find likewise; a plain find does not use the matcher.
int boundedFind(lua_State* L) {
    return checkedPatternCall(L, lua_toboolean(L, 4) != 0);
}

// string.rep with a bounded result; the original function is upvalue 1.
int boundedRep(lua_State* L) {
    std::size_t length = 0;
    luaL_checklstring(L, 1, &length);
    const double times = luaL_checknumber(L, 2);
    const double limit = static_cast<double>(budgetOf(L).limits.repBytes);
    if (times > 0 && static_cast<double>(length) * times > limit)
        return luaL_error(L, "string.rep result longer than %d bytes", static_cast<int>(limit));
    // The library loops once per copy even when a copy is empty.
    if (length == 0 || times < 1) {
        lua_pushliteral(L, "");
        return 1;
    }
    return callOriginal(L);
}

// unpack with its count worked out in doubles: the library's own int arithmetic overflows on
// extreme bounds, and each result takes a slot of the C stack.
int boundedUnpack(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const double first = luaL_optnumber(L, 2, 1);
    const double last = lua_isnoneornil(L, 3) ? static_cast<double>(lua_objlen(L, 1)) : luaL_checknumber(L, 3);
    if (!(first <= last)) return 0;
    if (last - first + 1 > kMaxResults || first < -2147483647.0 || last > 2147483647.0)
        return luaL_error(L, "too many results to unpack");
    const int from = static_cast<int>(first), to = static_cast<int>(last);
    luaL_checkstack(L, to - from + 1, "too many results to unpack");
    for (int i = from; i <= to; ++i) lua_rawgeti(L, 1, i);
    return to - from + 1;
}

// table.insert with a position only from 1 to one past the end: the library moves every slot
// between the end and any position it is given, two thousand million of them for -2^31.
int boundedInsert(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    if (lua_gettop(L) >= 3) {
        const double position = luaL_checknumber(L, 2);
        const double end = static_cast<double>(lua_objlen(L, 1)) + 1;
        if (!(position >= 1 && position <= end)) return luaL_argerror(L, 2, "position out of bounds");
    }
    return callOriginal(L);
}

// The handler of an xpcall runs inside the step hook when the hook stops the chapter, and there
// Lua watches no steps: once a budget has run out the script's handler is not called at all.
int guardedHandler(lua_State* L) {
    const Budget& b = budgetOf(L);
    if (!b.lifted && (b.outOfSteps || b.outOfTime || b.outOfMemory)) return 1;  // the message as it is
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int guardedXpcall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushcclosure(L, guardedHandler, 1);  // the handler becomes the guard's upvalue
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, LUA_MULTRET);
    return lua_gettop(L);
}

// loadstring for source text only: precompiled chunks are not checked by Lua and can break out.
int textOnlyLoadstring(lua_State* L) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        lua_pushnil(L);
        lua_pushliteral(L, "precompiled chunks are not accepted");
        return 2;
    }
    return callOriginal(L);
}

void wrap(lua_State* L, int table, const char* name, lua_CFunction wrapper) {
    lua_getfield(L, table, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setfield(L, table, name);
}

int openSafeLibraries(lua_State* L) {
    const luaL_Reg libraries[] = {{"", luaopen_base},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_OSLIBNAME, luaopen_os}};
    for (const luaL_Reg& lib : libraries) {
        lua_pushcfunction(L, lib.func);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }
    // Files, the process, the collector, other environments and coroutines are none of a chapter's business.
    for (const char* name : {"dofile", "loadfile", "load", "print", "collectgarbage", "gcinfo", "getfenv", "setfenv",
                             "newproxy", "coroutine", "module", "require"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_newtable(L);
    for (const char* name : {"clock", "time", "date"}) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);

    lua_getglobal(L, LUA_STRLIBNAME);
    const int strings = lua_gettop(L);
    wrap(L, strings, "find", boundedFind);
    for (const char* name : {"match", "gmatch", "gsub"}) wrap(L, strings, name, boundedMatch);
    wrap(L, strings, "rep", boundedRep);
    // gfind is gmatch's old name and would reach the matcher unchecked.
    for (const char* name : {"dump", "gfind"}) {
        lua_pushnil(L);
        lua_setfield(L, strings, name);
    }
    lua_pop(L, 1);

    lua_getglobal(L, LUA_TABLIBNAME);
    wrap(L, lua_gettop(L), "insert", boundedInsert);
    lua_pop(L, 1);

    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const int globals = lua_gettop(L);
    wrap(L, globals, "loadstring", textOnlyLoadstring);
    wrap(L, globals, "xpcall", guardedXpcall);
    lua_pushcfunction(L, boundedUnpack);
    lua_setfield(L, globals, "unpack");
    lua_pop(L, 1);
    return 0;
}

}  // namespace

tLuaSandbox::tLuaSandbox(const tLuaLimits& limits) {
    budget_.limits = limits;
    budget_.deadline = std::chrono::steady_clock::now() + limits.time;
    L_ = lua_newstate(budgetAlloc, &budget_);
    if (L_ == nullptr) return;
    // Opening the libraries can itself meet the memory budget, so it runs protected.
    if (lua_cpcall(L_, openSafeLibraries, nullptr) != 0) {
        lua_close(L_);
        L_ = nullptr;
        return;
    }
    lua_sethook(L_, stepHook, LUA_MASKCOUNT, kHookPeriod);
}

tLuaSandbox::~tLuaSandbox() {
    if (L_ != nullptr) {
        lift();
        lua_close(L_);
    }
}

void tLuaSandbox::lift() {
    budget_.lifted = true;
    if (L_ != nullptr) lua_sethook(L_, nullptr, 0, 0);
}

std::string tLuaSandbox::stopReason() const {
    const tLuaLimits& limits = budget_.limits;
    if (budget_.outOfMemory)
        return "stopped: the chapter needs more than " + std::to_string(limits.memoryBytes >> 20) + " MiB of memory";
    if (budget_.outOfSteps)
        return "stopped: the chapter runs more than " + std::to_string(limits.instructions) + " Lua steps";
    if (budget_.outOfTime)
        return "stopped: the chapter runs longer than " + std::to_string(limits.time.count()) + " ms";
    return {};
}
