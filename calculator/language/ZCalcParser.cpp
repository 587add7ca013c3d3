/*
 * Drives a formula text through a scanner and the grammar, and keeps the outcome as check state,
 * error span, token list and last expression. ResetParseState clears the previous outcome,
 * ScanAndParse runs the grammar, and the Note, Open, Close and Report callbacks change the state
 * meanwhile. The first reported error fixes the span, whereas later ones can still replace the
 * state. A marked scan after a failed parse collects tokens on top of that state, so no reset may
 * come between the two.
 */
#include "calculator/language/ZCalcParser.h"

#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/CalcTokenCodes.h"
#include "calculator/language/CalculationParser.h"
#include "calculator/language/ZCalcLocation.h"
#include "calculator/language/ZCalcScanner.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "calculator/tree/TreeDiagnostics.h"
#include "framework/constants/FormulaTokenStrings.h"

#include <QDebug>

namespace {

// Set by the constructor and by ScanAndParse, so the most recent of these on a thread wins. It
// does not own the front end.
thread_local ZCalcParser* CurrentCalcParser = nullptr;

// The bytes that frame a text for a token scan.
QByteArray TokenScanMarker()
{
    return FormulaSentinel.toUtf8();
}

} // namespace

ZCalcParser::ZCalcParser()
    : mFileName("stdin")
{
    ResetParseState(true);
    mCurrentScope = 2;
    CurrentCalcParser = this;
}

ZCalcParser::~ZCalcParser()
{
    ResetParseState(true);
    FreeAllNodes(mNodes);
    delete mScopeSet;
    // Another front end on this thread may have taken the pointer since, and its entry must stay.
    if (CurrentCalcParser == this)
        CurrentCalcParser = nullptr;
}

ZCalcParser* ZCalcParser::Current()
{
    return CurrentCalcParser;
}

void ZCalcParser::SetScopeSet(ZCalcScopeSet* scopeSet)
{
    // Passing the set already held must not delete it, since the same pointer is stored again
    // below.
    if (mScopeSet != scopeSet)
        delete mScopeSet;
    mScopeSet = scopeSet;
}

void ZCalcParser::FreeLastExpression()
{
    if (mOwnsLast)
        delete mLastExpression;
    mLastExpression = nullptr;
}

const ASTNode* ZCalcParser::GetLastTree() const
{
    return mLastExpression ? mLastExpression->GetTree() : nullptr;
}

void ZCalcParser::ResetParseState(bool clearTokens)
{
    ResetCheckResult(mCheckResult);
    mErrorReported = false;
    mDetachTarget = false;
    mLastIsConstant = false;
    mOperandExpected = true;
    mModelRangePos = 0;
    mParenDepth = 0;
    // Must run before mOwnsLast returns to true, or an expression that this front end does not own
    // would be deleted.
    FreeLastExpression();
    mOwnsLast = true;
    mNewTarget = nullptr;
    DestroySymbol(mDetachedTarget);
    mDetachedTarget = nullptr;
    mUndefinedSymbols.Clear();
    mMarkedText.clear();
    mPendingErrorBytes.clear();
    if (clearTokens)
        mTokens.clear();
    mTypedAliases.clear();
}

int ZCalcParser::ScanAndParse(const QByteArray& text, bool marked)
{
    CurrentCalcParser = this;
    QByteArray buffer;
    if (marked) {
        buffer = TokenScanMarker() + text + TokenScanMarker();
        mTokens.clear();
        mMarkedText = buffer;
        mMarkedSearchPos = 0;
    } else {
        // A token scan runs after a failed parse and keeps its state; a parse starts from "parsed".
        // The width of an unknown character is the parse's own: kept from an earlier parse it would
        // swallow the bytes of this one's.
        buffer = text + '\n';
        mCheckResult.state = ZCalcCheckResult::Parsed;
        mErrorCharWidth = 0;
    }
    ZCalcScanner scanner;
    // The limit grows by the bytes the framing adds, so a line feed or the markers do not use up
    // the formula's own allowance.
    scanner.SetTextLimit(SyntaxTreeLimits::MaxFormulaBytes + buffer.size() - text.size());
    ZCalcScanner::Buffer* input = scanner.ScanText(buffer);
    scanner.UseBuffer(input);
    mScanner = &scanner;
    mAcceptedThisParse = false;
    int result = 1;
    {
        yy::CalculationParser parser(this);
        result = parser.parse();
    }
    scanner.FlushBuffer(input);
    scanner.DeleteBuffer(input);
    mScanner = nullptr;
    // What no accepted tree holds belongs to nobody now.
    FreeAllNodes(mNodes);
    // Acceptance in this very run is required because a marked scan starts with the earlier error
    // still set, which alone must not drop an expression kept from before.
    if (mErrorReported && mAcceptedThisParse)
        FreeLastExpression();
    return result;
}

void ZCalcParser::NoteToken(bool operandExpected, int code)
{
    mOperandExpected = operandExpected;
    // Tracks progress through a model range such as {1..9;3}: the brace gives 1, the dots 2, the
    // semicolon 3 and the closing brace 0 again. Only at 3 does IsUnaryPlusContext accept a plus
    // sign. Tokens out of this order leave the position as it is.
    if (code == CalcToken::LBRACE && mModelRangePos == 0)
        mModelRangePos = 1;
    else if (code == CalcToken::DOTDOT && mModelRangePos == 1)
        mModelRangePos = 2;
    else if (code == CalcToken::SEMICOLON && mModelRangePos == 2)
        mModelRangePos = 3;
    else if (code == CalcToken::RBRACE && mModelRangePos == 3)
        mModelRangePos = 0;
}

void ZCalcParser::NoteOperandSpan(int beginLine, int beginColumn, int endLine, int endColumn)
{
    // Until an error is reported the span follows the latest operand; afterwards it stays on the
    // error. Incoming positions count from 1, stored ones from 0.
    if (!mErrorReported)
        mErrorSpan = { { beginLine - 1, beginColumn - 1, endLine - 1, endColumn - 1 } };
}

void ZCalcParser::OpenParen(int column)
{
    (void)column;
    ++mParenDepth;
}

void ZCalcParser::CloseParen(int column)
{
    // The depth falls below zero when a parenthesis closes that was never opened: a lone ")" takes
    // it from 0 to -1.
    if (--mParenDepth >= 0)
        return;
    // A fully decoded unknown character keeps precedence over the unmatched parenthesis.
    if (mCheckResult.state == ZCalcCheckResult::UnknownCharacter && mErrorCharWidth > 0)
        return;
    ReportError(0, column, 0, column + 1);
    mCheckResult.state = ZCalcCheckResult::CloseWithoutOpen;
}

bool ZCalcParser::PrintError(int level, const QString& message)
{
    return PrintDiagnostic(level, message);
}

void ZCalcParser::ReportError(int beginLine, int beginColumn, int endLine, int endColumn)
{
    if (!mErrorReported)
        mErrorSpan = { { beginLine - 1, beginColumn - 1, endLine - 1, endColumn - 1 } };
    mLastIsConstant = false;
    mCheckResult.value = 0.0;
    if (!mErrorReported) {
        mErrorReported = true;
        mCheckResult.state = ZCalcCheckResult::NotChecked;
    }
    PrintError(1,
        QStringLiteral("Detected error between %1,%2 and %3,%4")
            .arg(beginLine)
            .arg(beginColumn)
            .arg(endLine)
            .arg(endColumn));
    // The nodes built so far are freed when the parse ends: the grammar may still hold them.
}

void ZCalcParser::ReportLexicalError(int code, const QByteArray& text, const ZCalcLocation& span)
{
    if (mCheckResult.state == ZCalcCheckResult::UnknownCharacter && mErrorCharWidth > 0)
        return;
    ReportError(span.begin.line, span.begin.column, span.end.line, span.end.column);
    // Set after ReportError, which puts NotChecked there on the first error and would overwrite
    // the specific code.
    mCheckResult.state = code;
    if (code == CalcToken::UnknownCharacter)
        AssembleUnknownCharacter(text, span.end.column - span.begin.column);
}

// Joins an unknown character that arrives byte by byte, with the span one column wider each time.
// For the bytes E2 82 AC, E2 is held at span 1, 82 is appended at span 2, and AC at span 3
// completes the character with width 3. The width stays 0 until then, which lets
// ReportLexicalError pass the following bytes on.
void ZCalcParser::AssembleUnknownCharacter(const QByteArray& text, int spanColumns)
{
    if (text.size() == 1) {
        const auto byte = static_cast<unsigned char>(text.at(0));
        const bool leadOfTwo = byte >= 0xC2 && byte <= 0xDF;
        const bool leadOfThree = byte >= 0xE0 && byte <= 0xEF;
        if (spanColumns == 1 && (leadOfTwo || leadOfThree)) {
            mPendingErrorBytes = text;
            return;
        }
        const int pending = mPendingErrorBytes.size();
        const bool pendingLeadOfTwo
            = pending == 1 && static_cast<unsigned char>(mPendingErrorBytes.at(0)) <= 0xDF;
        if (spanColumns == 2 && pending == 1 && !pendingLeadOfTwo) {
            mPendingErrorBytes.append(text);
            return;
        }
        if ((spanColumns == 2 && pendingLeadOfTwo) || (spanColumns == 3 && pending == 2)) {
            const QString character = QString::fromUtf8(mPendingErrorBytes + text);
            mCheckResult.errorChar = character.left(1);
            mErrorCharWidth = pending + 1;
            mPendingErrorBytes.clear();
            return;
        }
    }
    // Anything outside such a sequence drops the held bytes and counts as a character of width 1.
    mPendingErrorBytes.clear();
    mCheckResult.errorChar = QString::fromUtf8(text).left(1);
    mErrorCharWidth = 1;
}

void ZCalcParser::ReportMarkedLexicalError(int code, const QByteArray& text, const ZCalcLocation& span)
{
    ReportLexicalError(code, text, span);
    // A single "[" gets its own token code, so that the token list tells it apart from other
    // lexical errors.
    const bool loneBracket = code == CalcToken::UnknownCharacter && text == "[";
    RecordMarkedToken(
        loneBracket ? CalcToken::UNKNOWN_BRACKET : CalcToken::MARKED_TOKEN, text, span.begin.column);
}

void ZCalcParser::RecordMarkedToken(int code, const QByteArray& text, int column)
{
    // Searching from the previous match keeps repeated texts in order. If the text is not found,
    // the column, counted from 1, supplies the offset.
    const int found = mMarkedText.indexOf(text, mMarkedSearchPos);
    // The next search starts at this token, not after it.
    const int offset = found >= 0 ? found : column - 1;
    if (found >= 0)
        mMarkedSearchPos = found;
    mTokens.append(ZCalcTokenRecord { code, text, offset - FormulaSentinel.size() });
}

bool ZCalcParser::IsUserFunction(const ZCalcSymbol* symbol) const
{
    return symbol && symbol->stype == ZCalcSymbol::UserFunction;
}
