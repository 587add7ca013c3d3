/*
 * Takes formula text through scanning and parsing and makes sure that an expression remains even
 * when the text is wrong. ParseText first tidies the name before the assignment sign, then parses.
 * After certain errors it scans again for a token list, lets LocateAssignmentError find a more
 * exact cause, and may retry with the name in quotes. What still fails is stored as text by
 * KeepFailedText. These steps share mTokens, mCheckResult and mErrorSpan, whose entries 1 and 3
 * are the start and end columns, so their order matters.
 */
#include "calculator/language/ZCalcParser.h"

#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/CalcTokenCodes.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SourceTextMatch.h"
#include "calculator/tree/SyntaxTree.h"

#include <algorithm>

namespace {

// Coarse token groups for judging neighbours. StartClass belongs to no token and stands for the
// place before the first one; plus and minus are kept apart from the other operators because they
// may also begin an operand.
enum TokenClass {
    StartClass,
    OperandClass,
    FunctionClass,
    AssignClass,
    OperatorClass,
    SignClass,
    NeutralClass
};

// These values are written to mCheckResult.state as plain integers, next to those of
// ZCalcCheckResult and the scanner's codes, so changing a number changes the result that callers
// see.
enum FrontEndState : int {
    NameWithoutCall = 5,
    CallOfNonFunction = 6,
    SeveralAssignments = 18,
    AssignAtEdge = 21,
    RangeInsideText = 29,
    OpenWithoutClose = 34,
    CloseWithoutOpenState = 35,
    LoneBracket = 36,
    BraceWithoutClose = 38,
    CloseBraceWithoutOpen = 39,
    OperatorWithoutOperand = 40,
    OperatorAfterOperator = 41
};

// Must stay equal to TargetMovedToScopeFlag in the builders, because both mark a target that was
// replaced by the current scope's symbol.
constexpr quint32 TargetMovedFlag = 0x1000000;
constexpr quint32 EditedFlag = 0x80;

TokenClass ClassOfToken(int code)
{
    switch (code) {
    case CalcToken::NUMBER:
    case CalcToken::DEGREE_NUMBER:
    case CalcToken::SYMBOL:
    case CalcToken::DATA_REFERENCE:
        return OperandClass;
    case CalcToken::FUNCTION:
    case CalcToken::USER_FUNCTION:
        return FunctionClass;
    case CalcToken::ASSIGN:
        return AssignClass;
    case CalcToken::COMPARISON:
    case CalcToken::TIMES:
    case CalcToken::DIVIDE:
    case CalcToken::CARET:
        return OperatorClass;
    case CalcToken::PLUS:
    case CalcToken::MINUS:
        return SignClass;
    default:
        return NeutralClass;
    }
}

bool IsOperatorOrSign(TokenClass tokenClass)
{
    return tokenClass == OperatorClass || tokenClass == SignClass;
}

// Gives the column just past the token, counted in bytes of the UTF-8 text: a three-byte token at
// column 3 ends at 6.
int TokenEnd(const ZCalcTokenRecord& token)
{
    return token.column + token.text.size();
}

// Columns of a text rebuilt around its assigned name, mapped back into the text as typed: the part from
// the sign on is the same in both, a column inside the name stays inside the typed name.
int TypedColumn(const QByteArray& typed, const QByteArray& rebuilt, int column)
{
    if (typed == rebuilt)
        return column;
    int typedSign = -1;
    int rebuiltSign = -1;
    bool trimmed = false;
    int nameStart = 0;
    int nameEnd = 0;
    SplitAssignment(typed.constData(), typedSign, trimmed, nameStart, nameEnd);
    FindAssignmentSign(rebuilt.constData(), rebuiltSign);
    // Without a sign in both texts there is no common point to count from, so the column is passed
    // through.
    if (typedSign < 0 || rebuiltSign < 0)
        return column;
    // For my speed=2+ rebuilt as "my speed"=2+ the signs are at 8 and 10, so the plus at column 12
    // maps back to 10.
    if (column >= rebuiltSign)
        return column - rebuiltSign + typedSign;
    // Quotes added to the name shift it by one: in that example column 3 becomes 2. The closing
    // quote at 9 would land on the sign, so it is held at 7, the last byte of the name; an empty
    // name gives nameStart.
    const int quoteSkip = rebuilt.startsWith('"') && !typed.mid(nameStart).startsWith('"') ? 1 : 0;
    return std::min(nameStart + std::max(0, column - quoteSkip), std::max(nameStart, nameEnd - 1));
}

} // namespace

int ZCalcParser::Parse(const QString& text, bool detachTarget)
{
    return ParseText(text.toUtf8(), detachTarget);
}

int ZCalcParser::ParseUtf8(const char* text, bool detachTarget)
{
    return ParseText(text ? QByteArray(text) : QByteArray(), detachTarget);
}

// Always returns 0; success or failure is read from mCheckResult and the last expression. Columns
// are worked out in the tidied text and mapped back to the typed one at the end.
int ZCalcParser::ParseText(const QByteArray& typed, bool detachTarget)
{
    mDetachTarget = detachTarget;
    ZCalcExpressionSettings settings;
    settings.usesDeg = mUsesDegrees;
    settings.usesDC = mUsesDecimalComma;
    settings.usesTM = mUsesTM;
    // Empty text still produces an expression, one without a tree, so later calls that need a last
    // expression find one. The state is set after the reset because the reset would otherwise
    // replace it.
    if (typed.isEmpty()) {
        FreeLastExpression();
        mLastExpression = new ZCalcExpression(settings, nullptr, int(ZCalcCheckResult::NoTree));
        mOwnsLast = true;
        ResetCheckResult(mCheckResult);
        mCheckResult.state = ZCalcCheckResult::NoTree;
        return 0;
    }
    QByteArray text = typed;
    int sign = -1;
    bool trimmed = false;
    int nameStart = 0;
    int nameEnd = 0;
    const int nameClass = SplitAssignment(typed.constData(), sign, trimmed, nameStart, nameEnd);
    // A name that got a class is put in quotes, while one that only needs trimming is joined
    // without them. A sign at column 0 has no name before it, so such text is left as typed.
    if (sign > 0 && nameClass != 0)
        text = QuoteNamePrefix(typed.constData(), sign, nameStart, nameEnd, false);
    else if (sign > 0 && trimmed)
        text = JoinNamePrefix(typed.constData(), sign, nameStart, nameEnd, false);
    // AcceptParsedTree builds an expression only while this value stands, so it has to be set
    // before the scan.
    mCheckResult.state = ZCalcCheckResult::Parsed;
    ScanAndParse(text, false);
    QByteArray parsedText = text;
    if (mErrorReported) {
        int code = mCheckResult.state;
        // Saved now because the second scan and LocateAssignmentError may move the span;
        // KeepFailedText needs the first position for an unknown character.
        const int keptBeginColumn = mErrorSpan[1];
        int assignIndex = -1;
        // Only these causes are looked into further. For the rest the state and span already
        // reported are kept, which code 0 at the end of this block signals.
        const bool localise = code == ZCalcCheckResult::NotChecked
            || code == CalcToken::UnterminatedQuotedName || code == CalcToken::UnterminatedReference
            || code == CalcToken::UnknownCharacter || code == CloseWithoutOpenState;
        if (localise) {
            // Code 0 lets the state found by LocateAssignmentError stand. The scanner's own codes
            // stay in the variable, and KeepFailedText writes them over whatever was located.
            if (code == ZCalcCheckResult::NotChecked)
                code = 0;
            ScanTokens(text);
            bool singleAssign = false;
            assignIndex = LocateAssignmentError(singleAssign);
            int quoteEnd = -1;
            // A function name used as a target is worth a second try: sin = 3 has its sign at
            // index 1 and is parsed again as "sin" = 3. Several tokens before the sign are quoted
            // as one name, so a b = 3 becomes "a b" = 3.
            if (assignIndex == 1 && singleAssign)
                quoteEnd = TokenEnd(mTokens.at(0));
            else if (assignIndex > 1 && mTokens.size() >= assignIndex + 1)
                quoteEnd = TokenEnd(mTokens.at(assignIndex - 1));
            if (quoteEnd > 0) {
                ReparseWithQuotedPrefix(text, quoteEnd);
                // After a successful retry there is no error place to map, and an empty parsedText
                // skips the mapping below.
                if (!mErrorReported)
                    parsedText.clear();
            }
        } else {
            code = 0;
        }
        // Asked again because the retry may have succeeded, in which case its expression must not
        // be replaced by kept text.
        if (mErrorReported)
            KeepFailedText(text, code, assignIndex, keptBeginColumn);
    } else if (!mLastExpression) {
        // A text that parsed to nothing, such as blanks.
        mErrorSpan[1] = 0;
        ResetCheckResult(mCheckResult);
        mCheckResult.state = ZCalcCheckResult::NotChecked;
        ASTNode* root = NewParseNode(ASTNode::ExpressionString);
        root->left.text = CopyTokenText(text);
        root->right.integer = 0;
        root->evalState = ASTNode::CheckError;
        mLastExpression = new ZCalcExpression(settings, root, mCheckResult);
        mOwnsLast = true;
        ClearNodeList(mNodes);
    }
    if (!parsedText.isEmpty()) {
        mErrorSpan[1] = TypedColumn(typed, parsedText, mErrorSpan[1]);
        mErrorSpan[3] = TypedColumn(typed, parsedText, mErrorSpan[3]);
    }
    // The tree is matched with the text as the user typed it, not with the rebuilt one.
    if (mLastExpression && mLastExpression->GetTree())
        MatchSourceText(mLastExpression->GetTree(), typed, mTypedAliases);
    return 0;
}

// Makes the expression for a text that would not parse. If one known name stands before the sign,
// the result is a bad assignment to it that holds the rest as text; otherwise the whole text is
// kept under an ExpressionString.
void ZCalcParser::KeepFailedText(const QByteArray& text, int code, int assignIndex, int keptBeginColumn)
{
    if (code == CalcToken::UnknownCharacter) {
        mErrorSpan[1] = keptBeginColumn;
        mErrorSpan[3] = keptBeginColumn + mErrorCharWidth;
    }
    ASTNode* root = nullptr;
    qint32 rootState = ASTNode::CheckError;
    // An index of 1 means that exactly one token precedes the sign, so token 0 is the name and
    // token 1 the sign.
    ZCalcSymbol* symbol = assignIndex == 1 && !mTokens.isEmpty()
        ? LookupSymbolForName(mTokens.at(0).text.constData(), mCurrentScope, true)
        : nullptr;
    if (symbol) {
        // The kept part starts at the first token after the sign, or right behind the sign if none
        // follows. In a = 2+* that is column 4, which keeps 2+*.
        const int pos = mTokens.size() < 3 ? mTokens.at(1).column + 1 : mTokens.at(2).column;
        root = MakeBadAssignment(symbol, text.mid(pos).constData());
        // The stored column has to count from the start of the kept part: an error at column 5 of
        // a = 2+* becomes 1.
        root->right.node->right.integer -= pos;
        symbol->stype = ZCalcSymbol::Undefined;
        // A name and a sign with nothing behind them are not treated as a faulty formula, so the
        // root is marked as kept text and not as an error.
        if (mTokens.size() == 2) {
            mCheckResult.state = ZCalcCheckResult::NameWithoutFormula;
            rootState = ASTNode::KeptAsText;
        }
    } else {
        root = NewParseNode(ASTNode::ExpressionString);
        root->left.text = CopyTokenText(text);
        root->right.integer = mErrorSpan[1];
        root->wsCount[3] = static_cast<quint8>(std::max(0, mErrorSpan[3] - mErrorSpan[1]));
    }
    // Comes after the branches above so that a scanner code wins over both the located state and
    // NameWithoutFormula.
    if (code != 0)
        mCheckResult.state = code;
    // Applies the current-scope rule of AcceptParsedTree to failed formulas too. It runs before
    // the expression is made, because the flag travels in the check result passed to it.
    if (root->nodeType == ASTNode::BadAssignment && root->left.symbol
        && root->left.symbol->scope != mCurrentScope && mScopeSet) {
        ZCalcScopeContainer* scope = mScopeSet->GetScope(mCurrentScope);
        ZCalcSymbol* local = scope ? scope->LookupSymbol(root->left.symbol->name) : nullptr;
        if (local) {
            root->left.symbol = local;
            mCheckResult.checkFlags |= TargetMovedFlag;
        }
    }
    ZCalcExpressionSettings settings;
    settings.usesDeg = mUsesDegrees;
    settings.usesDC = mUsesDecimalComma;
    settings.usesTM = mUsesTM;
    FreeLastExpression();
    mLastExpression = new ZCalcExpression(settings, root, mCheckResult);
    mOwnsLast = true;
    root->evalState = rootState;
    ClearNodeList(mNodes);
}

void ZCalcParser::ScanTokens(const QByteArray& text)
{
    ScanAndParse(text, true);
}

// Puts the first endOffset bytes in quotes and parses again, so the scanner can read them as one
// name. The state of the first parse is reset beforehand.
void ZCalcParser::ReparseWithQuotedPrefix(const QByteArray& text, int endOffset)
{
    ResetParseState(false);
    QByteArray quoted;
    quoted.reserve(text.size() + 2);
    quoted.append('"').append(text.left(endOffset)).append('"').append(text.mid(endOffset));
    ScanAndParse(quoted, false);
}

// State and span are set together, and a later call replaces an earlier one, so the order of the
// calls decides which error is shown. The index must lie within mTokens.
void ZCalcParser::MarkTokenError(int state, int tokenIndex)
{
    const ZCalcTokenRecord& token = mTokens.at(tokenIndex);
    mCheckResult.state = state;
    mErrorSpan[1] = token.column;
    mErrorSpan[3] = TokenEnd(token);
}

// Returns how many tokens a complete range takes, or 0 if there is none at start. The shortest,
// {1..5;3}, has 7 tokens; a sign on each of the three numbers makes 10.
int ZCalcParser::MatchModelRange(int start, int count) const
{
    if (count - start < 7 || mTokens.at(start).code != CalcToken::LBRACE)
        return 0;
    int index = start + 1;
    // Accepts one optional sign and then requires a number. The index moves on even on a mismatch,
    // which does no harm because the whole match is then given up.
    auto bound = [&]() {
        if (index < count) {
            const int code = mTokens.at(index).code;
            if (code == CalcToken::PLUS || code == CalcToken::MINUS || code == CalcToken::UNARY_PLUS
                || code == CalcToken::UNARY_MINUS)
                ++index;
        }
        if (index >= count)
            return false;
        const int code = mTokens.at(index).code;
        ++index;
        return code == CalcToken::NUMBER || code == CalcToken::DEGREE_NUMBER;
    };
    auto next = [&](int code) { return index < count && mTokens.at(index++).code == code; };
    if (bound() && next(CalcToken::DOTDOT) && bound() && next(CalcToken::SEMICOLON) && bound()
        && next(CalcToken::RBRACE))
        return index - start;
    return 0;
}

// Walks mTokens once and returns the index of the first sign, or -1. The cause goes to
// mCheckResult and mErrorSpan on the way; later findings overwrite earlier ones, so the bracket
// and brace counts after the loop outrank those about neighbouring tokens.
int ZCalcParser::LocateAssignmentError(bool& singleAssign)
{
    singleAssign = false;
    const int count = mTokens.size();
    int assignIndex = -1;
    int assigns = 0, opens = 0, closes = 0, lones = 0, openBraces = 0, closeBraces = 0, braceDepth = 0;
    int lastTopOpen = -1, lastUnmatchedClose = -1, firstLone = -1, lastTopBrace = -1, lastUnmatchedBrace = -1;
    // An open parenthesis, with a note whether a separator stood directly inside it, so that an
    // argument list can be told from plain grouping.
    struct Group
    {
        int index;
        bool hasSeparator;
    };
    QVector<Group> groups;
    TokenClass before = StartClass;
    for (int i = 0; i < count; ++i) {
        const int code = mTokens.at(i).code;
        const TokenClass tokenClass = ClassOfToken(code);
        if (code == CalcToken::LPAREN) {
            ++opens;
            if (groups.isEmpty())
                lastTopOpen = i;
            groups.append({ i, false });
        } else if (code == CalcToken::RPAREN) {
            ++closes;
            if (closes > opens)
                lastUnmatchedClose = i;
            if (!groups.isEmpty()) {
                const Group group = groups.takeLast();
                const int p = group.index;
                // A plain name before () or before a list such as (1,2) is being used as a
                // function. With a single value inside, as in x(3), it is not marked here.
                if ((group.hasSeparator || p == i - 1) && p >= 1
                    && mTokens.at(p - 1).code == CalcToken::SYMBOL) {
                    MarkTokenError(CallOfNonFunction, p - 1);
                    mCheckResult.errorChar = QString::fromUtf8(mTokens.at(p - 1).text);
                    // The name is already reported as something that cannot be called, so it
                    // should not appear as undefined as well.
                    mUndefinedSymbols.RemoveByName(mTokens.at(p - 1).text.constData());
                }
            }
        } else if (code == CalcToken::UNKNOWN_BRACKET) {
            if (lones++ == 0)
                firstLone = i;
        } else if (code == CalcToken::LBRACE) {
            // A range counts only after a sign, which also guarantees that assignIndex is set when
            // it is used below.
            const int length = assigns > 0 ? MatchModelRange(i, count) : 0;
            if (length > 0) {
                mCheckResult.state = RangeInsideText;
                const ZCalcTokenRecord& assign = mTokens.at(assignIndex);
                // A range must be the whole right side. In y = {1..5;3}+2 the span covers what
                // follows the range; with nothing after it the range itself is marked.
                if (i == assignIndex + 1) {
                    const int after = i + length;
                    if (after < count) {
                        mErrorSpan[1] = mTokens.at(after).column;
                        mErrorSpan[3] = TokenEnd(mTokens.at(count - 1));
                    } else {
                        mErrorSpan[1] = mTokens.at(i).column;
                        mErrorSpan[3] = mTokens.at(after - 1).column;
                    }
                } else {
                    // Something stands between the sign and the range: for y = 2*{1..5;3} the span
                    // runs from 3 to 6. The return below skips the later checks, so this finding
                    // stands.
                    mErrorSpan[1] = assign.column + 1;
                    mErrorSpan[3] = mTokens.at(i).column;
                }
                return assignIndex;
            }
            ++openBraces;
            // The test also holds for a negative depth, so a brace opened after a stray closing
            // one still counts as outermost.
            if (braceDepth++ <= 0)
                lastTopBrace = i;
        } else if (code == CalcToken::RBRACE) {
            ++closeBraces;
            --braceDepth;
            if (closeBraces > openBraces)
                lastUnmatchedBrace = i;
        } else if (code == CalcToken::COMMA || code == CalcToken::SEMICOLON) {
            if (!groups.isEmpty())
                groups.last().hasSeparator = true;
        } else if (code == CalcToken::ASSIGN) {
            if (assigns++ == 0)
                assignIndex = i;
        }
        if (before == FunctionClass && code != CalcToken::LPAREN) {
            // A function name right before the first sign may be meant as a target, so it is no
            // error yet and ParseText can retry it in quotes. The previous class is set here
            // because continue skips the end of the loop.
            if (tokenClass == AssignClass && assigns == 1) {
                singleAssign = true;
                before = tokenClass;
                continue;
            }
            mCheckResult.state = NameWithoutCall;
        }
        // Of two operators in a row the first is marked, so 2+*3 points at the plus. A sign after
        // an operator, as in 2*-3, matches none of these cases.
        if (tokenClass == OperatorClass) {
            if (IsOperatorOrSign(before))
                MarkTokenError(OperatorAfterOperator, i - 1);
            else if (before == StartClass || before == NeutralClass || before == AssignClass)
                MarkTokenError(OperatorWithoutOperand, i);
        } else if (tokenClass == AssignClass && before == StartClass) {
            mCheckResult.state = AssignAtEdge;
        } else if (tokenClass == NeutralClass && IsOperatorOrSign(before)) {
            MarkTokenError(OperatorAfterOperator, i - 1);
        }
        before = tokenClass;
    }
    // The class left over from the loop belongs to the last token, so this catches a text that
    // ends in an operator, a bare function name or the assignment sign.
    if (IsOperatorOrSign(before))
        mCheckResult.state = OperatorAfterOperator;
    else if (before == FunctionClass)
        mCheckResult.state = NameWithoutCall;
    else if (before == AssignClass)
        mCheckResult.state = AssignAtEdge;
    if (assigns >= 2)
        mCheckResult.state = SeveralAssignments;
    // With more closing than opening parentheses the last surplus one is marked. In the opposite
    // case it is the last one opened at the outermost level: the first parenthesis of 2*((3+4).
    if (closes > opens && lastUnmatchedClose >= 0) {
        mCheckResult.state = CloseWithoutOpenState;
        mErrorSpan[1] = mTokens.at(lastUnmatchedClose).column;
        mErrorSpan[3] = mErrorSpan[1] + 1;
    } else if (opens > closes && lastTopOpen >= 0) {
        MarkTokenError(OpenWithoutClose, lastTopOpen);
    }
    if (lones > 0)
        MarkTokenError(LoneBracket, firstLone);
    if (closeBraces > openBraces && lastUnmatchedBrace >= 0)
        MarkTokenError(CloseBraceWithoutOpen, lastUnmatchedBrace);
    else if (openBraces > closeBraces && lastTopBrace >= 0)
        MarkTokenError(BraceWithoutClose, lastTopBrace);
    return assignIndex;
}
