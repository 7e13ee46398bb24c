// A Lua script compiled once, from which objects with environments of their own are made.
#pragma once
#include <lua.hpp>
#include <string>

struct tLuaScript {
    lua_State* L = nullptr;
    int chunkRef = LUA_NOREF;  // the compiled chunk, held in the registry

    std::string error;  // Lua's message when the last compile failed

    bool compile(lua_State* state, const std::string& source, const std::string& chunkName);
    bool compiled() const { return chunkRef != LUA_NOREF; }
};

// The error value at `index` as text, without calling into Lua: a message as it is, a number in
// Lua's form, anything else described by its type.
std::string luaErrorText(lua_State* L, int index);
