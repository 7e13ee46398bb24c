// A Lua script compiled once, from which objects with environments of their own are made.
#include "model/lua/tLuaScript.h"
#include <cstdio>

bool tLuaScript::compile(lua_State* state, const std::string& source, const std::string& chunkName) {
    L = state;
    if (luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str()) != 0) {
        error = luaErrorText(L, -1);
        lua_pop(L, 1);
        return false;
    }
    error.clear();
    chunkRef = luaL_ref(L, LUA_REGISTRYINDEX);
    return true;
}

std::string luaErrorText(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    // Formatted here: turning a number into text inside the interpreter could itself fail.
    if (type == LUA_TNUMBER) {
        char text[64];
        std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, index));
        return text;
    }
    return std::string("error raised with a ") + lua_typename(L, type) + " value instead of a message";
}
