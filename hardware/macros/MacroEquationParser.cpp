/*
 * Turns equation text into a tree in passes over one token list. Scan cuts the text into pieces,
 * AddToken gives each piece its kind and folds a minus into a literal, and ParseGroup walks the
 * list by mPosition, calling itself for each opening parenthesis and handing flat runs to
 * BuildInfixTree. The tokens themselves become the tree nodes by being linked through mChildren,
 * so a new Parse, which clears mTokens, ends the life of a root handed out earlier. The root is
 * set only when the parse succeeds.
 */
#include "hardware/macros/MacroEquationParser.h"

#include "hardware/macros/MacroToken.h"

#include <QDebug>
#include <QStringList>

namespace {

const QString EquationDelimiters = QStringLiteral("(),;=+-*/^%");

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsExponentLetter(QChar c)
{
    return c == QLatin1Char('e') || c == QLatin1Char('E');
}

bool IsSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Zero means not an operator, which is what AddToken tests; BuildInfixTree compares the other
// ranks.
int32_t OperatorPrecedence(const QString& text)
{
    if (text == QLatin1String("+") || text == QLatin1String("-"))
        return 1;
    if (text == QLatin1String("*") || text == QLatin1String("/") || text == QLatin1String("%"))
        return 2;
    if (text == QLatin1String("^"))
        return 3;
    if (text == QLatin1String("!"))
        return 4;
    return 0;
}

} // namespace

MacroEquationParser::MacroEquationParser() = default;

MacroEquationParser::~MacroEquationParser() = default;

QStringList MacroEquationParser::GetTokenTexts() const
{
    QStringList texts;
    for (const std::unique_ptr<MacroToken>& token : mTokens)
        texts.append(token->mText);
    return texts;
}

bool MacroEquationParser::Parse(const QString& text)
{
    // State left by an earlier text goes first, so a refused text leaves no root of the old one
    // behind.
    mTokens.clear();
    mRoot = nullptr;
    mAssignedName.clear();
    mDepth = 0;
    if (text.size() > MaxLength) {
        qDebug("Macro equation of %d characters is longer than %d", int(text.size()), MaxLength);
        return false;
    }
    Scan(text);
    mPosition = 0;
    // For "x = [1] + 2" the name x is kept and parsing starts at the third token.
    if (mTokens.size() >= 2 && mTokens[1]->mText == QLatin1String("=")) {
        mAssignedName = mTokens[0]->mText;
        mPosition = 2;
    }
    MacroToken* root = nullptr;
    if (!ParseGroup(nullptr, &root) || !root)
        return false;
    mRoot = root;
    return true;
}

void MacroEquationParser::Scan(const QString& text)
{
    QString current;
    bool inNumber = false;
    // Set only by an e inside a number, so a sign right after it stays in the literal: 1e-3 is one
    // token, while 1-3 is three.
    bool afterExponent = false;
    auto flush = [&] {
        if (!current.isEmpty())
            AddToken(current);
        current.clear();
        inNumber = false;
        afterExponent = false;
    };
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            flush();
            continue;
        }
        if (EquationDelimiters.contains(c)) {
            if (inNumber && afterExponent && IsSign(c)) {
                current += c;
                afterExponent = false;
                continue;
            }
            flush();
            AddToken(QString(c));
            continue;
        }
        if (inNumber) {
            if (IsAsciiDigit(c) || c == QLatin1Char('.') || IsExponentLetter(c)) {
                current += c;
                afterExponent = IsExponentLetter(c);
                continue;
            }
            // Anything else ends the number and starts the next token.
            flush();
        }
        // The first character decides, so the digit in a name such as atan2 stays with the name,
        // while 2x splits into 2 and x.
        if (current.isEmpty())
            inNumber = IsAsciiDigit(c);
        current += c;
        afterExponent = false;
    }
    flush();
}

void MacroEquationParser::AddToken(const QString& text)
{
    MacroToken* previous = mTokens.empty() ? nullptr : mTokens.back().get();
    const int32_t precedence = OperatorPrecedence(text);
    if (precedence > 0) {
        mTokens.push_back(std::make_unique<MacroToken>(text, MacroTokenKind::Operator, precedence));
        return;
    }
    if (text == QLatin1String("(")) {
        // Only the parenthesis shows that a name is a call, so the kind is corrected once it
        // arrives.
        if (previous && previous->mKind == MacroTokenKind::Name)
            previous->mKind = MacroTokenKind::Function;
        mTokens.push_back(std::make_unique<MacroToken>(text, MacroTokenKind::Separator, 0));
        return;
    }
    if (text == QLatin1String(")") || text == QLatin1String(",")) {
        mTokens.push_back(std::make_unique<MacroToken>(text, MacroTokenKind::Separator, 0));
        return;
    }
    const bool number = text[0] == QLatin1Char('.') || IsAsciiDigit(text[0]);
    if (!number) {
        mTokens.push_back(std::make_unique<MacroToken>(text, MacroTokenKind::Name, 0));
        return;
    }
    // A minus with no operand before it belongs to the literal after it.
    if (previous && previous->Is(MacroTokenKind::Operator, QLatin1Char('-'))) {
        const MacroToken* before = mTokens.size() >= 2 ? mTokens[mTokens.size() - 2].get() : nullptr;
        // 2*-3 becomes 2, * and -3, but in 2-3 the minus follows an operand and stays an operator.
        if (!before
            || (before->mKind != MacroTokenKind::Name && before->mKind != MacroTokenKind::Number
                && !before->Is(MacroTokenKind::Separator, QLatin1Char(')')))) {
            mTokens.pop_back();
            mTokens.push_back(
                std::make_unique<MacroToken>(QLatin1Char('-') + text, MacroTokenKind::Number, 0));
            return;
        }
    }
    mTokens.push_back(std::make_unique<MacroToken>(text, MacroTokenKind::Number, 0));
}

bool MacroEquationParser::ParseGroup(MacroToken* parent, MacroToken** result)
{
    // The outermost run counts as a group too, so 63 nested parentheses pass and a 64th is
    // refused; this bounds the recursion.
    if (mDepth >= MaxDepth) {
        qDebug("Macro equation nests more than %d groups", MaxDepth);
        return false;
    }
    ++mDepth;
    // Every return below has to give the level back, failures included.
    struct DepthGuard
    {
        int& mDepth;
        ~DepthGuard() { --mDepth; }
    } guard { mDepth };
    std::vector<MacroToken*> local;
    while (mPosition < mTokens.size()) {
        MacroToken* token = mTokens[mPosition++].get();
        if (token->Is(MacroTokenKind::Separator, QLatin1Char('('))) {
            MacroToken* nested = nullptr;
            // A function token stays in local as the operand while the nested call hangs the
            // arguments on it; a plain parenthesis returns its expression, which joins local as
            // one operand.
            const bool call = !local.empty() && local.back()->mKind == MacroTokenKind::Function;
            if (!ParseGroup(call ? local.back() : nullptr, call ? nullptr : &nested)) {
                qDebug("Failed to build tree");
                return false;
            }
            if (!call && nested)
                local.push_back(nested);
            continue;
        }
        if (token->Is(MacroTokenKind::Separator, QLatin1Char(')'))
            || token->Is(MacroTokenKind::Separator, QLatin1Char(','))) {
            // An empty run gives no subtree, so f() is refused here.
            MacroToken* subtree = BuildInfixTree(local);
            if (!subtree) {
                qDebug("Failed to build tree:1");
                return false;
            }
            if (parent)
                parent->mChildren.push_back(subtree);
            else if (result)
                *result = subtree;
            if (token->mText == QLatin1String(")"))
                return true;
            local.clear();
            continue;
        }
        local.push_back(token);
    }
    MacroToken* subtree = BuildInfixTree(local);
    if (!subtree) {
        qDebug("Failed to build tree:2");
        return false;
    }
    if (result)
        *result = subtree;
    return true;
}

// Runs the usual two-stack method over a flat run, linking the existing tokens. In 2*3+4 the +
// finds the higher * waiting and reduces it first; in 8-3-2 nothing reduces until the end, which
// gives 8-(3-2).
MacroToken* MacroEquationParser::BuildInfixTree(const std::vector<MacroToken*>& list)
{
    std::vector<MacroToken*> operands;
    std::vector<MacroToken*> operators;
    auto reduce = [&] {
        // An operator short of an operand ends the build before the stacks are touched.
        if (operands.size() < 2)
            return false;
        MacroToken* op = operators.back();
        operators.pop_back();
        MacroToken* right = operands.back();
        operands.pop_back();
        MacroToken* left = operands.back();
        operands.pop_back();
        op->mChildren = { left, right };
        operands.push_back(op);
        return true;
    };
    bool built = true;
    for (MacroToken* token : list) {
        // An operator that already has children is a finished expression from parentheses and
        // counts as an operand.
        if (token->mKind != MacroTokenKind::Operator || !token->mChildren.empty()) {
            operands.push_back(token);
            continue;
        }
        // Only a strictly higher precedence reduces, so equal precedences group from the right.
        while (built && !operators.empty() && operators.back()->mPrecedence > token->mPrecedence)
            built = reduce();
        if (!built)
            break;
        operators.push_back(token);
    }
    while (built && !operators.empty())
        built = reduce();
    // Two operands with no operator between them, or an empty run, also end here.
    if (!built || operands.size() != 1) {
        qDebug("Failed to build tree from infix");
        return nullptr;
    }
    return operands.front();
}
