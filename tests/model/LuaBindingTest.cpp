// Native objects seen from Lua: name lookup, argument conversion, fields, base classes and lifetime.
#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include "model/lua/tLuaClass.h"

namespace {

// The binding does not depend on the chapter sandbox: a plain interpreter with the standard libraries.
lua_State* testLua() {
    // Created on first use and shared by the tests in this file, so globals outlive a single test
    // and TearDown has to clear them.
    static lua_State* const L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        return s;
    }();
    return L;
}

struct tShape {
    int sides = 3;
    int grow(int n) { return sides += n; }
};

// The tag comes first so that the tShape part sits at an offset: base calls must be adjusted to it.
struct tTag {
    int tag = 77;
};

// The take methods record what arrived. The starting values -99 and "unset" are results no case
// expects, so a call that never arrived is noticed.
struct tProbe : tTag, tShape {
    int gotInt = -99;
    float gotFloat = -99.0f;
    tText gotText = u"unset";
    tText label = u"probe";
    float weight = 2.5f;
    std::shared_ptr<tShape> child;

    int takeInt(int v) { gotInt = v; return 0; }
    int takeFloat(float v) { gotFloat = v; return 0; }
    int takeText(const tText& v) { gotText = v; return 0; }
    int takeThree(int a, float b, const tText& c) {
        gotInt = a;
        gotFloat = b;
        gotText = c;
        // Differs from the argument, so a test can tell that Lua received the return value and not
        // the input.
        return a * 10;
    }
};

const tLuaClass& shapeClass() {
    // Built once on first call; later calls return the same description.
    static const tLuaClass cls = [] {
        tLuaClass c("tShape");
        c.method("grow", &tShape::grow).field("sides", &tShape::sides);
        return c;
    }();
    return cls;
}

const tLuaClass& probeClass() {
    static const tLuaClass cls = [] {
        tLuaClass c("tProbe");
        c.method("takeInt", &tProbe::takeInt)
            .method("takeFloat", &tProbe::takeFloat)
            .method("takeText", &tProbe::takeText)
            .method("takeThree", &tProbe::takeThree)
            .field("label", &tProbe::label)
            .field("weight", &tProbe::weight)
            .field("child", &tProbe::child, shapeClass())
            .derivesFrom<tProbe, tShape>(shapeClass());
        return c;
    }();
    return cls;
}

// Runs Lua source; the empty text on success, else Lua's message.
std::string runLua(const std::string& code) {
    // Scripts passed in return no values, so a successful run leaves nothing on the shared stack.
    // A failed one leaves its message, which is copied before the pop because Lua may free the
    // text afterwards.
    lua_State* L = testLua();
    if (luaL_dostring(L, code.c_str()) == 0) return "";
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    return message;
}

class LuaBinding : public ::testing::Test {
protected:
    std::shared_ptr<tProbe> probe = std::make_shared<tProbe>();
    void SetUp() override { registerLuaGlobal(testLua(), "probe", probe, probeClass()); }
    // Clearing the global drops Lua's reference, and the forced collection releases the object now
    // and not at some later point in another test.
    void TearDown() override { runLua("probe = nil collectgarbage()"); }
};

struct IntCase {
    const char* lua;
    int expected;
};

TEST_F(LuaBinding, IntArgumentsRoundHalvesToEvenAndNonNumbersGiveZero) {
    // Each entry is Lua source placed between the call's brackets; the empty one passes no
    // argument. Halves go to the even neighbour, so -0.5 gives 0 and -1.5 gives -2. Numbers beyond
    // the int range stop at its ends, and 0/0 gives 0.
    const IntCase cases[] = {
        {"100.5", 100}, {"101.5", 102}, {"-0.5", 0},   {"-1.5", -2},          {"2.4999", 2},
        {"-2.6", -3},   {"'7'", 7},     {"' 0x10 '", 16}, {"'12abc'", 0},     {"true", 0},
        {"nil", 0},     {"{}", 0},      {"", 0},       {"1e300", INT_MAX},    {"-1e300", INT_MIN},
        {"0/0", 0},
    };
    for (const IntCase& c : cases) {
        // Reset for each case, or a call that did nothing could pass on the value left by the one
        // before.
        probe->gotInt = -99;
        ASSERT_EQ(runLua(std::string("probe.takeInt(") + c.lua + ")"), "") << c.lua;
        EXPECT_EQ(probe->gotInt, c.expected) << c.lua;
    }
}

TEST_F(LuaBinding, FloatArgumentsTakeNumbersAndNumericTexts) {
    const struct {
        const char* lua;
        float expected;
    } cases[] = {{"0.1", 0.1f}, {"'2.5'", 2.5f}, {"-3", -3.0f}, {"false", 0.0f}, {"'x'", 0.0f}, {"", 0.0f}};
    for (const auto& c : cases) {
        ASSERT_EQ(runLua(std::string("probe.takeFloat(") + c.lua + ")"), "") << c.lua;
        EXPECT_EQ(probe->gotFloat, c.expected) << c.lua;
    }
}

TEST_F(LuaBinding, TextArgumentsGiveOneCharacterPerByte) {
    // Bytes are not decoded here: 229, 164, 143 give three characters. The text with a zero byte
    // is built with an explicit length of 2, since the zero would otherwise end it at once.
    const struct {
        const char* lua;
        tText expected;
    } cases[] = {
        {"'abc'", u"abc"},         {"12", u"12"},   {"1.5", u"1.5"},
        {"'\\0\\255'", tText(u"\0\u00FF", 2)}, {"'\\229\\164\\143'", u"\u00E5\u00A4\u008F"},
        {"nil", u""},              {"true", u""},   {"{}", u""},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runLua(std::string("probe.takeText(") + c.lua + ")"), "") << c.lua;
        EXPECT_EQ(probe->gotText, c.expected) << c.lua;
    }
}

TEST_F(LuaBinding, MethodNamesIgnoreLetterCase) {
    ASSERT_EQ(runLua("probe.TAKEINT(5)"), "");
    EXPECT_EQ(probe->gotInt, 5);
    ASSERT_EQ(runLua("probe.takeint(6)"), "");
    EXPECT_EQ(probe->gotInt, 6);
}

TEST_F(LuaBinding, ArgumentsMapFirstToFirstWithMissingOnesEmptyAndExtraOnesIgnored) {
    // Missing arguments become 0 and empty text, not an error, and 4 * 10 comes back to Lua.
    ASSERT_EQ(runLua("assert(probe.takeThree(4) == 40)"), "");
    EXPECT_EQ(probe->gotInt, 4);
    EXPECT_EQ(probe->gotFloat, 0.0f);
    EXPECT_EQ(probe->gotText, u"");

    ASSERT_EQ(runLua("probe.takeThree(1, 2, 'x', 'extra')"), "");
    EXPECT_EQ(probe->gotInt, 1);
    EXPECT_EQ(probe->gotFloat, 2.0f);
    EXPECT_EQ(probe->gotText, u"x");
}

TEST_F(LuaBinding, ColonCallHandsTheObjectToTheFirstParameter) {
    // The colon passes probe itself as the first argument, so the written ones move along by one:
    // 7 lands in the float and 2.5 in the text. Chapters must call with a dot.
    ASSERT_EQ(runLua("probe:takeThree(7, 2.5)"), "");
    EXPECT_EQ(probe->gotInt, 0);  // the object itself is no number
    EXPECT_EQ(probe->gotFloat, 7.0f);
    EXPECT_EQ(probe->gotText, u"2.5");
}

TEST_F(LuaBinding, UnknownNamesAreNilAndCallingThemIsALuaError) {
    EXPECT_EQ(runLua("assert(probe.nothing == nil and probe[1] == nil)"), "");
    // Reading an unknown name is harmless, but calling the nil fails, and Lua's message names the
    // field.
    EXPECT_NE(runLua("probe.nothing(1)").find("nothing"), std::string::npos);
}

TEST_F(LuaBinding, FieldsReadCurrentValues) {
    probe->label = u"夏";
    EXPECT_EQ(runLua("assert(probe.label == '\\229\\164\\143')"), "");  // wider than a byte: UTF-8
    // All characters here fit in a byte, so the text goes out as single bytes, 0xE9 as 233, and
    // not as UTF-8.
    probe->label = u"\u00E9x";
    EXPECT_EQ(runLua("assert(probe.LABEL == '\\233x')"), "");  // one byte per character
    EXPECT_EQ(runLua("assert(probe.weight == 2.5)"), "");
    // An empty pointer reads as nil, so a script can test for it.
    EXPECT_EQ(runLua("assert(probe.child == nil)"), "");

    probe->child = std::make_shared<tShape>();
    EXPECT_EQ(runLua("assert(probe.child.sides == 3 and probe.child.grow(2) == 5)"), "");
    // The native object itself went from 3 to 5, so Lua worked on it and not on a copy.
    EXPECT_EQ(probe->child->sides, 5);
}

TEST_F(LuaBinding, BaseClassMembersReachTheBasePartOfTheObject) {
    ASSERT_EQ(runLua("assert(probe.Grow(4) == 7 and probe.sides == 7)"), "");
    EXPECT_EQ(probe->sides, 7);
    // The tag sits where an unadjusted pointer would lead, so it would have become 81 if the call
    // had missed the base part.
    EXPECT_EQ(probe->tag, 77);
}

TEST_F(LuaBinding, LuaKeepsObjectsAliveWhileItRefersToThem) {
    std::weak_ptr<tProbe> watch = probe;
    // With the test's own reference gone, only Lua can keep the object alive.
    probe.reset();
    ASSERT_EQ(runLua("bound = probe.takeInt probe = nil collectgarbage() bound(3)"), "");
    ASSERT_FALSE(watch.expired());  // a bound method holds its object
    EXPECT_EQ(watch.lock()->gotInt, 3);

    ASSERT_EQ(runLua("bound = nil collectgarbage()"), "");
    // Once the bound method is collected, nothing in Lua may still hold the object.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
