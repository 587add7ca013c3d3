#pragma once

struct lua_State;

// The standard libraries a block program gets: nothing that reaches files, processes or the
// interpreter's internals, and nothing a stop cannot end. Lua runs no hook inside finalisers, inside a
// library's C function or in a message handler called from the hook, so tables get no finalisers,
// there is no forced collection, xpcall's handler runs after the call, and the library functions that
// can run for long (the pattern functions, repeating a text, the table functions that walk a range)
// look at the stop flag as they go. The functions whose time follows the length of their format
// (os.date, string.pack, string.unpack, string.packsize) refuse a format past MaxFormatLength, and a
// pack format whose fixed-size texts add up to more than MaxPackedTextBytes.
class LuaSafeLibrary
{
public:
    static constexpr unsigned MaxFormatLength = 4096;
    static constexpr unsigned MaxPackedTextBytes = 1u << 24;

    static void Open(lua_State* state);

private:
    static int SetMetatable(lua_State* state);
    static int Repeat(lua_State* state);
    static int Concat(lua_State* state);
    static int Insert(lua_State* state);
    static int Remove(lua_State* state);
    static int Move(lua_State* state);
};
