// One object made from a compiled script: the script's globals live in the object's own table.
#pragma once
#include <lua.hpp>
#include <string>
#include <vector>
#include "model/lua/tLuaScript.h"

struct tLuaScriptObject {
    lua_State* L = nullptr;
    int envRef = LUA_NOREF;  // the object's own table, held in the registry
    std::string error;       // the message of the last failed run or call

    // Runs the script's chunk once in a new environment. Names the script does not hold are looked up
    // among the members of the value at `baseRef` (a registry reference; LUA_NOREF for none), then
    // among the interpreter's globals; assignments stay in the object's own table.
    // A run-time error is kept as by invoke(); the object is still made.
    bool instantiate(const tLuaScript& script, int baseRef = LUA_NOREF);

    // Calls the object's function `name` in protected mode with the texts as Lua strings. Nothing
    // happens when it holds no such function. On an error its text is kept in `error`.
    // True when the function ran to its end.
    bool invoke(const std::string& name, const std::vector<std::string>& args = {});

    // Whether the object's own table holds a function of that name (globals do not count).
    bool has(const std::string& name);
};
