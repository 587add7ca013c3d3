/*
 * Cuts formula text into tokens for the parser. Scan asks MatchAt which rule fits at the buffer's
 * position, advances past the match and lets ActNormal or ActMarked turn it into a token code and
 * value, or skip it and go on. MatchAt only looks at the text, while the two Act methods work with
 * the parser's state: expected operand, operand spans, parentheses and errors. The marker "@@@"
 * switches between the modes, and the mode lasts across calls until the next marker or
 * ResetScanner. A buffer must be made with ScanText and chosen with UseBuffer before Scan yields
 * tokens.
 */
#include "calculator/language/ZCalcScanner.h"

#include "calculator/language/CalcTokenCodes.h"
#include "calculator/language/CalculationParser.h"
#include "calculator/language/ZCalcLocation.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/language/ZCalcTokenValue.h"
#include "calculator/tree/ASTNode.h"

#include <QDebug>

#include <atomic>

using namespace CalcToken;

// The cached places below hold only while the text stays as it is and the position does not go
// back.
struct ZCalcScanner::Buffer
{
    QByteArray text;
    int position = 0;
    // Where the next "]", '"' and line feed at or after the position lie (-1 none, -2 not searched
    // yet): positions only grow, so each is searched for once per occurrence, not once per token.
    int nextClose = -2;
    int nextQuote = -2;
    int nextLineFeed = -2;
    int nextUncarried = -2;

    // With a cached 20, calls from 5 or from 20 return 20 at once and a call from 21 searches
    // again; a -1 stays for good. This needs starting points that never decrease for the same
    // cache, which holds because every match takes at least one byte.
    int NextOf(char c, int from, int& cached) const
    {
        if (cached == -2 || (cached >= 0 && cached < from))
            cached = text.indexOf(c, from);
        return cached;
    }

    // Where the next byte lies that a name's text cannot carry (see CarriedLength), -1 none.
    int NextUncarried(int from);
};

namespace {

// Shared by all scanners in the process, hence atomic. It starts at 1 for the first line, grows
// with line feeds in normal mode and is not set back by ResetScanner.
std::atomic<int> ScannedLineCount { 1 };

// The code point of the well-formed UTF-8 character at position, up to U+FFFF, with its length; -1 for
// malformed bytes and characters beyond U+FFFF, whose bytes are each an unknown character.
int DecodeCharacter(const QByteArray& text, int position, int& length)
{
    const auto byteAt = [&](int i) { return static_cast<unsigned char>(text.at(i)); };
    const auto continuation = [&](int i) { return i < text.size() && (byteAt(i) & 0xC0) == 0x80; };
    const unsigned char lead = byteAt(position);
    // The length stays 1 for everything refused below, so that a caller can step over a single bad
    // byte.
    length = 1;
    if (lead < 0x80)
        return lead;
    // Leads 0xC0 and 0xC1 could only begin overlong forms. The bytes C2 B2 give (0x02 << 6) | 0x32
    // = 0xB2, the superscript two.
    if (lead >= 0xC2 && lead <= 0xDF && continuation(position + 1)) {
        length = 2;
        return ((lead & 0x1F) << 6) | (byteAt(position + 1) & 0x3F);
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(position + 1) && continuation(position + 2)) {
        const unsigned char second = byteAt(position + 1);
        // No overlong forms, no surrogates.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0))
            return -1;
        length = 3;
        return ((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (byteAt(position + 2) & 0x3F);
    }
    return -1;
}

// The length of the well-formed UTF-8 character at position, U+10000 and beyond included; 0 for NUL,
// which would end a name's C text early, and for malformed bytes, which a written formula shows as
// U+FFFD and so reads back as another name.
int CarriedLength(const QByteArray& text, int position)
{
    int length = 0;
    const int c = DecodeCharacter(text, position, length);
    if (c > 0)
        return length;
    if (c == 0)
        return 0;
    // DecodeCharacter refuses four-byte characters, so they are checked here. Past the end byteAt
    // gives 0, which is no continuation byte, so a character cut off by the end of the text fails.
    const auto byteAt = [&](int i) { return i < text.size() ? static_cast<unsigned char>(text.at(i)) : 0; };
    const unsigned char lead = byteAt(position);
    const unsigned char second = byteAt(position + 1);
    // After 0xF0 a second byte below 0x90 would be an overlong form, and after 0xF4 one from 0x90
    // on would lie beyond U+10FFFF.
    if (lead < 0xF0 || lead > 0xF4 || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    for (int i = 1; i < 4; ++i) {
        if ((byteAt(position + i) & 0xC0) != 0x80)
            return 0;
    }
    return 4;
}

// These are the digits WithAsciiDigits rewrites for ConvertNumberText. The two sets have to stay
// in step, or a number accepted here would be cut short when it is converted.
bool IsScanDigit(int c)
{
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)
        || (c >= 0xFF10 && c <= 0xFF19);
}

// The Arabic separator U+066B counts in both modes, the comma and the point only in their own.
bool IsDecimalSeparator(int c, bool decimalComma)
{
    return c == (decimalComma ? ',' : '.') || c == 0x066B;
}

bool IsAsciiLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Characters that are operators, blanks or superscripts must not start or continue a name, so that
// "x²" splits into a name and an exponent. Digits outside ASCII and the sign U+211D do pass, which
// is why MatchAt has to settle those cases itself.
bool IsNameStart(int c)
{
    if (IsAsciiLetter(c))
        return true;
    if (c < 0x80 || c > 0xFFFF)
        return false;
    switch (c) {
    case 0x00A0:
    case 0x00AC:
    case 0x00B2:
    case 0x00B3:
    case 0x00B9:
    case 0x00D7:
    case 0x00F7:
    case 0x02D6:
    case 0x02D7:
        return false;
    default:
        break;
    }
    return !((c >= 0x2000 && c <= 0x2070) || (c >= 0x2074 && c <= 0x207B) || (c >= 0x2200 && c <= 0x22FF)
        || (c >= 0x2700 && c <= 0x27FF));
}

// ASCII digits, "_" and "." may continue a name but not begin one, so "x.1" is a single name.
bool IsNameContinuation(int c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool IsSuperscriptDigit(int c)
{
    return c == 0x2070 || c == 0x00B9 || c == 0x00B2 || c == 0x00B3 || (c >= 0x2074 && c <= 0x2079);
}

bool IsSuperscriptSign(int c)
{
    return c == 0x207A || c == 0x207B;
}

constexpr int InfinityCharacter = 0x221E;
constexpr int RealsCharacter = 0x211D;
constexpr int NoBreakSpace = 0x00A0;

// The characters at position, each well formed and accepted by the test, as a byte length.
template <typename Test> int RunLength(const QByteArray& text, int position, Test accepted)
{
    // Moves by whole characters, so the end falls on a character boundary. The result is 0 at the
    // end of the text or when the first character is malformed or refused.
    int end = position;
    while (end < text.size()) {
        int length = 0;
        const int c = DecodeCharacter(text, end, length);
        if (c < 0 || !accepted(c))
            break;
        end += length;
    }
    return end - position;
}

} // namespace

// Steps over whole characters, so the start must be a character boundary; callers pass the byte
// after an ASCII bracket or quote. The result is reused under the same condition as in NextOf.
int ZCalcScanner::Buffer::NextUncarried(int from)
{
    if (nextUncarried != -2 && (nextUncarried < 0 || nextUncarried >= from))
        return nextUncarried;
    int position = from;
    while (position < text.size()) {
        const int length = CarriedLength(text, position);
        if (length == 0)
            break;
        position += length;
    }
    nextUncarried = position < text.size() ? position : -1;
    return nextUncarried;
}

// Says what the text looks like, before mode and context decide on a token. Blanks, comments and
// the error rules have no token code of their own.
enum class ZCalcScanner::Rule : int {
    Plus,
    Minus,
    Times,
    Divide,
    Caret,
    LeftParen,
    RightParen,
    LeftBrace,
    RightBrace,
    Assign,
    Comma,
    Semicolon,
    DotDot,
    Comparison,
    Reals,
    InfinitySign,
    Number,
    Superscript,
    LineFeed,
    Comment,
    Blank,
    Continuation,
    Reference,
    Name,
    UnterminatedReference,
    UnterminatedQuote,
    Unknown,
    ModeMarker
};

// The length is in bytes, includes delimiters and is at least 1; with 0 Scan would never get past
// the place.
struct ZCalcScanner::Match
{
    Rule rule;
    int length;
    // The comparison's node kind, or 1 for a number followed by the degree sign.
    int detail = 0;
};

ZCalcScanner::ZCalcScanner() = default;

ZCalcScanner::~ZCalcScanner() = default;

int ZCalcScanner::LineCount()
{
    return ScannedLineCount.load(std::memory_order_relaxed);
}

// The scanner owns the buffer, and the pointer stays valid until DeleteBuffer or ResetScanner,
// also when more buffers are added. The buffer is not scanned until UseBuffer selects it.
ZCalcScanner::Buffer* ZCalcScanner::ScanText(const QByteArray& text)
{
    mBuffers.push_back(std::make_unique<Buffer>());
    mBuffers.back()->text = text;
    return mBuffers.back().get();
}

// Each buffer keeps its own position, so scanning resumes where it stopped when a buffer is
// selected again. With null, Scan reports the end of input.
void ZCalcScanner::UseBuffer(Buffer* buffer)
{
    mCurrent = buffer;
}

void ZCalcScanner::FlushBuffer(Buffer* buffer)
{
    // Moving to the end makes Scan report the end of input while the buffer itself stays valid.
    if (buffer)
        buffer->position = buffer->text.size();
}

void ZCalcScanner::DeleteBuffer(Buffer* buffer)
{
    // Cleared before the buffer is destroyed, so Scan cannot go on with a dangling pointer.
    if (mCurrent == buffer)
        mCurrent = nullptr;
    for (auto it = mBuffers.begin(); it != mBuffers.end(); ++it) {
        if (it->get() == buffer) {
            mBuffers.erase(it);
            return;
        }
    }
}

// Ends the life of all buffers handed out. The mode is set back too, as text that ended between
// two markers would otherwise leave the next one in marked mode.
void ZCalcScanner::ResetScanner()
{
    mBuffers.clear();
    mCurrent = nullptr;
    mMode = Mode::Normal;
    mTokenText.clear();
}

// Gives the byte length including exponent and degree sign, or 0 if no number starts here. Digits
// and separators are accepted in any order, so "1.2.3" is one number token.
int ZCalcScanner::NumberLength(int position, bool decimalComma, bool& degrees) const
{
    const QByteArray& text = mCurrent->text;
    const auto numberCharacter
        = [decimalComma](int c) { return IsScanDigit(c) || IsDecimalSeparator(c, decimalComma); };
    degrees = false;
    int end = position + RunLength(text, position, numberCharacter);
    if (end == position)
        return 0;
    if (end < text.size() && (text.at(end) == 'e' || text.at(end) == 'E')) {
        int exponent = end + 1;
        if (exponent < text.size() && (text.at(exponent) == '+' || text.at(exponent) == '-'))
            ++exponent;
        // The exponent belongs to the number only if digits follow: "2e5" is one number, while
        // "2e" gives the number 2 and the name "e".
        const int digits = RunLength(text, exponent, numberCharacter);
        if (digits > 0)
            end = exponent + digits;
    }
    // The degree sign can also start a name, so it has to be taken here, directly after the
    // number.
    if (end + 1 < text.size() && text.at(end) == '\xC2' && text.at(end + 1) == '\xB0') {
        degrees = true;
        end += 2;
    }
    return end - position;
}

int ZCalcScanner::NameLength(int position) const
{
    const QByteArray& text = mCurrent->text;
    int length = 0;
    if (DecodeCharacter(text, position, length) < 0 || !IsNameStart(DecodeCharacter(text, position, length)))
        return 0;
    return length + RunLength(text, position + length, IsNameContinuation);
}

// One sign may lead, and digits must follow: "⁻¹" is 3 + 2 = 5 bytes, a sign alone gives 0. A
// later sign ends the run.
int ZCalcScanner::SuperscriptLength(int position) const
{
    const QByteArray& text = mCurrent->text;
    int length = 0;
    const int first = DecodeCharacter(text, position, length);
    const int signLength = IsSuperscriptSign(first) ? length : 0;
    const int digits = RunLength(text, position + signLength, IsSuperscriptDigit);
    return digits > 0 ? signLength + digits : 0;
}

// Finds the rule for the text at position without moving on or changing the parser. A current
// buffer must be set and position must lie inside its text. ASCII operators and delimiters are
// settled first, then ASCII digits and letters, and the rest by decoded character.
ZCalcScanner::Match ZCalcScanner::MatchAt(int position, const ZCalcParser& frontEnd) const
{
    const QByteArray& text = mCurrent->text;
    const int size = text.size();
    const auto next
        = [&](int offset) { return position + offset < size ? text.at(position + offset) : '\0'; };
    // In marked mode "//" is two divisions and a backslash before a line feed is an unknown
    // character.
    const bool marked = mMode == Mode::Marked;
    const bool decimalComma = frontEnd.GetUsesDecimalComma();
    bool degrees = false;
    const char c = text.at(position);
    switch (c) {
    case '\n':
        return { Rule::LineFeed, 1 };
    case '+':
        return { Rule::Plus, 1 };
    case '-':
        return { Rule::Minus, 1 };
    case '*':
        return { Rule::Times, 1 };
    case '^':
        return { Rule::Caret, 1 };
    case '(':
        return { Rule::LeftParen, 1 };
    case ')':
        return { Rule::RightParen, 1 };
    case '{':
        return { Rule::LeftBrace, 1 };
    case '}':
        return { Rule::RightBrace, 1 };
    case ';':
        return { Rule::Semicolon, 1 };
    case '\t':
    case ' ':
        return { Rule::Blank, 1 };
    case '/':
        if (next(1) == '/' && !marked) {
            // The comment stops before the line feed, which is matched next and still ends the
            // line for the parser.
            const int lineEnd = mCurrent->NextOf('\n', position, mCurrent->nextLineFeed);
            return { Rule::Comment, (lineEnd < 0 ? size : lineEnd) - position };
        }
        return { Rule::Divide, 1 };
    case '=':
        if (next(1) == '=')
            return { Rule::Comparison, 2, ASTNode::Equal };
        return { Rule::Assign, 1 };
    case '<':
        if (next(1) == '=')
            return { Rule::Comparison, 2, ASTNode::LessEqual };
        if (next(1) == '>')
            return { Rule::Comparison, 2, ASTNode::NotEqual };
        return { Rule::Comparison, 1, ASTNode::Less };
    case '>':
        if (next(1) == '=')
            return { Rule::Comparison, 2, ASTNode::GreaterEqual };
        return { Rule::Comparison, 1, ASTNode::Greater };
    case '\\':
        if (next(1) == '\n' && !marked)
            return { Rule::Continuation, 2 };
        return { Rule::Unknown, 1 };
    case '@':
        if (next(1) == '@' && next(2) == '@')
            return { Rule::ModeMarker, 3 };
        return { Rule::Unknown, 1 };
    case '[': {
        const int close = mCurrent->NextOf(']', position + 1, mCurrent->nextClose);
        // At least one byte must stand between the brackets; "[]" falls through and its "["
        // becomes an unknown character.
        if (close > position + 1) {
            const int uncarried = mCurrent->NextUncarried(position + 1);
            // A byte that a name cannot carry spoils the reference. Only the "[" is given up, and
            // scanning goes on right after it.
            if (uncarried >= 0 && uncarried < close)
                return { Rule::Unknown, 1 };
            return { Rule::Reference, close - position + 1 };
        }
        const int lineEnd = mCurrent->NextOf('\n', position + 1, mCurrent->nextLineFeed);
        // The search for "]" does not stop at line ends, so this applies only if none follows in
        // the whole rest of the text. On a last line without a line feed just the "[" is reported.
        if (close < 0 && lineEnd >= 0)
            return { Rule::UnterminatedReference, lineEnd - position };
        return { Rule::Unknown, 1 };
    }
    case '"': {
        const int quote = mCurrent->NextOf('"', position + 1, mCurrent->nextQuote);
        const int lineEnd = mCurrent->NextOf('\n', position + 1, mCurrent->nextLineFeed);
        // Unlike a reference, a quoted name has to close on its own line. The match keeps both
        // quotes.
        if (quote >= 0 && (lineEnd < 0 || quote < lineEnd)) {
            const int uncarried = mCurrent->NextUncarried(position + 1);
            if (uncarried >= 0 && uncarried < quote)
                return { Rule::Unknown, 1 };
            return { Rule::Name, quote - position + 1 };
        }
        if (lineEnd >= 0)
            return { Rule::UnterminatedQuote, lineEnd - position };
        return { Rule::Unknown, 1 };
    }
    case ',': {
        // In comma mode a comma alone is skipped, a comma with digits is a number.
        const int number = decimalComma ? NumberLength(position, true, degrees) : 0;
        // A lone comma already counts as a number of length 1, as it is the separator; ",5" has
        // length 2 and is a number.
        if (number > 1)
            return { Rule::Number, number, degrees ? 1 : 0 };
        return { Rule::Comma, 1 };
    }
    case '.': {
        // ".." is a range unless a longer number begins here; in comma mode "." starts no number.
        const bool dotDot = next(1) == '.';
        const int number = decimalComma ? 0 : NumberLength(position, false, degrees);
        // For ".." NumberLength gives 2, which is not above 2, so it is the range; ".5" gives 2,
        // which is above 0, and is a number.
        if (number > (dotDot ? 2 : 0))
            return { Rule::Number, number, degrees ? 1 : 0 };
        return dotDot ? Match { Rule::DotDot, 2 } : Match { Rule::Unknown, 1 };
    }
    default:
        break;
    }
    // An ASCII digit starts a number even if letters follow, so "2x" is the number 2 and the name
    // "x".
    if (c >= '0' && c <= '9') {
        const int number = NumberLength(position, decimalComma, degrees);
        return { Rule::Number, number, degrees ? 1 : 0 };
    }
    if (IsAsciiLetter(static_cast<unsigned char>(c)))
        return { Rule::Name, NameLength(position) };
    int length = 0;
    const int character = DecodeCharacter(text, position, length);
    // Also catches the -1 for malformed bytes and characters beyond U+FFFF, which are given up one
    // byte at a time.
    if (character < 0x80)
        return { Rule::Unknown, 1 };
    switch (character) {
    case 0x02D6:
        return { Rule::Plus, length };
    case 0x02D7:
        return { Rule::Minus, length };
    case 0x00D7:
        return { Rule::Times, length };
    case 0x00F7:
        return { Rule::Divide, length };
    case NoBreakSpace:
        return { Rule::Blank, length };
    case InfinityCharacter:
        return { Rule::InfinitySign, length };
    case RealsCharacter: {
        // A longer name beginning with the sign is the name.
        const int name = NameLength(position);
        return name > length ? Match { Rule::Name, name } : Match { Rule::Reals, length };
    }
    default:
        break;
    }
    if (IsSuperscriptDigit(character) || IsSuperscriptSign(character)) {
        const int superscript = SuperscriptLength(position);
        return superscript > 0 ? Match { Rule::Superscript, superscript } : Match { Rule::Unknown, 1 };
    }
    if (IsScanDigit(character) || IsDecimalSeparator(character, decimalComma)) {
        // Digits outside ASCII start names too: the longer match wins, a number on a tie.
        const int number = NumberLength(position, decimalComma, degrees);
        const int name = NameLength(position);
        // "٣٤" is 4 bytes as a number and as a name, so it is a number; "٣x" is 2 against 3 bytes
        // and becomes a name.
        if (number >= name)
            return { Rule::Number, number, degrees ? 1 : 0 };
        return { Rule::Name, name };
    }
    if (IsNameStart(character))
        return { Rule::Name, NameLength(position) };
    // Only the first byte is given up, and its continuation bytes then fail one by one: U+2026
    // with its three bytes gives three unknown matches.
    return { Rule::Unknown, 1 };
}

// Returns the next token code, or EndOfInput when the buffer is used up or none is selected. The
// token begins where the last one ended. Blanks move the beginning along, so two blanks and "12"
// from column 1 give 3 to 5, while skipped comments, continuations and errors stay inside the next
// token's range.
int ZCalcScanner::Scan(ZCalcTokenValue& value, ZCalcLocation& location, ZCalcParser& frontEnd)
{
    location.begin = location.end;
    value.Reset();
    while (mCurrent && mCurrent->position < mCurrent->text.size()) {
        const int position = mCurrent->position;
        const Match match = MatchAt(position, frontEnd);
        location.end.column += match.length;
        // Tested before the position advances, so the buffer stays at the token that went over the
        // limit.
        if (position + match.length > mTextLimit)
            throw yy::CalculationParser::syntax_error(location, "formula text too long");
        mTokenText = mCurrent->text.mid(position, match.length);
        mCurrent->position += match.length;
        bool skipped = false;
        // The mode is read afresh for each match, so a marker takes effect from the next match on,
        // even within the same call.
        const int code = mMode == Mode::Normal ? ActNormal(match, value, location, frontEnd, skipped)
                                               : ActMarked(match, value, location, frontEnd, skipped);
        if (!skipped)
            return code;
    }
    return EndOfInput;
}

// Functions are asked for first, so a function name wins over a symbol. An excluded function is
// not found there and ends up as SYMBOL. In marked mode the parser's operand state is left
// untouched.
int ZCalcScanner::ScanName(const QByteArray& text, ZCalcTokenValue& value, ZCalcParser& frontEnd, bool marked)
{
    ZCalcSymbol* function = frontEnd.FindFunctionSymbol(text.constData());
    if (function) {
        value.SetSymbol(function);
        // A function name leaves the operand-expected flag as the token before it left it.
        return frontEnd.IsUserFunction(function) ? USER_FUNCTION : FUNCTION;
    }
    value.SetSymbol(frontEnd.LookupSymbolForName(text.constData(), frontEnd.GetCurrentScope(), true));
    if (!marked)
        frontEnd.NoteToken(false, SYMBOL);
    return SYMBOL;
}

int ZCalcScanner::TokenCode(const Match& match)
{
    switch (match.rule) {
    case Rule::Plus:
        return PLUS;
    case Rule::Minus:
        return MINUS;
    case Rule::Times:
        return TIMES;
    case Rule::Divide:
        return DIVIDE;
    case Rule::Caret:
        return CARET;
    case Rule::LeftParen:
        return LPAREN;
    case Rule::RightParen:
        return RPAREN;
    case Rule::LeftBrace:
        return LBRACE;
    case Rule::RightBrace:
        return RBRACE;
    case Rule::Assign:
        return ASSIGN;
    case Rule::Comma:
        return COMMA;
    case Rule::Semicolon:
        return SEMICOLON;
    case Rule::DotDot:
        return DOTDOT;
    case Rule::Comparison:
        return COMPARISON;
    case Rule::Reals:
        return REALS;
    case Rule::InfinitySign:
        return INFINITY_SIGN;
    case Rule::Number:
        return match.detail ? DEGREE_NUMBER : NUMBER;
    case Rule::Superscript:
        return SUPERSCRIPT;
    case Rule::LineFeed:
        return NEWLINE;
    case Rule::Reference:
        return DATA_REFERENCE;
    // Covers names and the skipped rules. Their callers either return before using this code or,
    // for a marked name, replace it.
    default:
        return MARKED_TOKEN;
    }
}

// After these tokens a minus is a sign: in "a*-b" it follows TIMES and becomes unary, in "(a)-b"
// it follows RPAREN and stays binary.
bool ZCalcScanner::OperandExpectedAfter(int code)
{
    switch (code) {
    case PLUS:
    case MINUS:
    case TIMES:
    case DIVIDE:
    case CARET:
    case LPAREN:
    case LBRACE:
    case ASSIGN:
    case COMMA:
    case SEMICOLON:
    case DOTDOT:
    case COMPARISON:
        return true;
    default:
        return false;
    }
}

int ZCalcScanner::ActNormal(
    const Match& match, ZCalcTokenValue& value, ZCalcLocation& location, ZCalcParser& frontEnd, bool& skipped)
{
    const auto noteOperandSpan = [&]() {
        frontEnd.NoteOperandSpan(
            location.begin.line, location.begin.column, location.end.line, location.end.column);
    };
    const auto skip = [&]() {
        skipped = true;
        return 0;
    };
    // The context checks below ask about the token before this one, so they must run before
    // NoteToken records this one.
    int code = TokenCode(match);
    switch (match.rule) {
    case Rule::Plus:
        if (frontEnd.IsUnaryPlusContext())
            code = UNARY_PLUS;
        break;
    case Rule::Minus:
        if (frontEnd.IsOperandExpected())
            code = UNARY_MINUS;
        break;
    case Rule::Comma:
        // The skipped comma is not noted either, so the operand state stays that of the token
        // before it.
        if (frontEnd.GetUsesDecimalComma())
            return skip();
        break;
    case Rule::Comparison:
        // One token code serves all six comparisons, and the value carries the node kind that
        // tells them apart.
        value.SetInteger(match.detail);
        break;
    case Rule::InfinitySign:
        value.SetText(ZCalcParser::CopyTokenText(mTokenText));
        break;
    case Rule::Number:
        noteOperandSpan();
        // The text goes on as typed; decimal commas and other scripts' digits are dealt with in
        // ConvertNumberText.
        value.SetText(ZCalcParser::CopyTokenText(mTokenText));
        break;
    case Rule::Superscript:
        noteOperandSpan();
        value.SetText(ZCalcParser::SuperscriptToDigits(mTokenText.constData()));
        break;
    case Rule::LineFeed:
        // Overrides the column Scan has just advanced. The token begins on the old line and ends
        // at the start of the new one, where the next token begins.
        location.end.line += 1;
        location.end.column = 1;
        ScannedLineCount.fetch_add(1, std::memory_order_relaxed);
        break;
    case Rule::Reference:
        noteOperandSpan();
        value.SetReference(frontEnd.ResolveDataReference(mTokenText));
        break;
    case Rule::Name:
        noteOperandSpan();
        // Returns past the NoteToken call below, because ScanName has already noted a symbol and a
        // function must not be noted.
        return ScanName(mTokenText, value, frontEnd, false);
    case Rule::Comment:
        qDebug() << "Found comment";
        return skip();
    case Rule::Blank:
        location.begin = location.end;
        return skip();
    case Rule::Continuation:
        qDebug() << "c> ";
        // The two lines count as one: neither the line number nor ScannedLineCount changes, and
        // the columns run on.
        return skip();
    case Rule::UnterminatedReference:
        // The match reaches up to the line feed, so one error covers the rest of the line and
        // scanning resumes at the line end.
        frontEnd.ReportLexicalError(UnterminatedReference, mTokenText, location);
        return skip();
    case Rule::UnterminatedQuote:
        frontEnd.ReportLexicalError(UnterminatedQuotedName, mTokenText, location);
        return skip();
    case Rule::Unknown:
        frontEnd.ReportLexicalError(UnknownCharacter, mTokenText, location);
        return skip();
    case Rule::ModeMarker:
        mMode = Mode::Marked;
        return skip();
    default:
        break;
    }
    // A sign noted as unary leaves no operand expected, so "- -1" has a binary second sign.
    const bool unarySign = code == UNARY_PLUS || code == UNARY_MINUS;
    frontEnd.NoteToken(!unarySign && OperandExpectedAfter(code), code);
    // Parentheses are reported to the parser in normal mode only, so those between markers do not
    // affect its nesting.
    if (code == LPAREN)
        frontEnd.OpenParen(location.begin.column);
    else if (code == RPAREN)
        frontEnd.CloseParen(location.begin.column);
    return code;
}

// Between markers each token is recorded with the parser and returned as MARKED_TOKEN with its
// text. Signs are not split into unary and binary, a lone comma is kept even in comma mode, and
// the operand state does not change.
int ZCalcScanner::ActMarked(
    const Match& match, ZCalcTokenValue& value, ZCalcLocation& location, ZCalcParser& frontEnd, bool& skipped)
{
    const auto skip = [&]() {
        skipped = true;
        return 0;
    };
    int code = TokenCode(match);
    switch (match.rule) {
    case Rule::ModeMarker:
        mMode = Mode::Normal;
        return skip();
    case Rule::Blank:
        location.begin = location.end;
        return skip();
    case Rule::LineFeed:
        // No line is counted here: the location stays on the same line and only its column grows.
        return skip();
    case Rule::UnterminatedReference:
        frontEnd.ReportMarkedLexicalError(UnterminatedReference, mTokenText, location);
        return skip();
    case Rule::UnterminatedQuote:
        frontEnd.ReportMarkedLexicalError(UnterminatedQuotedName, mTokenText, location);
        return skip();
    case Rule::Unknown:
    case Rule::Comment:
    case Rule::Continuation:
        frontEnd.ReportMarkedLexicalError(UnknownCharacter, mTokenText, location);
        return skip();
    case Rule::Name:
        // The lookup is needed for the code alone, so that the record below can tell functions
        // from symbols.
        code = ScanName(mTokenText, value, frontEnd, true);
        break;
    default:
        break;
    }
    // The specific code is kept here, since the returned MARKED_TOKEN no longer shows it.
    frontEnd.RecordMarkedToken(code, mTokenText, location.begin.column);
    value.SetText(ZCalcParser::CopyTokenText(mTokenText));
    return MARKED_TOKEN;
}
