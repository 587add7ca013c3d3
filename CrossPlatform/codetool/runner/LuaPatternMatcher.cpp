/*
 * Matches Lua patterns by recursive backtracking and builds string.find, match, gmatch and gsub on
 * top of it. The entry points read their arguments, point a MatchState at the text and pattern,
 * and call MatchAt from successive start positions, with a Reset before each attempt. MatchAt
 * calls helpers for captures and repeats, and these call MatchAt again for the rest of the
 * pattern, so a whole match is known only when the innermost call reaches the pattern's end. The
 * captures left in the MatchState are then pushed as Lua values. Helpers read the byte at the
 * pattern's end, which works because Lua strings end in a zero byte.
 */
#include "CrossPlatform/codetool/runner/LuaPatternMatcher.h"

#include "CrossPlatform/codetool/runner/LuaThread.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstring>

namespace {

constexpr int MaxCaptures = 32;
// Bounds the nesting of MatchAt and so the use of the C stack: 200 nested calls pass and the next
// one raises an error.
constexpr int MaxMatchDepth = 200;
// Both marks are negative, so they cannot be mistaken for the length of a finished capture.
constexpr ptrdiff_t CaptureUnfinished = -1;
constexpr ptrdiff_t CapturePosition = -2;
constexpr char Escape = '%';
constexpr const char* Specials = "^$*+?.([%-";
// Steps (matcher calls, compared bytes) between two looks at the stop flag.
constexpr unsigned long StopCheckSteps = 1ul << 14;

// The ctype functions accept only unsigned char values and EOF, so a byte above 127 must not reach
// them as a negative char.
unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

// The state of one match attempt. It borrows pointers into Lua strings, which must stay reachable
// from Lua while it is in use. It owns nothing, so an error raised in mid-match leaves nothing
// here to release.
struct MatchState
{
    const char* mSourceStart = nullptr;
    const char* mSourceEnd = nullptr;
    const char* mPatternEnd = nullptr;
    lua_State* mState = nullptr;
    int mDepth = MaxMatchDepth;
    // Counts the captures begun so far, open or closed; entries at or above it are stale.
    int mLevel = 0;
    unsigned long mSteps = 0;
    struct
    {
        const char* mStart;
        ptrdiff_t mLength;
    } mCaptures[MaxCaptures];

    void Step(unsigned long steps = 1)
    {
        mSteps += steps;
        if (mSteps >= StopCheckSteps) {
            mSteps = 0;
            LuaThread::BreakIfStopRequested(mState);
        }
    }
    // A successful match leaves its captures behind, and an error leaves mDepth lowered, so both
    // are restored before an attempt. mSteps is kept, so that many short attempts still add up to
    // a look at the stop flag.
    void Reset()
    {
        mLevel = 0;
        mDepth = MaxMatchDepth;
    }
};

// The pattern's length must be counted from the pointer given, so callers that skip a leading '^'
// shorten the length as well.
void Prepare(MatchState& ms, lua_State* state, const char* source, size_t sourceLength, const char* pattern,
    size_t patternLength)
{
    ms.mState = state;
    ms.mSourceStart = source;
    ms.mSourceEnd = source + sourceLength;
    ms.mPatternEnd = pattern + patternLength;
    ms.Reset();
}

const char* MatchAt(MatchState& ms, const char* s, const char* p);

// Turns the digit of a back reference into an index, '1' becoming 0. '%0' is refused, and so is a
// capture still open, as in "(a%1)".
int CheckCapture(MatchState& ms, int l)
{
    l -= '1';
    if (l < 0 || l >= ms.mLevel || ms.mCaptures[l].mLength == CaptureUnfinished)
        return luaL_error(ms.mState, "invalid capture index %%%d", l + 1);
    return l;
}

// Searches from the newest capture down, so that brackets nest: in "((a)b)" the first ')' closes
// the second capture and the next ')' closes the first.
int CaptureToClose(MatchState& ms)
{
    for (int level = ms.mLevel - 1; level >= 0; --level) {
        if (ms.mCaptures[level].mLength == CaptureUnfinished)
            return level;
    }
    return luaL_error(ms.mState, "invalid pattern capture");
}

// Finds the end of one single-character item, where a repeat sign may stand: for "[a-z]*" the
// result points at '*'.
const char* ClassEnd(MatchState& ms, const char* p)
{
    switch (*p++) {
    case Escape:
        if (p == ms.mPatternEnd)
            luaL_error(ms.mState, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^')
            ++p;
        // The test comes after the first step, so a ']' directly after '[' or '[^' belongs to the
        // set, as in "[]]".
        do {
            if (p == ms.mPatternEnd)
                luaL_error(ms.mState, "malformed pattern (missing ']')");
            // The bound keeps a pattern that ends in '%' from being stepped past its end; the next
            // round then reports the missing ']'.
            if (*(p++) == Escape && p < ms.mPatternEnd)
                ++p;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

// An upper-case class letter negates the result, so '%D' accepts what '%d' refuses. Anything that
// is not a class letter returns early and is compared literally, which is how '%.' matches only a
// dot.
bool MatchClass(int c, int cl)
{
    bool result = false;
    switch (std::tolower(cl)) {
    case 'a':
        result = std::isalpha(c);
        break;
    case 'c':
        result = std::iscntrl(c);
        break;
    case 'd':
        result = std::isdigit(c);
        break;
    case 'g':
        result = std::isgraph(c);
        break;
    case 'l':
        result = std::islower(c);
        break;
    case 'p':
        result = std::ispunct(c);
        break;
    case 's':
        result = std::isspace(c);
        break;
    case 'u':
        result = std::isupper(c);
        break;
    case 'w':
        result = std::isalnum(c);
        break;
    case 'x':
        result = std::isxdigit(c);
        break;
    case 'z':
        result = c == 0;
        break;
    default:
        return cl == c;
    }
    return std::islower(cl) ? result : !result;
}

// Here p stands on '[' and classEnd on the closing ']'. With '^' the meaning of found is swapped:
// for "[^0-9]" and '5', the range hits and false is returned.
bool MatchBracketClass(int c, const char* p, const char* classEnd)
{
    bool found = true;
    if (*(p + 1) == '^') {
        found = false;
        ++p;
    }
    while (++p < classEnd) {
        if (*p == Escape) {
            ++p;
            if (MatchClass(c, Byte(*p)))
                return found;
        } else if (*(p + 1) == '-' && p + 2 < classEnd) {
            // A range needs an end before the ']'. In "[a-]" there is none, so 'a' and '-' are
            // compared as single characters.
            p += 2;
            if (Byte(*(p - 2)) <= c && c <= Byte(*p))
                return found;
        } else if (Byte(*p) == c) {
            return found;
        }
    }
    return !found;
}

bool SingleMatch(MatchState& ms, const char* s, const char* p, const char* ep)
{
    // Nothing matches at the end of the text, not even '.', and this is what stops the repeat
    // loops there.
    if (s >= ms.mSourceEnd)
        return false;
    const int c = Byte(*s);
    switch (*p) {
    case '.':
        return true;
    case Escape:
        return MatchClass(c, Byte(*(p + 1)));
    case '[':
        return MatchBracketClass(c, p, ep - 1);
    default:
        return Byte(*p) == c;
    }
}

// Here p stands on the two delimiters after '%b'. For "()" and the text "(a(b)c)d" the depth goes
// 1, 2, 1, 0 and the result points at 'd'.
const char* MatchBalance(MatchState& ms, const char* s, const char* p)
{
    if (p >= ms.mPatternEnd - 1)
        luaL_error(ms.mState, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms.mSourceEnd || *s != *p)
        return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < ms.mSourceEnd) {
        ms.Step();
        // The closing delimiter is tested first, so that a pair of equal characters, as in "%b||",
        // closes at the second one instead of nesting.
        if (*s == close) {
            if (--depth == 0)
                return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Takes as many repeats as it can, then gives them back one at a time until the rest of the
// pattern fits. For "a*ab" on "aaab" it takes three, fails, and succeeds with two.
const char* MaxExpand(MatchState& ms, const char* s, const char* p, const char* ep)
{
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        ++i;
        ms.Step();
    }
    // Zero repeats are tried too; for '+' the caller has already consumed the required first one.
    while (i >= 0) {
        if (const char* result = MatchAt(ms, s + i, ep + 1))
            return result;
        --i;
    }
    return nullptr;
}

// The opposite of MaxExpand: the rest of the pattern is tried first, and one more character is
// taken only when that fails.
const char* MinExpand(MatchState& ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        if (const char* result = MatchAt(ms, s, ep + 1))
            return result;
        if (!SingleMatch(ms, s, p, ep))
            return nullptr;
        ++s;
    }
}

// Matches the whole rest of the pattern before it returns, so failure can be undone here: the
// level drops again and a caller that backtracks sees the captures as they were.
const char* StartCapture(MatchState& ms, const char* s, const char* p, ptrdiff_t what)
{
    if (ms.mLevel >= MaxCaptures)
        luaL_error(ms.mState, "too many captures");
    ms.mCaptures[ms.mLevel].mStart = s;
    ms.mCaptures[ms.mLevel].mLength = what;
    ++ms.mLevel;
    const char* result = MatchAt(ms, s, p);
    if (!result)
        --ms.mLevel;
    return result;
}

const char* EndCapture(MatchState& ms, const char* s, const char* p)
{
    const int l = CaptureToClose(ms);
    ms.mCaptures[l].mLength = s - ms.mCaptures[l].mStart;
    const char* result = MatchAt(ms, s, p);
    // Reopens the capture, since another attempt may close it at a different place.
    if (!result)
        ms.mCaptures[l].mLength = CaptureUnfinished;
    return result;
}

// The remaining length is checked before memcmp, so the comparison stays inside the text. A
// position capture's negative length turns into a huge size_t, so a reference to one fails.
const char* MatchCapture(MatchState& ms, const char* s, int l)
{
    l = CheckCapture(ms, l);
    const size_t length = size_t(ms.mCaptures[l].mLength);
    ms.Step(length);
    if (size_t(ms.mSourceEnd - s) >= length && std::memcmp(ms.mCaptures[l].mStart, s, length) == 0)
        return s + length;
    return nullptr;
}

// Returns the end of the match, or nullptr. Simple items are handled by going round the loop, so a
// long literal pattern costs no depth; captures and repeats recurse. A normal exit gives the depth
// back at the bottom.
const char* MatchAt(MatchState& ms, const char* s, const char* p)
{
    if (ms.mDepth-- == 0)
        luaL_error(ms.mState, "pattern too complex");
    ms.Step();
    for (;;) {
        if (p == ms.mPatternEnd)
            break;
        bool again = false;
        switch (*p) {
        case '(':
            if (*(p + 1) == ')')
                s = StartCapture(ms, s, p + 2, CapturePosition);
            else
                s = StartCapture(ms, s, p + 1, CaptureUnfinished);
            break;
        case ')':
            s = EndCapture(ms, s, p + 1);
            break;
        case '$':
            // Only a '$' at the pattern's very end is an anchor; elsewhere it is an ordinary
            // character.
            if (p + 1 == ms.mPatternEnd) {
                s = s == ms.mSourceEnd ? s : nullptr;
                break;
            }
            goto plain;
        case Escape:
            switch (*(p + 1)) {
            case 'b':
                s = MatchBalance(ms, s, p + 2);
                if (s) {
                    p += 4;
                    again = true;
                }
                break;
            case 'f': {
                p += 2;
                if (*p != '[')
                    luaL_error(ms.mState, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // Both edges of the text count as a zero byte. So "%f[%w]" can match before a word
                // at the very start, and "%f[%W]" after a word at the very end.
                const char previous = s == ms.mSourceStart ? '\0' : *(s - 1);
                const char current = s < ms.mSourceEnd ? *s : '\0';
                if (!MatchBracketClass(Byte(previous), p, ep - 1)
                    && MatchBracketClass(Byte(current), p, ep - 1)) {
                    p = ep;
                    again = true;
                } else {
                    s = nullptr;
                }
                break;
            }
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                s = MatchCapture(ms, s, Byte(*(p + 1)));
                if (s) {
                    p += 2;
                    again = true;
                }
                break;
            default:
                goto plain;
            }
            break;
        default:
        plain : {
            const char* ep = ClassEnd(ms, p);
            if (!SingleMatch(ms, s, p, ep)) {
                // The item does not match here, but these three signs allow none of it, so
                // matching goes on after the sign. A '+' falls to the failure branch.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    again = true;
                } else {
                    s = nullptr;
                }
                break;
            }
            switch (*ep) {
            case '?':
                // Taking the character is tried first; only when the rest then fails is the item
                // skipped.
                if (const char* result = MatchAt(ms, s + 1, ep + 1)) {
                    s = result;
                } else {
                    p = ep + 1;
                    again = true;
                }
                break;
            case '+':
                s = MaxExpand(ms, s + 1, p, ep);
                break;
            case '*':
                s = MaxExpand(ms, s, p, ep);
                break;
            case '-':
                s = MinExpand(ms, s, p, ep);
                break;
            default:
                // Without a repeat sign, ep is already the start of the next item.
                ++s;
                p = ep;
                again = true;
                break;
            }
            break;
        }
        }
        if (!again)
            break;
    }
    ++ms.mDepth;
    return s;
}

// A pattern without captures treats the whole match as capture 0. That serves match, the table key
// in gsub and '%1' in a replacement text.
void PushOneCapture(MatchState& ms, int i, const char* s, const char* e)
{
    if (i >= ms.mLevel) {
        if (i != 0)
            luaL_error(ms.mState, "invalid capture index %%%d", i + 1);
        lua_pushlstring(ms.mState, s, size_t(e - s));
        return;
    }
    const ptrdiff_t length = ms.mCaptures[i].mLength;
    if (length == CaptureUnfinished)
        luaL_error(ms.mState, "unfinished capture");
    // Positions are given to Lua counted from 1.
    if (length == CapturePosition)
        lua_pushinteger(ms.mState, lua_Integer(ms.mCaptures[i].mStart - ms.mSourceStart) + 1);
    else
        lua_pushlstring(ms.mState, ms.mCaptures[i].mStart, size_t(length));
}

int PushCaptures(MatchState& ms, const char* s, const char* e)
{
    // A null s means that the caller wants explicit captures only; find passes it because it
    // already returns the positions.
    const int levels = ms.mLevel == 0 && s ? 1 : ms.mLevel;
    luaL_checkstack(ms.mState, levels, "too many captures");
    for (int i = 0; i < levels; ++i)
        PushOneCapture(ms, i, s, e);
    return levels;
}

// strpbrk stops at a zero byte, so the pattern is checked piece by piece. For "a\0b", of length 3,
// upTo goes 0, 2, 4 and the loop ends.
bool HasNoSpecials(const char* p, size_t length)
{
    size_t upTo = 0;
    do {
        if (std::strpbrk(p + upTo, Specials))
            return false;
        upTo += std::strlen(p + upTo) + 1;
    } while (upTo <= length);
    return true;
}

// Counts a negative position from the end: with length 5, -1 gives 5, -5 gives 1 and -6 gives 0.
// The unsigned subtraction also holds for the smallest integer, which has no positive counterpart.
lua_Integer RelativePosition(lua_Integer position, size_t length)
{
    if (position >= 0)
        return position;
    if (0u - size_t(position) > length)
        return 0;
    return lua_Integer(length) + position + 1;
}

// A plain search that looks at the stop flag by the bytes it compares.
const char* FindPlain(MatchState& ms, const char* s, size_t length, const char* p, size_t patternLength)
{
    if (patternLength == 0)
        return s;
    if (patternLength > length)
        return nullptr;
    // The last place where the whole pattern still fits, itself included in the search; hence the
    // + 1 in the memchr length.
    const char* const last = s + (length - patternLength);
    while (s <= last) {
        const void* first = std::memchr(s, *p, size_t(last - s) + 1);
        if (!first)
            return nullptr;
        s = static_cast<const char*>(first);
        // Charged before the comparison and by pattern length, so near misses of a long pattern
        // count for their real cost.
        ms.Step(patternLength);
        if (std::memcmp(s + 1, p + 1, patternLength - 1) == 0)
            return s;
        ++s;
    }
    return nullptr;
}

int FindOrMatch(lua_State* state, bool find)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(state, 1, &length);
    const char* p = luaL_checklstring(state, 2, &patternLength);
    lua_Integer start = RelativePosition(luaL_optinteger(state, 3, 1), length);
    // A start of length + 1 is still accepted, because an empty match can stand right after the
    // last character.
    if (start < 1)
        start = 1;
    else if (start > lua_Integer(length) + 1) {
        lua_pushnil(state);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(state, 4) || HasNoSpecials(p, patternLength))) {
        Prepare(ms, state, s, length, p, patternLength);
        const char* found = FindPlain(ms, s + start - 1, length - size_t(start) + 1, p, patternLength);
        if (found) {
            lua_pushinteger(state, lua_Integer(found - s) + 1);
            // The end is inclusive: a three-byte pattern found at offset 2 gives 3 and 5.
            lua_pushinteger(state, lua_Integer(found - s) + lua_Integer(patternLength));
            return 2;
        }
    } else {
        const char* from = s + start - 1;
        const bool anchored = *p == '^';
        if (anchored) {
            ++p;
            --patternLength;
        }
        Prepare(ms, state, s, length, p, patternLength);
        // The increment follows the comparison, so one attempt is also made at the end of the
        // text. An anchored pattern gets a single attempt.
        do {
            ms.Reset();
            if (const char* end = MatchAt(ms, from, p)) {
                if (find) {
                    lua_pushinteger(state, lua_Integer(from - s) + 1);
                    lua_pushinteger(state, lua_Integer(end - s));
                    return PushCaptures(ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(ms, from, end);
            }
        } while (from++ < ms.mSourceEnd && !anchored);
    }
    lua_pushnil(state);
    return 1;
}

// Lives in a userdata held by the iterator closure. mSource moves forward to where the next search
// begins, and mLastMatch is the end of the previous match.
struct GlobalMatchState
{
    const char* mSource;
    const char* mPattern;
    const char* mLastMatch;
    MatchState mMatch;
};

// Copies the replacement, where '%0' is the whole match, '%1' to '%9' are captures and '%%' is a
// percent sign. A lone '%' at the end meets the terminating zero and raises the error.
void AddReplacementText(MatchState& ms, luaL_Buffer& buffer, const char* s, const char* e)
{
    lua_State* state = ms.mState;
    size_t length = 0;
    const char* text = lua_tolstring(state, 3, &length);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != Escape) {
            luaL_addchar(&buffer, text[i]);
            continue;
        }
        ++i;
        if (!std::isdigit(Byte(text[i]))) {
            if (text[i] != Escape)
                luaL_error(state, "invalid use of '%c' in replacement string", Escape);
            luaL_addchar(&buffer, text[i]);
        } else if (text[i] == '0') {
            luaL_addlstring(&buffer, s, size_t(e - s));
        } else {
            PushOneCapture(ms, text[i] - '1', s, e);
            // A position capture is a number, so it is turned into text. The original is removed
            // from below, leaving only the one value that luaL_addvalue takes off the stack.
            luaL_tolstring(state, -1, nullptr);
            lua_remove(state, -2);
            luaL_addvalue(&buffer);
        }
    }
}

void AddReplacement(MatchState& ms, luaL_Buffer& buffer, const char* s, const char* e, int kind)
{
    lua_State* state = ms.mState;
    switch (kind) {
    case LUA_TFUNCTION: {
        lua_pushvalue(state, 3);
        const int count = PushCaptures(ms, s, e);
        lua_call(state, count, 1);
        break;
    }
    case LUA_TTABLE:
        PushOneCapture(ms, 0, s, e);
        lua_gettable(state, 3);
        break;
    default:
        AddReplacementText(ms, buffer, s, e);
        return;
    }
    // A false or nil from the function or table keeps the matched text unchanged.
    if (!lua_toboolean(state, -1)) {
        lua_pop(state, 1);
        lua_pushlstring(state, s, size_t(e - s));
    } else if (!lua_isstring(state, -1)) {
        // lua_isstring accepts numbers as well, so only other types arrive here.
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(&buffer);
}

} // namespace

void LuaPatternMatcher::Register(lua_State* state)
{
    static const luaL_Reg functions[] = { { "find", &LuaPatternMatcher::Find },
        { "match", &LuaPatternMatcher::Match }, { "gmatch", &LuaPatternMatcher::GlobalMatch },
        { "gsub", &LuaPatternMatcher::GlobalSubstitute }, { nullptr, nullptr } };
    luaL_setfuncs(state, functions, 0);
}

int LuaPatternMatcher::Find(lua_State* state)
{
    return FindOrMatch(state, true);
}

int LuaPatternMatcher::Match(lua_State* state)
{
    return FindOrMatch(state, false);
}

// A leading '^' is not stripped here, so in gmatch it is matched as an ordinary character.
int LuaPatternMatcher::GlobalMatch(lua_State* state)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(state, 1, &length);
    const char* p = luaL_checklstring(state, 2, &patternLength);
    // The text and the pattern stay on the closure, so that they stay alive.
    lua_settop(state, 2);
    auto* global = static_cast<GlobalMatchState*>(lua_newuserdata(state, sizeof(GlobalMatchState)));
    Prepare(global->mMatch, state, s, length, p, patternLength);
    global->mSource = s;
    global->mPattern = p;
    global->mLastMatch = nullptr;
    // The closure takes the text, the pattern and the userdata as upvalues 1 to 3; GlobalMatchNext
    // reads the third.
    lua_pushcclosure(state, &LuaPatternMatcher::GlobalMatchNext, 3);
    return 1;
}

int LuaPatternMatcher::GlobalMatchNext(lua_State* state)
{
    auto* global = static_cast<GlobalMatchState*>(lua_touserdata(state, lua_upvalueindex(3)));
    MatchState& ms = global->mMatch;
    // The iterator may be called from another coroutine than the one that made it, and results and
    // errors must go to the caller's stack.
    ms.mState = state;
    for (const char* from = global->mSource; from <= ms.mSourceEnd; ++from) {
        ms.Reset();
        const char* end = MatchAt(ms, from, global->mPattern);
        // Refuses a match that ends where the last one did, or an empty match would repeat
        // forever. For "a*" on "baac" the results are "", "aa" and "".
        if (end && end != global->mLastMatch) {
            global->mSource = global->mLastMatch = end;
            return PushCaptures(ms, from, end);
        }
    }
    return 0;
}

int LuaPatternMatcher::GlobalSubstitute(lua_State* state)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* source = luaL_checklstring(state, 1, &length);
    const char* p = luaL_checklstring(state, 2, &patternLength);
    const int kind = lua_type(state, 3);
    // The default is the largest possible number of matches: replacing "x*" by "-" in "abc" gives
    // "-a-b-c-" with 4, one before each character and one at the end.
    const lua_Integer most = luaL_optinteger(state, 4, lua_Integer(length) + 1);
    luaL_argcheck(state,
        kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
        "string/function/table expected");
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --patternLength;
    }
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    MatchState ms;
    Prepare(ms, state, source, length, p, patternLength);
    const char* lastMatch = nullptr;
    lua_Integer count = 0;
    while (count < most) {
        ms.Reset();
        const char* end = MatchAt(ms, source, p);
        // As in gmatch, an empty match directly after the previous one is refused; one character
        // is then copied and the search moves on.
        if (end && end != lastMatch) {
            ++count;
            AddReplacement(ms, buffer, source, end, kind);
            source = lastMatch = end;
        } else if (source < ms.mSourceEnd) {
            luaL_addchar(&buffer, *source++);
        } else {
            break;
        }
        if (anchored)
            break;
    }
    // Adds what was not searched, because the limit was reached or the pattern was anchored.
    luaL_addlstring(&buffer, source, size_t(ms.mSourceEnd - source));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, count);
    return 2;
}
