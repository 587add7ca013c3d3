/*
 * Parses a formula by recursive descent, pulling tokens from the scanner and asking the front end
 * to make the tree nodes. parse runs one FormulaGrammar, whose ParseInput picks the form of the
 * input by looking ahead and then calls the productions. These pass subtrees upwards together with
 * their depth, so the size limits are checked while the tree grows. A finished tree goes to the
 * front end through Accept; a syntax error leaves the productions as an exception, which parse
 * turns into a report and the result 1.
 */
#include "calculator/language/CalculationParser.h"

#include "calculator/language/CalcTokenCodes.h"
#include "calculator/language/ZCalcParameterRecord.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/language/ZCalcScanner.h"
#include "calculator/language/ZCalcTokenValue.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTreeLimits.h"

#include <QByteArray>
#include <QDebug>
#include <QVector>

#include <algorithm>
#include <utility>

using namespace CalcToken;

namespace {

// A subtree with its depth, so the caps hold for every chain the grammar builds, left-grouped ones too.
struct Subtree
{
    // Null stands for something left out, such as a trailing argument, a missing else or an empty
    // statement list; its depth is then 0.
    ASTNode* node = nullptr;
    int depth = 0;
};

// A scanned token with its own value and span. The code tells which part of the value applies: a
// symbol for names, text for numbers, a reference for data references, an integer for comparisons.
struct GrammarToken
{
    int code = EndOfInput;
    ZCalcTokenValue value;
    ZCalcLocation location;
};

// Recursion of the grammar per tree level is at most a few frames; twice the depth cap leaves room for
// folded signs, which add a frame but no level.
constexpr int MaxGrammarNesting = 2 * SyntaxTreeLimits::MaxTreeDepth + 8;

// Frees the parameter records of a definition unless the builder took them.
struct ParameterList
{
    ZCalcParameterRecord* head = nullptr;
    ~ParameterList() { FreeParameterRecords(head); }
    // Clears the head while handing the chain over, so the destructor does not free records that
    // now belong to the receiver.
    ZCalcParameterRecord* Release() { return std::exchange(head, nullptr); }
};

// The formula grammar over the front end's scanner. Productions follow the formula language:
//   input      : <empty> | NEWLINE | MARKED_TOKEN... NEWLINE | expr NEWLINE | "{" modelRange "}" NEWLINE
//              | SYMBOL "=" expr NEWLINE | SYMBOL "=" "{" modelRange "}" NEWLINE
//              | "{" name "(" parameters ")" "}" "=" statement NEWLINE
//   expr       : term { (COMPARISON | "+" | "-") term }                      left-grouped
//   term       : ("+" | "-") term                                            a sign takes the chain
//              | primary [ "^" operand | SUPERSCRIPT ] [ "*" term | "/" divisor {"/" divisor} [tail]
//                | term ]                                                    juxtaposition nests right
//   divisor    : operand [ "^" operand | SUPERSCRIPT ]
//   operand    : ("+" | "-") operand | primary
//   primary    : NUMBER [SUPERSCRIPT] | DEGREE_NUMBER | SYMBOL [SUPERSCRIPT] | DATA_REFERENCE [SUPERSCRIPT]
//              | call [SUPERSCRIPT] | "(" expr ")"
class FormulaGrammar
{
public:
    FormulaGrammar(ZCalcParser& frontEnd, ZCalcScanner& scanner)
        : mFrontEnd(frontEnd)
        , mScanner(scanner)
    {
    }

    void ParseInput();

private:
    // Counts the grammar's recursion; beyond the cap the parse ends before the stack could.
    struct Nested
    {
        // Term, Operand and Statement each hold one of these, and every recursive cycle of the
        // productions passes through one of them. CheckCaps cannot replace this count, because it
        // runs when nodes are built, after the descent has already happened.
        explicit Nested(FormulaGrammar& grammar)
            : mGrammar(grammar)
        {
            // When this throws, the destructor does not run and the count stays one too high. That
            // has no effect, since the exception ends the parse and the grammar object goes with
            // it.
            if (++mGrammar.mNesting > MaxGrammarNesting)
                mGrammar.SyntaxError(mGrammar.mLastRead, "formula nested too deeply");
        }
        ~Nested() { --mGrammar.mNesting; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
        FormulaGrammar& mGrammar;
    };

    const GrammarToken& Peek(int ahead);
    GrammarToken Take();
    void Expect(int code);
    [[noreturn]] void SyntaxError(const ZCalcLocation& location, const char* message = "syntax error");
    [[noreturn]] void SyntaxErrorAtNext() { SyntaxError(Peek(0).location); }
    void Accept(const Subtree& root);
    void CheckCaps(int depth);
    Subtree Leaf(ASTNode* node);
    Subtree Wrap(ASTNode* node, const Subtree& child);
    Subtree Join(ASTNode* node, const Subtree& left, const Subtree& right);
    Subtree Operator(quint32 kind, const Subtree& left, const Subtree& right);
    Subtree Sign(int signCode, const Subtree& operand);

    static bool StartsPrimary(int code);
    static bool StartsTerm(int code);

    Subtree Expr();
    Subtree Term();
    Subtree AfterPower(const Subtree& power);
    Subtree AfterDivide(Subtree quotient);
    Subtree Divisor();
    Subtree Operand();
    Subtree Primary();
    Subtree WithSuperscript(const Subtree& base);
    Subtree Arguments();
    Subtree ModelRange();
    Subtree Bound(bool step);
    Subtree ScaledRef();
    Subtree Number(GrammarToken token);
    void FunctionDefinition();
    ZCalcParameterRecord* Parameters();
    Subtree Statement();
    Subtree Statements();

    ZCalcParser& mFrontEnd;
    ZCalcScanner& mScanner;
    // One location object is passed to every Scan call and kept between calls; each token stores
    // its own copy.
    ZCalcLocation mLocation;
    // At most three tokens are read ahead: "{" name "(" opens a definition.
    GrammarToken mAhead[3];
    // The number of valid entries at the front of mAhead.
    int mAheadCount = 0;
    // The span of the token read last, where a cap is reported.
    ZCalcLocation mLastRead;
    int mNesting = 0;
};

// The levels a reference node brings: itself, its qualifier and the qualifier's data-set selector.
int ReferenceDepth(const ASTNode* reference)
{
    // The front end builds a reference with its qualifier in a single call, so the depth is read
    // from the finished node instead of being summed up by the productions.
    if (reference->nodeType != ASTNode::MeasRef || !reference->left.symbol || !reference->right.node)
        return 1;
    return reference->right.node->right.node ? 3 : 2;
}

// Scans only as far as asked, and the argument may be at most 2 because the buffer has three
// slots. The returned reference points into that buffer, where Take shifts the tokens, so callers
// copy the code before they take anything.
const GrammarToken& FormulaGrammar::Peek(int ahead)
{
    while (mAheadCount <= ahead) {
        GrammarToken& token = mAhead[mAheadCount];
        // The slot may still hold what an earlier token left there, so it is emptied before the
        // scanner fills it.
        token.value.Reset();
        token.code = mScanner.Scan(token.value, mLocation, mFrontEnd);
        token.location = mLocation;
        mLastRead = mLocation;
        ++mAheadCount;
    }
    return mAhead[ahead];
}

// Moves the token out and shifts the rest down, so the caller owns the value and later lookahead
// cannot overwrite it.
GrammarToken FormulaGrammar::Take()
{
    Peek(0);
    GrammarToken token = std::move(mAhead[0]);
    for (int i = 1; i < mAheadCount; ++i)
        mAhead[i - 1] = std::move(mAhead[i]);
    --mAheadCount;
    return token;
}

void FormulaGrammar::Expect(int code)
{
    if (Peek(0).code != code)
        SyntaxErrorAtNext();
    Take();
}

void FormulaGrammar::SyntaxError(const ZCalcLocation& location, const char* message)
{
    throw yy::CalculationParser::syntax_error(location, message);
}

void FormulaGrammar::Accept(const Subtree& root)
{
    mFrontEnd.AcceptParsedTree(root.node);
}

// The depth is that of the subtree just built, while the node count is the front end's total. The
// error is placed at the token read last, which can lie ahead of the construct being built.
void FormulaGrammar::CheckCaps(int depth)
{
    if (depth > SyntaxTreeLimits::MaxTreeDepth)
        SyntaxError(mLastRead, "formula nested too deeply");
    if (mFrontEnd.GetNodeCount() > SyntaxTreeLimits::MaxTreeNodes)
        SyntaxError(mLastRead, "formula too large");
}

Subtree FormulaGrammar::Leaf(ASTNode* node)
{
    CheckCaps(1);
    return { node, 1 };
}

// Also used for calls: one without arguments wraps an empty subtree of depth 0 and gets depth 1.
Subtree FormulaGrammar::Wrap(ASTNode* node, const Subtree& child)
{
    // A folded sign answers its operand.
    const int depth = node == child.node ? child.depth : child.depth + 1;
    CheckCaps(depth);
    return { node, depth };
}

// Adds one level above the deeper side, so the left-grouped chain 1+2+3 goes from depth 1 to 2 to
// 3 although a loop builds it. If the front end answers the left node itself, no level is added.
// The floor of 1 gives a new node at least depth 2 even when both sides are empty.
Subtree FormulaGrammar::Join(ASTNode* node, const Subtree& left, const Subtree& right)
{
    const int depth = node == left.node ? left.depth : 1 + std::max({ left.depth, right.depth, 1 });
    CheckCaps(depth);
    return { node, depth };
}

Subtree FormulaGrammar::Operator(quint32 kind, const Subtree& left, const Subtree& right)
{
    return Join(mFrontEnd.MakeOperatorNode(kind, left.node, right.node), left, right);
}

Subtree FormulaGrammar::Sign(int signCode, const Subtree& operand)
{
    const quint32 kind = signCode == UNARY_MINUS ? ASTNode::UnaryMinus : ASTNode::UnaryPlus;
    return Wrap(mFrontEnd.MakeOperatorNode(kind, operand.node, nullptr), operand);
}

bool FormulaGrammar::StartsPrimary(int code)
{
    switch (code) {
    case NUMBER:
    case DEGREE_NUMBER:
    case SYMBOL:
    case DATA_REFERENCE:
    case FUNCTION:
    case USER_FUNCTION:
    case LPAREN:
        return true;
    default:
        return false;
    }
}

// The signs here are the unary token codes. The binary PLUS and MINUS are not included, so they
// end a term and are left to Expr.
bool FormulaGrammar::StartsTerm(int code)
{
    return StartsPrimary(code) || code == UNARY_PLUS || code == UNARY_MINUS;
}

// Decides between the input forms with the fewest tokens possible. Empty input, a lone newline and
// a marked line succeed without Accept being called. In the other forms the tree is handed over
// before the end of input is checked, so a trailing token can still make the parse fail after
// Accept.
void FormulaGrammar::ParseInput()
{
    switch (Peek(0).code) {
    case EndOfInput:
        return;
    case NEWLINE:
        Take();
        break;
    case MARKED_TOKEN:
        while (Peek(0).code == MARKED_TOKEN)
            Take();
        Expect(NEWLINE);
        break;
    case LBRACE:
        // A model range can also begin with a name, so for a plain symbol the third token decides:
        // "{f(" opens a definition, while "{a .." opens a range. FunctionDefinition takes
        // EndOfInput itself and the check after the switch asks for it again, so the scanner has
        // to be able to answer it more than once.
        if (Peek(1).code == USER_FUNCTION || (Peek(1).code == SYMBOL && Peek(2).code == LPAREN)) {
            Take();
            FunctionDefinition();
            break;
        }
        Take();
        {
            const Subtree range = ModelRange();
            Expect(RBRACE);
            Expect(NEWLINE);
            Accept(range);
        }
        break;
    case SYMBOL:
        // Without the "=" the symbol is still in the lookahead buffer, so the case falls through
        // and Expr reads it as the start of an expression.
        if (Peek(1).code == ASSIGN) {
            ZCalcSymbol* target = Take().value.Symbol();
            Take();
            Subtree value;
            if (Peek(0).code == LBRACE) {
                Take();
                value = ModelRange();
                Expect(RBRACE);
            } else {
                value = Expr();
            }
            Expect(NEWLINE);
            Accept(Wrap(mFrontEnd.MakeAssignment(target, value.node), value));
            break;
        }
        [[fallthrough]];
    default: {
        const Subtree expression = Expr();
        Expect(NEWLINE);
        Accept(expression);
        break;
    }
    }
    Expect(EndOfInput);
}

// Comparisons, "+" and "-" share one precedence level and group to the left: "a < b + c" becomes
// (a < b) + c, and "a - b - c" becomes (a - b) - c.
Subtree FormulaGrammar::Expr()
{
    Subtree left = Term();
    for (;;) {
        const int code = Peek(0).code;
        if (code == COMPARISON) {
            const auto kind = static_cast<quint32>(Take().value.Integer());
            const Subtree right = Term();
            left = Join(mFrontEnd.MakeComparison(kind, left.node, right.node), left, right);
        } else if (code == PLUS || code == MINUS) {
            Take();
            const Subtree right = Term();
            left = Operator(code == PLUS ? ASTNode::Plus : ASTNode::Minus, left, right);
        } else {
            return left;
        }
    }
}

Subtree FormulaGrammar::Term()
{
    const Nested nested(*this);
    const int code = Peek(0).code;
    if (code == UNARY_PLUS || code == UNARY_MINUS) {
        Take();
        // The sign covers the whole term that follows, not just its first factor: "-a*b" becomes
        // -(a*b) and "-a^2" becomes -(a^2).
        return Sign(code, Term());
    }
    if (!StartsPrimary(code))
        SyntaxErrorAtNext();
    const Subtree primary = Primary();
    switch (Peek(0).code) {
    case CARET: {
        Take();
        // The exponent is a single operand, so "a^b^c" is a syntax error unless parentheses group
        // it. A superscript on the exponent belongs to the exponent, because Primary has already
        // taken it.
        const Subtree exponent = Operand();
        return AfterPower(Operator(ASTNode::Power, primary, exponent));
    }
    case SUPERSCRIPT:
        // Only a parenthesised operand or a second exponent gets here: the others took theirs.
        return AfterPower(WithSuperscript(primary));
    case TIMES: {
        Take();
        // The right side is a whole term, so products nest to the right: "a*b*c" becomes a*(b*c)
        // and "a*b/c" becomes a*(b/c).
        const Subtree right = Term();
        return Operator(ASTNode::Times, primary, right);
    }
    case DIVIDE: {
        Take();
        const Subtree divisor = Divisor();
        return AfterDivide(Operator(ASTNode::Divide, primary, divisor));
    }
    default:
        // Two factors side by side multiply, also when the second has a unary sign. The node kind
        // differs from that of a written "*", so the tree keeps the distinction here.
        if (StartsTerm(Peek(0).code)) {
            const Subtree right = Term();
            return Operator(ASTNode::ImplicitTimes, primary, right);
        }
        return primary;
    }
}

// Continues a term whose first factor is a power. Both "a^2*b" and "a^2 b" give a Times node, so
// after a power the tree does not show whether the sign was written.
Subtree FormulaGrammar::AfterPower(const Subtree& power)
{
    const int code = Peek(0).code;
    if (code == TIMES || StartsTerm(code)) {
        if (code == TIMES)
            Take();
        const Subtree right = Term();
        return Operator(ASTNode::Times, power, right);
    }
    if (code == DIVIDE) {
        Take();
        const Subtree divisor = Divisor();
        return AfterDivide(Operator(ASTNode::Divide, power, divisor));
    }
    return power;
}

// Divisions group to the left, and only then may a product follow, which takes the rest of the
// term: "a/b/c*d" becomes ((a/b)/c)*d. A factor set beside the quotient multiplies it as well, so
// "a/2 b" is (a/2)*b, not a/(2*b).
Subtree FormulaGrammar::AfterDivide(Subtree quotient)
{
    while (Peek(0).code == DIVIDE) {
        Take();
        const Subtree divisor = Divisor();
        quotient = Operator(ASTNode::Divide, quotient, divisor);
    }
    const int code = Peek(0).code;
    if (code == TIMES || StartsTerm(code)) {
        if (code == TIMES)
            Take();
        const Subtree right = Term();
        return Operator(ASTNode::Times, quotient, right);
    }
    return quotient;
}

// A power binds tighter than the division, so "a/b^2" becomes a/(b^2). A leading sign is part of
// the operand, so in "a/-b^2" the base of the power is -b.
Subtree FormulaGrammar::Divisor()
{
    const Subtree operand = Operand();
    if (Peek(0).code == CARET) {
        Take();
        const Subtree exponent = Operand();
        return Operator(ASTNode::Power, operand, exponent);
    }
    if (Peek(0).code == SUPERSCRIPT)
        return WithSuperscript(operand);
    return operand;
}

// Unlike in Term, a sign here covers just one operand: "a/-b*c" becomes (a/(-b))*c.
Subtree FormulaGrammar::Operand()
{
    const Nested nested(*this);
    const int code = Peek(0).code;
    if (code == UNARY_PLUS || code == UNARY_MINUS) {
        Take();
        return Sign(code, Operand());
    }
    if (!StartsPrimary(code))
        SyntaxErrorAtNext();
    return Primary();
}

// The caller must have seen a SUPERSCRIPT next, since the token is taken unchecked. Its text
// becomes a number node of its own as the exponent.
Subtree FormulaGrammar::WithSuperscript(const Subtree& base)
{
    GrammarToken exponent = Take();
    const Subtree power = Leaf(mFrontEnd.MakeNumber(exponent.value.TakeText(), false, true));
    return Operator(ASTNode::SuperscriptPower, base, power);
}

Subtree FormulaGrammar::Number(GrammarToken token)
{
    return Leaf(mFrontEnd.MakeNumber(token.value.TakeText(), token.code == DEGREE_NUMBER, false));
}

Subtree FormulaGrammar::Primary()
{
    // The token is held by value because parsing a call's arguments refills the lookahead buffer
    // before the function's symbol is used.
    GrammarToken token = Take();
    Subtree primary;
    switch (token.code) {
    case NUMBER:
        primary = Number(std::move(token));
        break;
    case DEGREE_NUMBER:
        return Number(std::move(token));
    case SYMBOL:
        primary = Leaf(mFrontEnd.MakeSymbolRef(token.value.Symbol()));
        break;
    case DATA_REFERENCE: {
        ASTNode* reference = mFrontEnd.MakeReferenceNode(token.value.TakeReference());
        // A reference can bring up to three levels at once, so Leaf, which counts one, would
        // understate it.
        const int depth = ReferenceDepth(reference);
        CheckCaps(depth);
        primary = { reference, depth };
        break;
    }
    case FUNCTION:
    case USER_FUNCTION: {
        Expect(LPAREN);
        const Subtree arguments = Arguments();
        Expect(RPAREN);
        primary = Wrap(mFrontEnd.MakeCall(token.value.Symbol(), arguments.node), arguments);
        break;
    }
    case LPAREN: {
        const Subtree inner = Expr();
        Expect(RPAREN);
        return Wrap(mFrontEnd.MakeParens(inner.node), inner);
    }
    default:
        SyntaxError(token.location);
    }
    if (Peek(0).code == SUPERSCRIPT)
        return WithSuperscript(primary);
    return primary;
}

// Leaves the closing parenthesis to the caller. For "f(a,,b)" the slots are a, empty and b, and
// the omitted middle one gets an empty-parameter node. An omitted last slot stays null instead:
// "f(a,)" gives a list of a and null, and "f()" gives null alone.
Subtree FormulaGrammar::Arguments()
{
    // Slots separated by "," or ";", each an expression or omitted; the list leans right.
    QVector<Subtree> entries;
    for (;;) {
        const int code = Peek(0).code;
        if (code == COMMA || code == SEMICOLON) {
            Take();
            entries.append(Subtree());
            continue;
        }
        if (code == RPAREN) {
            entries.append(Subtree());
            break;
        }
        entries.append(Expr());
        if (Peek(0).code != COMMA && Peek(0).code != SEMICOLON)
            break;
        Take();
    }
    // There is at least one entry here, because each way out of the loop appends one first.
    Subtree list = entries.takeLast();
    while (!entries.isEmpty()) {
        Subtree argument = entries.takeLast();
        if (!argument.node)
            argument = Leaf(mFrontEnd.MakeEmptyParam());
        list = Operator(ASTNode::ArgList, argument, list);
    }
    return list;
}

// The callers read the braces. The two bounds form an inner level and the point argument joins it
// one level higher, so "{1 .. 10; 5}" has depth 3.
Subtree FormulaGrammar::ModelRange()
{
    const Subtree low = Bound(false);
    Expect(DOTDOT);
    const Subtree high = Bound(false);
    Expect(SEMICOLON);
    const int rangeDepth = 1 + std::max(low.depth, high.depth);
    if (Peek(0).code == REALS) {
        Take();
        ASTNode* range = mFrontEnd.MakeOpenModelRange(low.node, high.node);
        CheckCaps(rangeDepth + 1);
        return { range, rangeDepth + 1 };
    }
    const Subtree points = Bound(true);
    ASTNode* range = mFrontEnd.MakeModelRange(low.node, high.node, points.node);
    const int depth = 1 + std::max(rangeDepth, points.depth);
    CheckCaps(depth);
    return { range, depth };
}

Subtree FormulaGrammar::Bound(bool step)
{
    const int code = Peek(0).code;
    if (code == INFINITY_SIGN && !step)
        return Leaf(mFrontEnd.MakeInfinity(Take().value.Text()));
    const bool hasSign = code == UNARY_PLUS || code == UNARY_MINUS;
    const int first = Peek(hasSign ? 1 : 0).code;
    // With a sign in front, telling "-2 a" from "-2" needs the third token, which fills the
    // lookahead buffer. The sign is therefore taken only after these checks, whose indexes count
    // from it.
    const bool scaled = first == SYMBOL || (first == NUMBER && Peek(hasSign ? 2 : 1).code == SYMBOL);
    // A bound of the range may be negated but not written with "+" when it names a measurement.
    if (hasSign && scaled && code == UNARY_PLUS && !step)
        SyntaxError(Peek(1).location);
    if (hasSign)
        Take();
    Subtree value;
    if (scaled)
        value = ScaledRef();
    else if (first == NUMBER || first == DEGREE_NUMBER)
        value = Number(Take());
    else
        SyntaxErrorAtNext();
    // The sign goes around the complete bound, so "-2 a/3" becomes -((2*a)/3).
    return hasSign ? Sign(code, value) : value;
}

// Accepts a name with an optional number in front and at most one division by a number: "2 a/3"
// becomes (2*a)/3. Anything longer is left for the caller, which then reports a syntax error.
Subtree FormulaGrammar::ScaledRef()
{
    Subtree reference;
    if (Peek(0).code == NUMBER) {
        const Subtree factor = Number(Take());
        if (Peek(0).code != SYMBOL)
            SyntaxErrorAtNext();
        const Subtree name = Leaf(mFrontEnd.MakeSymbolRef(Take().value.Symbol()));
        reference = Operator(ASTNode::ImplicitTimes, factor, name);
    } else {
        if (Peek(0).code != SYMBOL)
            SyntaxErrorAtNext();
        reference = Leaf(mFrontEnd.MakeSymbolRef(Take().value.Symbol()));
    }
    if (Peek(0).code == DIVIDE) {
        Take();
        if (Peek(0).code != NUMBER)
            SyntaxErrorAtNext();
        const Subtree divisor = Number(Take());
        reference = Operator(ASTNode::Divide, reference, divisor);
    }
    return reference;
}

void FormulaGrammar::FunctionDefinition()
{
    ZCalcSymbol* name = Take().value.Symbol();
    Expect(LPAREN);
    // Owns the records while the body is parsed, so a syntax error there frees them. Release
    // passes them on only in the call that builds the definition.
    ParameterList parameters;
    parameters.head = Parameters();
    Expect(RPAREN);
    Expect(RBRACE);
    Expect(ASSIGN);
    const Subtree body = Statement();
    Expect(NEWLINE);
    ASTNode* root = mFrontEnd.MakeFunctionDefinition(name, parameters.Release(), body.node);
    // Accept uses only the node, so the depth given here has no effect; the body's depth was
    // checked while it was built.
    Accept({ root, 1 });
    Expect(EndOfInput);
}

// Differs from Arguments at the end of the list: "f(a,,b)" gives a, an omitted parameter and b,
// but the trailing separator in "f(a,)" adds nothing.
ZCalcParameterRecord* FormulaGrammar::Parameters()
{
    // A name or an omitted parameter before each separator, and a name after the last one.
    QVector<ZCalcSymbol*> names;
    for (;;) {
        const int code = Peek(0).code;
        if (code == SYMBOL) {
            names.append(Take().value.Symbol());
            if (Peek(0).code != COMMA && Peek(0).code != SEMICOLON)
                break;
            Take();
        } else if (code == COMMA || code == SEMICOLON) {
            Take();
            names.append(nullptr);
        } else {
            break;
        }
    }
    ParameterList list;
    // Working from the last name to the first lets each new record take the chain built so far as
    // its tail, so the finished chain is in written order.
    while (!names.isEmpty()) {
        ZCalcSymbol* symbol = names.takeLast();
        const bool omitted = !symbol;
        if (omitted)
            symbol = mFrontEnd.MakeEmptyParameterSymbol();
        list.head = mFrontEnd.MakeParameter(symbol, list.head, omitted);
    }
    return list.Release();
}

Subtree FormulaGrammar::Statement()
{
    const Nested nested(*this);
    switch (Peek(0).code) {
    case LBRACE: {
        Take();
        const Subtree statements = Statements();
        Expect(RBRACE);
        return statements;
    }
    case IF: {
        Take();
        const Subtree condition = Expr();
        Expect(THEN);
        const Subtree value = Statement();
        Subtree otherValue;
        // The innermost statement looks for ELSE first, so an else belongs to the nearest if.
        // Without one the third part stays null with depth 0.
        if (Peek(0).code == ELSE) {
            Take();
            otherValue = Statement();
        }
        ASTNode* branch = mFrontEnd.MakeBranch(condition.node, value.node, otherValue.node);
        // A branch is counted as two levels above its deepest part, so three parts of depth 1 give
        // depth 3.
        const int depth = 2 + std::max({ condition.depth, value.depth, otherValue.depth });
        CheckCaps(depth);
        return { branch, depth };
    }
    default: {
        // An expression statement needs its ";" even directly before ELSE or "}", whereas a block
        // in braces takes none.
        const Subtree expression = Expr();
        Expect(SEMICOLON);
        return expression;
    }
    }
}

// Builds the list from the back, and the last statement also gets a list node, with null on its
// right: "a; b;" becomes (a, (b, null)). If the input ends before "}", Statement finds no term and
// throws, so the loop cannot run on.
Subtree FormulaGrammar::Statements()
{
    QVector<Subtree> statements;
    while (Peek(0).code != RBRACE)
        statements.append(Statement());
    Subtree list;
    while (!statements.isEmpty()) {
        const Subtree statement = statements.takeLast();
        list = Operator(ASTNode::StatementList, statement, list);
    }
    return list;
}

} // namespace

namespace yy {

CalculationParser::CalculationParser(ZCalcParser* frontEnd)
    : mFrontEnd(frontEnd)
{
}

CalculationParser::~CalculationParser() = default;

// Answers 0 on success and 1 when the front end or its scanner is missing or the syntax is wrong.
// Only syntax errors are caught; other exceptions pass to the caller.
int CalculationParser::parse()
{
    if (!mFrontEnd || !mFrontEnd->GetScanner())
        return 1;
    try {
        FormulaGrammar grammar(*mFrontEnd, *mFrontEnd->GetScanner());
        grammar.ParseInput();
    } catch (const syntax_error& failure) {
        error(failure.location, failure.what());
        return 1;
    }
    return 0;
}

void CalculationParser::error(const ZCalcLocation& location, const std::string& message)
{
    QString where = QStringLiteral("%1:%2.%3")
                        .arg(QString::fromUtf8(mFrontEnd->GetFileName()))
                        .arg(location.begin.line)
                        .arg(location.begin.column);
    if (location.end.line > location.begin.line)
        where += QStringLiteral("-%1.%2").arg(location.end.line).arg(location.end.column - 1);
    else if (location.end.column - 1 > location.begin.column)
        where += QStringLiteral("-%1").arg(location.end.column - 1);
    qDebug().noquote() << QStringLiteral("error at %1: %2").arg(where, QString::fromStdString(message));
    // The front end receives the span only, with the end column unadjusted; the message text goes
    // to the debug output.
    mFrontEnd->ReportError(
        location.begin.line, location.begin.column, location.end.line, location.end.column);
}

} // namespace yy

void ReportInternalError(const char* message)
{
    ZCalcParser* frontEnd = ZCalcParser::Current();
    if (!frontEnd) {
        qWarning().noquote() << QString::fromUtf8(message);
        return;
    }
    ZCalcParser::PrintError(1, QString::fromUtf8(message));
    // No token is known here, so the error is reported at the first position of the formula.
    frontEnd->ReportError(1, 1, 1, 1);
}
