// A Lua script compiled once, from which objects with environments of their own are made.
#pragma once
#include <lua.hpp>
#include <string>

struct tLuaScript {
    lua_State* L = nullptr;
    int chunkRef = LUA_NOREF;  // the compiled chunk, held in the registry

    // On failure writes "Error loading script :\n", Lua's message and "\n" to standard output.
    bool compile(lua_State* state, const std::string& source, const std::string& chunkName);
    bool compiled() const { return chunkRef != LUA_NOREF; }
};
