// Script objects: compile errors, environments of their own, base-object lookup and protected calls.
#include <gtest/gtest.h>
#include "model/lua/tLuaClass.h"
#include "model/lua/tLuaScript.h"
#include "model/lua/tLuaScriptObject.h"

namespace {

// The binding does not depend on the chapter sandbox: a plain interpreter with the standard libraries.
lua_State* testLua() {
    // One interpreter serves the tests in this file, so the globals they set must be cleared
    // between tests.
    static lua_State* const L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        return s;
    }();
    return L;
}

struct tCounter {
    int total = 0;
    int add(int n) { return total += n; }
};

const tLuaClass& counterClass() {
    static const tLuaClass cls = [] {
        tLuaClass c("tCounter");
        c.method("add", &tCounter::add);
        return c;
    }();
    return cls;
}

std::string luaGlobalText(const char* name) {
    lua_State* L = testLua();
    lua_getglobal(L, name);
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
    lua_pop(L, 1);
    return value;
}

class LuaScript : public ::testing::Test {
protected:
    lua_State* L = testLua();
    // These are the globals the tests set in the shared interpreter; a new test that sets another
    // has to add it here.
    void TearDown() override { luaL_dostring(L, "count, seen, add, keep = nil, nil, nil, nil"); }
};

TEST_F(LuaScript, CompileErrorIsKeptAsText) {
    tLuaScript script;
    testing::internal::CaptureStdout();
    // The leading @ tells Lua that the chunk name is a file name, so messages begin with
    // "broken.lua:" and the line.
    EXPECT_FALSE(script.compile(L, "function broken(", "@broken.lua"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(script.compiled());
    EXPECT_EQ(script.error.rfind("broken.lua:1:", 0), 0u) << script.error;
}

TEST_F(LuaScript, EachObjectKeepsItsOwnGlobalsAndFallsBackToTheInterpreters) {
    tLuaScript script;
    // The chunk's `count` reads the interpreter's global the first time but is stored in the
    // object's own environment. `_G.seen` goes round that environment, so the test can read the
    // result from outside.
    ASSERT_TRUE(script.compile(L, "count = (count or 0) + 1\nfunction keep(a, b) seen = a .. '|' .. b .. '|' .. count "
                                  "_G.seen = seen end",
                               "@counter.lua"));
    luaL_dostring(L, "count = 10");
    tLuaScriptObject first, second;
    ASSERT_TRUE(first.instantiate(script));
    ASSERT_TRUE(second.instantiate(script));
    // Set after both objects ran the chunk. Each had already stored 10 + 1 = 11, so a later change
    // must not reach them.
    luaL_dostring(L, "count = 20");

    // Each object ran the chunk once and saw the global 10 then; its own `count` hides later changes.
    EXPECT_TRUE(first.invoke("keep", {"x", "y"}));
    EXPECT_EQ(luaGlobalText("seen"), "x|y|11");
    // Still 20: the objects' assignments did not leak into the interpreter's globals.
    EXPECT_EQ(luaGlobalText("count"), "20");
    EXPECT_TRUE(second.has("keep"));
    EXPECT_FALSE(first.has("count"));  // a number, not a function
}

TEST_F(LuaScript, BaseObjectMembersComeBeforeGlobals) {
    auto counter = std::make_shared<tCounter>();
    pushLuaObject(L, counter, counterClass());
    // luaL_ref takes the pushed object off the stack and gives a number for it, the form in which
    // instantiate accepts a base object.
    const int baseRef = luaL_ref(L, LUA_REGISTRYINDEX);
    // A decoy with the same name: if lookup reached globals before the base object, the call would
    // fail.
    luaL_dostring(L, "function add() error('the global was reached') end");

    tLuaScript script;
    // Arguments to invoke are texts, hence tonumber. The two calls add 5 and then 1, for the total
    // of 6.
    ASSERT_TRUE(script.compile(L, "function poke(n) add(tonumber(n)) add(1) end", "@poke.lua"));
    tLuaScriptObject object;
    ASSERT_TRUE(object.instantiate(script, baseRef));
    EXPECT_TRUE(object.invoke("poke", {"5"}));
    EXPECT_EQ(counter->total, 6);
    // Released only after the last invoke. Without this the shared interpreter would hold the
    // counter for the rest of the run.
    luaL_unref(L, LUA_REGISTRYINDEX, baseRef);
}

TEST_F(LuaScript, InvokingAMissingFunctionDoesNothing) {
    luaL_dostring(L, "function keep() _G.seen = 'global ran' end");
    tLuaScript script;
    // The chunk compiles and runs but defines no function, so only the global `keep` has that
    // name.
    ASSERT_TRUE(script.compile(L, "local x = 1", "@empty.lua"));
    tLuaScriptObject object;
    ASSERT_TRUE(object.instantiate(script));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(object.invoke("keep"));  // a global of that name is not the object's function
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(luaGlobalText("seen"), "<none>");

    // An object that was never instantiated has no script to call; invoke must answer false.
    tLuaScriptObject unmade;
    EXPECT_FALSE(unmade.invoke("keep"));
}

TEST_F(LuaScript, RunTimeErrorIsKeptAndStopsTheCall) {
    tLuaScript script;
    ASSERT_TRUE(script.compile(L, "function fail()\n_G.seen = 'before'\nerror('gone wrong')\n_G.seen = 'after'\nend\n"
                                  "function raise(kind) if kind == 't' then error({}) else error(42) end end",
                               "@fail.lua"));
    tLuaScriptObject object;
    ASSERT_TRUE(object.instantiate(script));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(object.invoke("fail"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(object.error, "fail.lua:3: gone wrong");
    EXPECT_EQ(luaGlobalText("seen"), "before");
    // A failed call must leave the stack empty, or errors would pile up in the shared interpreter.
    EXPECT_EQ(lua_gettop(L), 0);

    // An error value that is not text still says what happened.
    EXPECT_FALSE(object.invoke("raise", {"t"}));
    EXPECT_EQ(object.error, "error raised with a table value instead of a message");
    EXPECT_FALSE(object.invoke("raise", {"n"}));
    EXPECT_EQ(object.error, "fail.lua:6: 42");  // Lua places a number as it does a message
}

}  // namespace
