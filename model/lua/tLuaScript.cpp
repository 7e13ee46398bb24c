// A Lua script compiled once, from which objects with environments of their own are made.
#include "model/lua/tLuaScript.h"
#include <cstdio>

bool tLuaScript::compile(lua_State* state, const std::string& source, const std::string& chunkName) {
    L = state;
    if (luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str()) != 0) {
        size_t length = 0;
        const char* message = lua_tolstring(L, -1, &length);
        std::fputs("Error loading script :\n", stdout);
        if (message != nullptr) std::fwrite(message, 1, length, stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        lua_pop(L, 1);
        return false;
    }
    chunkRef = luaL_ref(L, LUA_REGISTRYINDEX);
    return true;
}
