// The one Lua 5.1 interpreter state of the run, with the standard libraries open.
#pragma once
#include <lua.hpp>

// Created on first use and kept until the process ends: chapter tables live in its globals.
lua_State* luaState();
