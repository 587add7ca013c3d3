#pragma once

struct lua_State;

// Lua's pattern functions (string.find, match, gmatch and gsub) with the language's own pattern rules,
// in a matcher that looks at the stop flag as it goes: a pattern that backtracks for minutes, or a
// plain search of a long text, still ends when the program is stopped.
class LuaPatternMatcher
{
public:
    // Replaces the four functions in the string table on the top of the stack.
    static void Register(lua_State* state);

private:
    static int Find(lua_State* state);
    static int Match(lua_State* state);
    static int GlobalMatch(lua_State* state);
    static int GlobalMatchNext(lua_State* state);
    static int GlobalSubstitute(lua_State* state);
};
