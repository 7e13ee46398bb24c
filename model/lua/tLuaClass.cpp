// Native objects in Lua: argument conversion, name lookup through the class chain, lifetime.
#include "model/lua/tLuaClass.h"
#include <climits>
#include <cmath>
#include <new>

namespace {

const char* const kObjectMeta = "veldrane.object";

// What a Lua userdata of a bound object holds: the owner keeps the native object alive while Lua refers to it.
// After its finalizer has run the box is empty (`self` null): Lua 5.1 keeps a finalized userdata
// reachable as a key of a weak-keyed table until the next collection, so a script can still reach it.
struct tLuaBox {
    std::shared_ptr<void> owner;
    void* self;
    const tLuaClass* cls;
};

// The live box of the object at `index`; raises a Lua error for one that was collected.
tLuaBox* liveBox(lua_State* L, int index) {
    auto* box = static_cast<tLuaBox*>(luaL_checkudata(L, index, kObjectMeta));
    if (box->self == nullptr) luaL_error(L, "the object is gone: it was collected");
    return box;
}

// Halves go to the even neighbour without depending on the floating-point rounding mode.
double roundHalfEven(double v) {
    const double low = std::floor(v);
    const double diff = v - low;
    if (diff > 0.5) return low + 1.0;
    if (diff < 0.5) return low;
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

int callBound(lua_State* L) {
    liveBox(L, lua_upvalueindex(1));
    auto* thunk = static_cast<const tLuaClass::Thunk*>(lua_touserdata(L, lua_upvalueindex(2)));
    void* self = lua_touserdata(L, lua_upvalueindex(3));
    return (*thunk)(self, L);
}

int objectIndex(lua_State* L) {
    auto* box = liveBox(L, 1);
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    size_t length = 0;
    const char* key = lua_tolstring(L, 2, &length);
    const std::string name = luaLowerName(std::string(key, length));

    // Methods of the whole class chain come before any field.
    void* self = box->self;
    for (const tLuaClass* cls = box->cls; cls != nullptr; self = cls->toBase(self), cls = cls->base) {
        auto it = cls->methods.find(name);
        if (it != cls->methods.end()) {
            lua_pushvalue(L, 1);  // the closure keeps the object alive
            lua_pushlightuserdata(L, const_cast<tLuaClass::Thunk*>(&it->second));
            lua_pushlightuserdata(L, self);
            lua_pushcclosure(L, callBound, 3);
            return 1;
        }
        if (cls->base == nullptr) break;
    }
    self = box->self;
    for (const tLuaClass* cls = box->cls; cls != nullptr; self = cls->toBase(self), cls = cls->base) {
        auto it = cls->fields.find(name);
        if (it != cls->fields.end()) {
            it->second(self, L);
            return 1;
        }
        if (cls->base == nullptr) break;
    }
    lua_pushnil(L);
    return 1;
}

// Releases the native object and leaves the box empty, so a later touch is refused rather than
// reading freed memory. The box stays a valid (empty) object for a second finalization.
int objectCollect(lua_State* L) {
    auto* box = static_cast<tLuaBox*>(luaL_checkudata(L, 1, kObjectMeta));
    box->owner.reset();
    box->self = nullptr;
    return 0;
}

// The class name only: a native address is nothing a script should see.
int objectToString(lua_State* L) {
    auto* box = static_cast<tLuaBox*>(luaL_checkudata(L, 1, kObjectMeta));
    lua_pushfstring(L, box->self ? "%s object" : "%s object (collected)", box->cls->name.c_str());
    return 1;
}

void pushObjectMeta(lua_State* L) {
    if (luaL_newmetatable(L, kObjectMeta)) {
        lua_pushcfunction(L, objectIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, objectCollect);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, objectToString);
        lua_setfield(L, -2, "__tostring");
        // Hidden from scripts: calling __gc by hand would leave the object's pointer dangling.
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
    }
}

}  // namespace

int luaArgInt(lua_State* L, int index) {
    if (!lua_isnumber(L, index)) return 0;
    const double v = lua_tonumber(L, index);
    if (std::isnan(v)) return 0;
    const double r = roundHalfEven(v);
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

float luaArgFloat(lua_State* L, int index) {
    if (!lua_isnumber(L, index)) return 0.0f;
    return static_cast<float>(lua_tonumber(L, index));
}

tText luaArgText(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return {};
    // A copy, because turning a number into text replaces the value in its slot.
    lua_pushvalue(L, index);
    size_t length = 0;
    const char* bytes = lua_tolstring(L, -1, &length);
    tText text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
    lua_pop(L, 1);
    return text;
}

void luaPushText(lua_State* L, const tText& text) {
    bool bytesOnly = true;
    for (char16_t unit : text) bytesOnly = bytesOnly && unit < 0x100;
    std::string out;
    if (bytesOnly) {
        for (char16_t unit : text) out += static_cast<char>(unit);
    } else {
        out = toUtf8(text);
    }
    lua_pushlstring(L, out.data(), out.size());
}

std::string luaLowerName(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

void pushLuaObject(lua_State* L, std::shared_ptr<void> owner, void* self, const tLuaClass& cls) {
    void* memory = lua_newuserdata(L, sizeof(tLuaBox));
    new (memory) tLuaBox{std::move(owner), self, &cls};
    pushObjectMeta(L);
    lua_setmetatable(L, -2);
}
