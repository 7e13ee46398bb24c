// Describes a native class to Lua: its methods and fields, found by name with letter case ignored.
#pragma once
#include <lua.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include "model/Text.h"

// Lua values as method arguments; a missing argument reads as nil.
// Int: a number (or a string that reads as one) rounded to nearest, halves to even; else 0.
int luaArgInt(lua_State* L, int index);
// Float: a number (or a string that reads as one) to the nearest float; else 0.
float luaArgFloat(lua_State* L, int index);
// Text: the bytes of a string (a number first in its Lua text form), one character per byte; else empty.
tText luaArgText(lua_State* L, int index);
// Text back to Lua: one byte per character when every character fits a byte, otherwise UTF-8.
void luaPushText(lua_State* L, const tText& text);

// Only A to Z are folded, as the method names are plain ASCII.
std::string luaLowerName(std::string name);

template <class A>
struct tLuaArg;
template <>
struct tLuaArg<int> {
    static int read(lua_State* L, int index) { return luaArgInt(L, index); }
};
template <>
struct tLuaArg<float> {
    static float read(lua_State* L, int index) { return luaArgFloat(L, index); }
};
template <>
struct tLuaArg<tText> {
    static tText read(lua_State* L, int index) { return luaArgText(L, index); }
};

struct tLuaClass {
    // Reads the declared arguments from the stack (the first at index 1) and pushes the result.
    using Thunk = std::function<int(void* self, lua_State* L)>;
    // Pushes the current value of a field.
    using Getter = std::function<void(void* self, lua_State* L)>;

    std::string name;
    const tLuaClass* base = nullptr;
    void* (*toBase)(void*) = nullptr;     // turns a pointer to this class into one to `base`
    std::map<std::string, Thunk> methods;  // keyed by lower-cased name
    std::map<std::string, Getter> fields;  // keyed by lower-cased name

    explicit tLuaClass(std::string className) : name(std::move(className)) {}

    // A method returning an int (handed to Lua) or nothing.
    template <class T, class R, class... Args>
    tLuaClass& method(const std::string& methodName, R (T::*fn)(Args...)) {
        methods[luaLowerName(methodName)] = [fn](void* self, lua_State* L) {
            return callWithArgs(static_cast<T*>(self), L, fn, std::index_sequence_for<Args...>{});
        };
        return *this;
    }

    // An int, flag, float or text field; a flag reads as 1 or 0, as the chapter scripts expect.
    template <class T, class V>
    tLuaClass& field(const std::string& fieldName, V T::*member) {
        static_assert(std::is_same_v<V, int> || std::is_same_v<V, bool> || std::is_same_v<V, float> ||
                          std::is_same_v<V, tText>,
                      "fields are ints, flags, floats or texts; objects need their class");
        fields[luaLowerName(fieldName)] = [member](void* self, lua_State* L) {
            const V& value = static_cast<T*>(self)->*member;
            if constexpr (std::is_same_v<V, tText>) {
                luaPushText(L, value);
            } else {
                lua_pushnumber(L, static_cast<lua_Number>(value));
            }
        };
        return *this;
    }

    // An object field, handed to Lua as a bound object of `cls` (nil when empty).
    template <class T, class U>
    tLuaClass& field(const std::string& fieldName, std::shared_ptr<U> T::*member, const tLuaClass& cls);

    template <class Derived, class Base>
    tLuaClass& derivesFrom(const tLuaClass& baseClass) {
        base = &baseClass;
        toBase = [](void* self) -> void* {
            return static_cast<Base*>(static_cast<Derived*>(self));
        };
        return *this;
    }

private:
    template <class T, class R, class... Args, std::size_t... I>
    static int callWithArgs(T* self, lua_State* L, R (T::*fn)(Args...), std::index_sequence<I...>) {
        // Braced initialisation reads the arguments first to last.
        std::tuple<std::remove_cvref_t<Args>...> args{tLuaArg<std::remove_cvref_t<Args>>::read(L, I + 1)...};
        if constexpr (std::is_void_v<R>) {
            (self->*fn)(std::get<I>(args)...);
            return 0;
        } else {
            const int result = (self->*fn)(std::get<I>(args)...);
            lua_pushnumber(L, result);
            return 1;
        }
    }
};

// Pushes `self` (kept alive by `owner`) as a bound object of `cls`. The class must outlive every
// Lua value that refers to it; classes are made once and kept for the run.
void pushLuaObject(lua_State* L, std::shared_ptr<void> owner, void* self, const tLuaClass& cls);

template <class T>
void pushLuaObject(lua_State* L, const std::shared_ptr<T>& object, const tLuaClass& cls) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    pushLuaObject(L, object, object.get(), cls);
}

// Makes `object` the Lua global `globalName`; Lua then shares its ownership.
template <class T>
void registerLuaGlobal(lua_State* L, const std::string& globalName, const std::shared_ptr<T>& object,
                       const tLuaClass& cls) {
    pushLuaObject(L, object, cls);
    lua_setglobal(L, globalName.c_str());
}

template <class T, class U>
tLuaClass& tLuaClass::field(const std::string& fieldName, std::shared_ptr<U> T::*member, const tLuaClass& cls) {
    const tLuaClass* valueClass = &cls;
    fields[luaLowerName(fieldName)] = [member, valueClass](void* self, lua_State* L) {
        pushLuaObject(L, static_cast<T*>(self)->*member, *valueClass);
    };
    return *this;
}
