// The one Lua 5.1 interpreter state of the run, with the standard libraries open.
#include "model/lua/LuaState.h"

lua_State* luaState() {
    static lua_State* state = [] {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        return L;
    }();
    return state;
}
