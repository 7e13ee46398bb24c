// One object made from a compiled script: the script's globals live in the object's own table.
#include "model/lua/tLuaScriptObject.h"

namespace {

// __index of an object's environment: first the base object's members, then the globals.
int environmentIndex(lua_State* L) {
    if (!lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushvalue(L, 2);
        lua_gettable(L, lua_upvalueindex(1));
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
    }
    lua_pushvalue(L, 2);
    lua_gettable(L, LUA_GLOBALSINDEX);
    return 1;
}

// Calls the function below its `argCount` arguments; on failure keeps the error's text in `error`.
bool protectedCall(lua_State* L, int argCount, std::string& error) {
    if (lua_pcall(L, argCount, 0, 0) == 0) {
        error.clear();
        return true;
    }
    error = luaErrorText(L, -1);
    lua_pop(L, 1);
    return false;
}

}  // namespace

bool tLuaScriptObject::instantiate(const tLuaScript& script, int baseRef) {
    L = script.L;
    if (L == nullptr || !script.compiled()) return false;

    lua_newtable(L);  // the environment
    lua_newtable(L);  // its metatable
    if (baseRef == LUA_NOREF) {
        lua_pushnil(L);
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, baseRef);
    }
    lua_pushcclosure(L, environmentIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    envRef = luaL_ref(L, LUA_REGISTRYINDEX);

    lua_rawgeti(L, LUA_REGISTRYINDEX, script.chunkRef);
    lua_pushvalue(L, -2);
    lua_setfenv(L, -2);
    lua_remove(L, -2);
    return protectedCall(L, 0, error);
}

bool tLuaScriptObject::has(const std::string& name) {
    if (L == nullptr || envRef == LUA_NOREF) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, envRef);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    const bool found = lua_isfunction(L, -1);
    lua_pop(L, 2);
    return found;
}

bool tLuaScriptObject::invoke(const std::string& name, const std::vector<std::string>& args) {
    if (!has(name)) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, envRef);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    for (const std::string& arg : args) lua_pushlstring(L, arg.data(), arg.size());
    return protectedCall(L, static_cast<int>(args.size()), error);
}
