/*
 * Lines a parsed tree up with the text it came from by visiting the nodes in reading order and
 * searching for each token from the current position. Match recurses by node kind, while Token,
 * Reference, Comparison and Call find the pieces; they share mPos and store the number of skipped
 * bytes in the node's wsCount. Which slot belongs to which token depends on the node kind. The &&
 * chains fix the order of the search and end it at the first failure.
 */
#include "calculator/tree/SourceTextMatch.h"

#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"

#include <cstring>

namespace {

class SourceTextMatcher
{
public:
    SourceTextMatcher(const QByteArray& text, const QMap<const ZCalcSymbol*, QByteArray>& displayNames)
        : mText(text)
        , mDisplayNames(displayNames)
    {
    }

    bool Match(ASTNode* node);

private:
    bool Token(const QByteArray& token, ASTNode* node, int slot);
    bool Reference(ASTNode* node);
    bool Comparison(ASTNode* node, const char* ascii, const char* single);
    bool Call(ASTNode* node, const char* name);

    const QByteArray& mText;
    const QMap<const ZCalcSymbol*, QByteArray>& mDisplayNames;
    // Byte offset just past the last matched token; it moves forward only, except when Comparison
    // rewinds it.
    int mPos = 0;
};

// Searches ahead instead of demanding the token at mPos, and whatever lies between is counted. In
// "2 * 3" the tokens 2, * and 3 get the counts 0, 1 and 1, and mPos ends at 5.
bool SourceTextMatcher::Token(const QByteArray& token, ASTNode* node, int slot)
{
    // A node without text arrives here with an empty token, which indexOf would find at once, so
    // it has to fail explicitly.
    if (token.isEmpty())
        return false;
    const int found = mText.indexOf(token, mPos);
    if (found < 0)
        return false;
    int skipped = found - mPos;
    int end = found + token.size();
    // For the name a b in the text ' "a b"+1' the name is found at 2 and ends at 5; with the
    // quotes included the count drops from 2 to 1 and mPos becomes 6.
    if (found > 0 && mText.at(found - 1) == '"' && end < mText.size() && mText.at(end) == '"') {
        // A quoted name takes its quotes with it.
        skipped -= 1;
        end += 1;
    }
    node->wsCount[slot] = static_cast<quint8>(skipped);
    mPos = end;
    return true;
}

bool SourceTextMatcher::Reference(ASTNode* node)
{
    const ZCalcSymbol* symbol = node->left.symbol;
    if (!symbol || !symbol->name || !*symbol->name)
        return false;
    const auto alias = mDisplayNames.constFind(symbol);
    // The typed alias is tried first, and only directly after blanks, so a later occurrence is not
    // taken by mistake. When it is not there, the symbol's own name is searched for.
    if (alias != mDisplayNames.constEnd() && !alias->isEmpty()) {
        int at = mPos;
        while (at < mText.size() && mText.at(at) == ' ')
            ++at;
        if (mText.mid(at, alias->size()) == *alias) {
            node->wsCount[0] = static_cast<quint8>(at - mPos);
            mPos = at + alias->size();
            return true;
        }
    }
    const QByteArray name(symbol->name);
    // For a bracketed name the text may hold more before the closing bracket: the name [A] also
    // matches "[A ]". The next opening bracket must begin this name, as the search does not go on
    // to a later one.
    if (name.size() >= 2 && name.startsWith('[') && name.endsWith(']')) {
        const int open = mText.indexOf('[', mPos);
        const QByteArray withoutClose = name.left(name.size() - 1);
        if (open < 0 || mText.mid(open, withoutClose.size()) != withoutClose)
            return false;
        const int close = mText.indexOf(']', open + withoutClose.size());
        if (close < 0)
            return false;
        node->wsCount[0] = static_cast<quint8>(open - mPos);
        mPos = close + 1;
        return true;
    }
    return Token(name, node, 0);
}

bool SourceTextMatcher::Comparison(ASTNode* node, const char* ascii, const char* single)
{
    const int start = mPos;
    if (Match(node->left.node) && Token(ascii, node, 0) && Match(node->right.node))
        return true;
    // The first attempt may have moved past the left operand, so the second spelling starts again
    // from the same place. Counts stored by the first attempt are overwritten when the operands
    // are matched again.
    mPos = start;
    return Match(node->left.node) && Token(single, node, 0) && Match(node->right.node);
}

// Slots 0, 1 and 2 belong to the name and the two parentheses. A call without arguments passes
// too, since Match accepts a null node.
bool SourceTextMatcher::Call(ASTNode* node, const char* name)
{
    return name && Token(name, node, 0) && Token("(", node, 1) && Match(node->right.node)
        && Token(")", node, 2);
}

bool SourceTextMatcher::Match(ASTNode* node)
{
    if (!node)
        return true;
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        return Token(node->right.text, node, 0);
    case ASTNode::ExpressionString:
        return Token(node->left.text, node, 0);
    case ASTNode::Infinity:
        return Token("\u221E", node, 0);
    // An omitted argument has no text of its own, so mPos stays and the separator search goes on
    // from there.
    case ASTNode::EmptyParam:
        return true;
    case ASTNode::MeasRef:
        return Reference(node);
    case ASTNode::Plus:
    case ASTNode::Minus:
    case ASTNode::Times:
    case ASTNode::Divide:
    case ASTNode::Power:
    case ASTNode::Greater:
    case ASTNode::Less: {
        static const QMap<quint32, const char*> operators { { ASTNode::Plus, "+" }, { ASTNode::Minus, "-" },
            { ASTNode::Times, "*" }, { ASTNode::Divide, "/" }, { ASTNode::Power, "^" },
            { ASTNode::Greater, ">" }, { ASTNode::Less, "<" } };
        return Match(node->left.node) && Token(operators.value(node->nodeType), node, 0)
            && Match(node->right.node);
    }
    case ASTNode::ImplicitTimes:
        return Match(node->left.node) && Match(node->right.node);
    case ASTNode::NotEqual:
        return Comparison(node, "<>", "\u2260");
    case ASTNode::Equal:
        return Comparison(node, "==", "\u2261");
    case ASTNode::GreaterEqual:
        return Comparison(node, ">=", "\u2265");
    case ASTNode::LessEqual:
        return Comparison(node, "<=", "\u2264");
    case ASTNode::UnaryPlus:
        return Token("+", node, 0) && Match(node->left.node);
    case ASTNode::UnaryMinus:
        return Token("-", node, 0) && Match(node->left.node);
    case ASTNode::Parens:
        return Token("(", node, 0) && Match(node->left.node) && Token(")", node, 1);
    // No matching is tried for this kind, so a formula containing it makes the whole result false.
    case ASTNode::AbsBars:
        return false;
    case ASTNode::SuperscriptPower: {
        if (!Match(node->left.node))
            return false;
        ASTNode* exponent = node->right.node;
        // The count goes into the exponent node, not into this one. An exponent other than a plain
        // number is not searched for, so its text falls into the gap before the next token.
        if (!exponent || exponent->nodeType != ASTNode::Number)
            return true;
        bool converted = false;
        const QString digits = ZCalcFormulaRenderer::SuperscriptDigits(exponent->right.text, converted);
        return converted && Token(digits.toUtf8(), exponent, 0);
    }
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
        return Call(node, node->left.symbol ? node->left.symbol->name : nullptr);
    case ASTNode::Xform:
        return Call(node, node->left.binding ? node->left.binding->FunctionName() : nullptr);
    case ASTNode::ArgList: {
        if (!Match(node->left.node))
            return false;
        const int comma = mText.indexOf(',', mPos);
        const int semicolon = mText.indexOf(';', mPos);
        if (comma < 0 && semicolon < 0)
            return false;
        // Whichever separator comes first is taken: after the 1 in "f(1; 2, 3)" the semicolon at 3
        // wins over the comma at 6.
        const bool useComma = comma >= 0 && (semicolon < 0 || comma < semicolon);
        node->wsCount[0] = static_cast<quint8>((useComma ? comma : semicolon) - mPos);
        // Slot 3 holds the separator character itself, not a count, so that the typed one can be
        // written out again.
        node->wsCount[3] = useComma ? ',' : ';';
        mPos = (useComma ? comma : semicolon) + 1;
        return Match(node->right.node);
    }
    case ASTNode::Assignment:
    case ASTNode::BadAssignment:
        return node->left.symbol && node->left.symbol->name && Token(node->left.symbol->name, node, 0)
            && Token("=", node, 1) && Match(node->right.node);
    // The semicolon's count is in slot 1; slot 0 is not written for this kind.
    case ASTNode::StatementList:
        return Match(node->left.node) && Token(";", node, 1) && Match(node->right.node);
    case ASTNode::ModelRange:
        return Token("{", node, 0) && Match(node->left.node) && Token(";", node, 1) && Match(node->right.node)
            && Token("}", node, 2);
    // The token includes its own blanks, so the count covers only what precedes them: for "1 .. 5"
    // it is 0.
    case ASTNode::ValueRange:
        return Match(node->left.node) && Token(" .. ", node, 0) && Match(node->right.node);
    case ASTNode::BranchIfThen:
        return Token("if", node, 0) && Match(node->left.node) && Token("then", node, 1)
            && Match(node->right.node) && Token(";", node, 2);
    // Does not look for "then" itself; BranchThenElse matches that word, along with "else" and
    // both semicolons, and fills all four slots.
    case ASTNode::BranchIfThEl:
        return Token("if", node, 0) && Match(node->left.node) && Match(node->right.node);
    case ASTNode::BranchThenElse:
        return Token("then", node, 0) && Match(node->left.node) && Token(";", node, 1)
            && Token("else", node, 2) && Match(node->right.node) && Token(";", node, 3);
    // Other kinds pass without moving mPos, and their children are not visited, so no counts are
    // stored below them.
    default:
        return true;
    }
}

} // namespace

bool MatchSourceText(
    ASTNode* tree, const QByteArray& text, const QMap<const ZCalcSymbol*, QByteArray>& displayNames)
{
    SourceTextMatcher matcher(text, displayNames);
    return matcher.Match(tree);
}
