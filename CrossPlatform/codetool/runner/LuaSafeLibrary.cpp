/*
 * Fills a Lua state with the functions a block program can call, in an order that matters: the
 * libraries are opened, then single functions are removed or replaced in their tables, and the Lua
 * wrappers run last because they capture what they find there. Replacements that loop call
 * CheckStop, which asks LuaThread for the stop flag and leaves by a Lua error. The format
 * functions keep the library's code behind a check of their format.
 */
#include "CrossPlatform/codetool/runner/LuaSafeLibrary.h"

#include "CrossPlatform/codetool/runner/LuaPatternMatcher.h"
#include "CrossPlatform/codetool/runner/LuaThread.h"

#include <QDebug>

#include <lua.hpp>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Elements or copies between two looks at the stop flag.
constexpr lua_Integer StopCheckElements = 4096;

// A requested stop raises a Lua error that does not return to the loop, so callers test no result.
// Counted from 1, a loop of 10000 steps looks at 4096 and 8192, and one of 4095 does not look.
void CheckStop(lua_State* state, lua_Integer done)
{
    if (done % StopCheckElements == 0)
        LuaThread::BreakIfStopRequested(state);
}

// The bytes the fixed-size texts of a pack format ask for ("c" and its count), as far as they go.
uint64_t PackedTextBytes(const char* format, size_t length)
{
    uint64_t total = 0;
    for (size_t i = 0; i < length; ++i) {
        if (format[i] != 'c')
            continue;
        uint64_t count = 0;
        // Reading ends once the count passes UINT32_MAX, so the multiplication stays within 64
        // bits; the outer loop skips the digits left over. "c10i4c5" gives 15, as the 4 follows no
        // "c", and a "c" without digits adds 0.
        while (i + 1 < length && format[i + 1] >= '0' && format[i + 1] <= '9' && count <= UINT32_MAX) {
            count = count * 10 + uint64_t(format[++i] - '0');
        }
        total += count;
    }
    return total;
}

// Calls the library function kept as the closure's first upvalue with the closure's arguments, once
// its format (the first argument) is short enough to be read and written within a moment. With a true
// second upvalue the format is a pack format, whose texts are padded a byte at a time.
int BoundedFormat(lua_State* state)
{
    size_t length = 0;
    // A first argument that is no string leaves length at 0 and passes both checks, so the library
    // function itself reports it or, like os.date without arguments, uses its default.
    const char* format = lua_type(state, 1) == LUA_TSTRING ? lua_tolstring(state, 1, &length) : nullptr;
    if (length > LuaSafeLibrary::MaxFormatLength)
        return luaL_error(
            state, "format too long (more than %d characters)", int(LuaSafeLibrary::MaxFormatLength));
    if (format && lua_toboolean(state, lua_upvalueindex(2))
        && PackedTextBytes(format, length) > LuaSafeLibrary::MaxPackedTextBytes)
        return luaL_error(
            state, "format asks for too many bytes (more than %d)", int(LuaSafeLibrary::MaxPackedTextBytes));
    const int arguments = lua_gettop(state);
    // The function goes below its arguments, as lua_call expects. The call pops them all, so what
    // is on the stack afterwards is the results.
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

// Replaces the function of the name in the table on the top of the stack by its bounded form.
void BindFormat(lua_State* state, const char* name, bool packing)
{
    lua_getfield(state, -1, name);
    lua_pushboolean(state, packing);
    lua_pushcclosure(state, &BoundedFormat, 2);
    lua_setfield(state, -2, name);
}

// Sorting without a comparison of the program's compares in Lua, where the hook runs. A message
// handler of xpcall would run where the error was raised, from the hook too, when no hook runs: the
// handler runs after the protected call instead.
const char* const Wrappers = R"(
local sort, pcall, select, pack, unpack = table.sort, pcall, select, table.pack, table.unpack
table.sort = function(list, less)
    return sort(list, less or function(a, b) return a < b end)
end
xpcall = function(f, handler, ...)
    local results = pack(pcall(f, ...))
    if results[1] then
        return unpack(results, 1, results.n)
    end
    return false, select(2, pcall(handler, results[2]))
end
)";

} // namespace

void LuaSafeLibrary::Open(lua_State* state)
{
    static const luaL_Reg libraries[] = { { "_G", luaopen_base }, { LUA_COLIBNAME, luaopen_coroutine },
        { LUA_TABLIBNAME, luaopen_table }, { LUA_STRLIBNAME, luaopen_string },
        { LUA_MATHLIBNAME, luaopen_math }, { LUA_UTF8LIBNAME, luaopen_utf8 } };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    for (const char* name : { "dofile", "loadfile", "load", "collectgarbage" }) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    lua_pushcfunction(state, &LuaSafeLibrary::SetMetatable);
    lua_setglobal(state, "setmetatable");

    // The 0 keeps the full os table out of the globals. Three of its functions are copied into a
    // new table, which takes the global name, and the full one is popped last.
    luaL_requiref(state, LUA_OSLIBNAME, luaopen_os, 0);
    lua_createtable(state, 0, 3);
    for (const char* name : { "time", "clock", "date" }) {
        lua_getfield(state, -2, name);
        lua_setfield(state, -2, name);
    }
    // No hook runs inside a conversion: each directive of a format costs a call to the C library.
    BindFormat(state, "date", false);
    lua_setglobal(state, LUA_OSLIBNAME);
    lua_pop(state, 1);

    // The changes go into the library's own table, which the metatable of strings refers to, so
    // text:rep(3) reaches the replacement just as string.rep(text, 3) does.
    lua_getglobal(state, LUA_STRLIBNAME);
    LuaPatternMatcher::Register(state);
    lua_pushcfunction(state, &LuaSafeLibrary::Repeat);
    lua_setfield(state, -2, "rep");
    lua_pushnil(state);
    lua_setfield(state, -2, "dump");
    for (const char* name : { "pack", "unpack", "packsize" })
        BindFormat(state, name, true);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    static const luaL_Reg tableFunctions[] = { { "concat", &LuaSafeLibrary::Concat },
        { "insert", &LuaSafeLibrary::Insert }, { "remove", &LuaSafeLibrary::Remove },
        { "move", &LuaSafeLibrary::Move }, { nullptr, nullptr } };
    luaL_setfuncs(state, tableFunctions, 0);
    lua_pop(state, 1);
    if (luaL_loadstring(state, Wrappers) != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK) {
        qWarning() << "The block programs' sort and xpcall were not set up:" << lua_tostring(state, -1);
        lua_pop(state, 1);
    }
}

int LuaSafeLibrary::SetMetatable(lua_State* state)
{
    const int kind = lua_type(state, 2);
    luaL_checktype(state, 1, LUA_TTABLE);
    luaL_argcheck(state, kind == LUA_TNIL || kind == LUA_TTABLE, 2, "nil or table expected");
    if (kind == LUA_TTABLE) {
        // Lua marks a table for finalisation at the moment its metatable is set, and a __gc added
        // to the metatable later does not count, so the field is looked for here.
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL)
            return luaL_error(state, "a block program's tables have no finalisers (__gc)");
        lua_pop(state, 1);
    }
    if (luaL_getmetafield(state, 1, "__metatable") != LUA_TNIL)
        return luaL_error(state, "cannot change a protected metatable");
    lua_settop(state, 2);
    lua_setmetatable(state, 1);
    return 1;
}

int LuaSafeLibrary::Repeat(lua_State* state)
{
    size_t length = 0;
    size_t separatorLength = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const lua_Integer count = luaL_checkinteger(state, 2);
    const char* separator = luaL_optlstring(state, 3, "", &separatorLength);
    // Also keeps a zero count out of the division below, and a huge count of empty texts from
    // looping for nothing.
    if (count <= 0 || length + separatorLength == 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    // The first test catches a sum that wrapped round; the second divides, so that no product can
    // overflow before it is tested. Three times "ab" with "," passes, and total is 3 * 2 + 2 * 1 =
    // 8 for "ab,ab,ab".
    if (length + separatorLength < length || length + separatorLength > size_t(INT_MAX) / size_t(count))
        return luaL_error(state, "resulting string too large");
    const size_t total = size_t(count) * length + size_t(count - 1) * separatorLength;
    luaL_Buffer buffer;
    // Sized once to the exact total, so plain copies fill it. Lua owns the memory, so an error
    // raised by CheckStop does not leak it.
    char* out = luaL_buffinitsize(state, &buffer, total);
    for (lua_Integer i = 1; i <= count; ++i) {
        CheckStop(state, i);
        std::memcpy(out, text, length);
        out += length;
        if (i < count && separatorLength > 0) {
            std::memcpy(out, separator, separatorLength);
            out += separatorLength;
        }
    }
    luaL_pushresultsize(&buffer, total);
    return 1;
}

int LuaSafeLibrary::Concat(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    size_t separatorLength = 0;
    const char* separator = luaL_optlstring(state, 2, "", &separatorLength);
    lua_Integer i = luaL_optinteger(state, 3, 1);
    const lua_Integer last = lua_isnoneornil(state, 4) ? luaL_len(state, 1) : luaL_checkinteger(state, 4);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    // Steps are counted apart from i, which may start anywhere, even below zero. An empty range
    // gives an empty text.
    for (lua_Integer done = 1; i <= last; ++i, ++done) {
        CheckStop(state, done);
        lua_geti(state, 1, i);
        if (!lua_isstring(state, -1))
            return luaL_error(state, "invalid value (at index %d) in table for 'concat'", int(i));
        luaL_addvalue(&buffer);
        if (i < last)
            luaL_addlstring(&buffer, separator, separatorLength);
        // Leaves before ++i would overflow on a range that ends at the largest integer.
        if (i == LUA_MAXINTEGER)
            break;
    }
    luaL_pushresult(&buffer);
    return 1;
}

int LuaSafeLibrary::Insert(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    const lua_Integer end = luaL_len(state, 1) + 1;
    lua_Integer position = end;
    switch (lua_gettop(state)) {
    case 2:
        break;
    case 3:
        position = luaL_checkinteger(state, 2);
        luaL_argcheck(state, position >= 1 && position <= end, 2, "position out of bounds");
        // Runs from the end down, so that each element is read before its slot is overwritten:
        // inserting at 2 into {a, b, c} has end 4 and moves 3 to 4, then 2 to 3.
        for (lua_Integer i = end; i > position; --i) {
            CheckStop(state, end - i + 1);
            lua_geti(state, 1, i - 1);
            lua_seti(state, 1, i);
        }
        break;
    default:
        return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_seti(state, 1, position);
    return 0;
}

int LuaSafeLibrary::Remove(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    const lua_Integer size = luaL_len(state, 1);
    lua_Integer position = luaL_optinteger(state, 2, size);
    // An empty list passes without the check, as position and size are both 0. A position of size
    // + 1 is allowed: nothing shifts and that slot is cleared.
    if (position != size)
        luaL_argcheck(state, position >= 1 && position <= size + 1, 1, "position out of bounds");
    // This value stays on the stack below the shifting and is the result. Removing 1 from {a, b,
    // c} moves b to 1 and c to 2, then clears slot 3.
    lua_geti(state, 1, position);
    for (; position < size; ++position) {
        CheckStop(state, position);
        lua_geti(state, 1, position + 1);
        lua_seti(state, 1, position);
    }
    lua_pushnil(state);
    lua_seti(state, 1, position);
    return 1;
}

int LuaSafeLibrary::Move(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    const lua_Integer first = luaL_checkinteger(state, 2);
    const lua_Integer last = luaL_checkinteger(state, 3);
    const lua_Integer target = luaL_checkinteger(state, 4);
    const int destination = lua_isnoneornil(state, 5) ? 1 : 5;
    luaL_checktype(state, destination, LUA_TTABLE);
    if (last >= first) {
        // Keeps last - first + 1 from overflowing, which takes a first of zero or less. The check
        // on target does the same for the last index written.
        luaL_argcheck(state, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
        const lua_Integer count = last - first + 1;
        luaL_argcheck(state, target <= LUA_MAXINTEGER - count + 1, 4, "destination wrap around");
        // A target inside the source range of the same table would overwrite elements not yet
        // read, so the copy runs from the end: moving 1 to 3 onto 2 copies 3 to 4, 2 to 3, then 1
        // to 2.
        const bool backwards
            = target > first && target <= last && (destination == 1 || lua_rawequal(state, 1, destination));
        for (lua_Integer i = 0; i < count; ++i) {
            CheckStop(state, i + 1);
            const lua_Integer at = backwards ? count - 1 - i : i;
            lua_geti(state, 1, first + at);
            lua_seti(state, destination, target + at);
        }
    }
    lua_pushvalue(state, destination);
    return 1;
}
