/*
 * Builds the syntax tree for one formula and turns the finished tree into the parser's last
 * expression. Nodes made through NewParseNode are entered in mNodes, which stands in for an owner
 * until a tree is complete. AcceptParsedTree then either frees the listed nodes after an error or
 * settles the assignment's scope and passes the root to CreateLastExpression. That step wraps the
 * tree in an expression, checks it and copies the result to mCheckResult; afterwards the list is
 * only emptied, because the expression holds the tree. Names without a definition gather in
 * mUndefinedSymbols along the way.
 */
#include "calculator/language/ZCalcParser.h"

#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/ZCalcDataReference.h"
#include "calculator/language/ZCalcParameterRecord.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <cstring>
#include <memory>

namespace {

// The flag an assignment carries when its target was moved into the current scope.
constexpr quint32 TargetMovedToScopeFlag = 0x1000000;

const char* const EmptyParameterName = "~empty~";

} // namespace

// The node goes into mNodes even before it is linked to a parent, so a parse that stops halfway
// can release it without a root to walk from.
ASTNode* ZCalcParser::NewParseNode(quint32 kind)
{
    return NewNode(kind, &mNodes);
}

ASTNode* ZCalcParser::NewParseNode(quint32 kind, ASTNode* left, ASTNode* right)
{
    ASTNode* node = NewParseNode(kind);
    node->left.node = left;
    node->right.node = right;
    return node;
}

// Flips the value and the spelling together so that they keep agreeing: 5 with the text "5"
// becomes -5 with "-5". The old text is copied into the new one before it is freed, and a literal
// without text ends up with just "-".
void ZCalcParser::NegateLiteral(ASTNode* literal)
{
    literal->left.number *= -1.0;
    QByteArray text("-");
    if (literal->right.text)
        text.append(literal->right.text);
    CalcFreeText(literal->right.text);
    literal->right.text = CalcDupText(text);
}

// Returns a new node except for some unary minuses, where the sign is folded into a literal and
// the operand itself comes back, so callers must use the returned pointer and not assume its kind.
ASTNode* ZCalcParser::MakeOperatorNode(quint32 kind, ASTNode* left, ASTNode* right)
{
    if (kind == ASTNode::UnaryMinus && !right && left) {
        // A literal that is zero or already negative does not take this branch, so its text never
        // gains a second minus sign here.
        if (IsNumberKind(left->nodeType) && left->left.number > 0.0) {
            NegateLiteral(left);
            return left;
        }
        // The sign can also move into the leftmost literal of an arithmetic operand: a node whose
        // left operand is the literal 2 comes back with -2 in that place and no UnaryMinus above
        // it.
        const bool foldsIntoLeftOperand
            = IsArithmeticKind(left->nodeType) && left->left.node && IsNumberKind(left->left.node->nodeType);
        if (foldsIntoLeftOperand) {
            NegateLiteral(left->left.node);
            return left;
        }
    }
    // A missing argument gets a placeholder node, so both sides of an ArgList are set and the
    // position of the other argument is not lost.
    if (kind == ASTNode::ArgList) {
        if (!left)
            left = MakeEmptyParam();
        if (!right)
            right = MakeEmptyParam();
    }
    return NewParseNode(kind, left, right);
}

ASTNode* ZCalcParser::MakeComparison(quint32 kind, ASTNode* left, ASTNode* right)
{
    return NewParseNode(kind, left, right);
}

// Takes over the text: the node keeps the pointer, and the text may be freed with CalcFreeText
// below, so the caller must not free or reuse it.
ASTNode* ZCalcParser::MakeNumber(char* text, bool degrees, bool superscript)
{
    ASTNode* node = NewParseNode(degrees ? ASTNode::NumberDegrees : ASTNode::Number);
    node->left.number = ConvertNumberText(text);
    node->right.text = text;
    // Only the spelling is changed to the locale's digits; the number was read from the text as
    // typed, before that text can be freed. Superscripts keep their own characters, and a failed
    // conversion leaves the typed text in place.
    if (text && !superscript && !ZLocaleSettings::UsesWesternDigits()
        && ZLocaleSettings::ContainsNonLocaleDigit(text)) {
        QByteArray localised;
        if (ZLocaleSettings::ToLocaleDigits(QByteArray(text), localised)) {
            CalcFreeText(node->right.text);
            node->right.text = CalcDupText(localised);
        }
    }
    return node;
}

ASTNode* ZCalcParser::MakeSymbolRef(ZCalcSymbol* symbol)
{
    ASTNode* node = NewParseNode(ASTNode::MeasRef);
    node->left.symbol = symbol;
    // An undefined name is recorded once however often the formula uses it. The list is later
    // given to the check in CreateLastExpression.
    if (symbol && symbol->stype == ZCalcSymbol::Undefined)
        mUndefinedSymbols.AppendUnique(symbol);
    return node;
}

// Takes ownership of the record, which is deleted on every return path, so what the tree needs
// from it is copied into nodes first.
ASTNode* ZCalcParser::MakeReferenceNode(ZCalcDataReference* reference)
{
    const std::unique_ptr<ZCalcDataReference> record(reference);
    if (!record)
        return NewParseNode(ASTNode::BadNode);
    // A reference that found no symbol keeps its spelling in right.text. With a symbol, right may
    // hold a RefQualifier node instead, so look at the symbol before reading right.
    if (!record->symbol) {
        ASTNode* node = NewParseNode(ASTNode::MeasRef);
        node->right.text = CalcDupText(record->text.isNull() ? QByteArray("") : record->text);
        return node;
    }
    ASTNode* node = MakeSymbolRef(record->symbol);
    // The qualifier is made if either a unit or a data set was given. With a data set alone its
    // unit code is -1, meaning that no unit was chosen.
    if (record->unitCode != -1 || !record->dataSetId.isNull()) {
        ASTNode* qualifier = NewParseNode(ASTNode::RefQualifier);
        qualifier->left.integer = record->unitCode;
        node->right.node = qualifier;
        // The selector names the run by group and number, so a renamed run still binds.
        ZCalcDataSourceManager* sources = mScopeSet ? mScopeSet->GetDataSourceManager() : nullptr;
        qint32 group = 0;
        qint32 number = 0;
        // If the data set cannot be resolved to a group and number, the qualifier stays without a
        // selector and the reference is still built.
        if (!record->dataSetId.isNull() && sources
            && sources->FindDataSetGroup(true, record->symbol->id, record->dataSetId, group, number)) {
            ASTNode* selector = NewParseNode(ASTNode::DataSetSelector);
            selector->left.integer = group;
            selector->right.integer = number;
            qualifier->right.node = selector;
        }
    }
    return node;
}

ASTNode* ZCalcParser::MakeParens(ASTNode* expression)
{
    ASTNode* node = NewParseNode(ASTNode::Parens);
    node->left.node = expression;
    node->right.integer = 1;
    return node;
}

// A null function and any symbol that is not built in give a UserFunctionCall;
// SplitFunctionArgument in turn searches only for FunctionCall nodes.
ASTNode* ZCalcParser::MakeCall(ZCalcSymbol* function, ASTNode* arguments)
{
    const bool builtIn = function && function->stype == ZCalcSymbol::BuiltInFunction;
    ASTNode* node = NewParseNode(builtIn ? ASTNode::FunctionCall : ASTNode::UserFunctionCall);
    node->left.symbol = function;
    node->right.node = arguments;
    return node;
}

ASTNode* ZCalcParser::MakeAssignment(ZCalcSymbol* symbol, ASTNode* value)
{
    ASTNode* node = NewParseNode(ASTNode::Assignment, nullptr, value);
    node->left.symbol = symbol;
    // An undefined target is remembered as the new name of this parse and is not entered among the
    // undefined symbols, since the assignment is what defines it.
    if (symbol && symbol->stype == ZCalcSymbol::Undefined)
        mNewTarget = symbol;
    return node;
}

// Keeps a formula as plain text behind its target. The error place is read from mErrorSpan, so a
// caller without an error must set entries 1 and 3 to zero beforehand.
ASTNode* ZCalcParser::MakeBadAssignment(ZCalcSymbol* symbol, const char* text)
{
    ASTNode* expressionText = NewParseNode(ASTNode::ExpressionString);
    expressionText->left.text = CalcDupText(text ? text : "");
    expressionText->right.integer = mErrorSpan[1];
    // Stores the width of the marked part, not its end: a span from 4 to 9 gives the start 4 and
    // the width 5.
    expressionText->wsCount[3] = static_cast<quint8>(mErrorSpan[3] - mErrorSpan[1]);
    ASTNode* node = NewParseNode(ASTNode::BadAssignment);
    node->left.symbol = symbol;
    node->right.node = expressionText;
    return node;
}

// A definition is always reported as an error and turned into a bad assignment. The parameter
// records are not tree nodes, so the node list does not cover them and they are freed here.
ASTNode* ZCalcParser::MakeFunctionDefinition(
    ZCalcSymbol* symbol, ZCalcParameterRecord* parameters, ASTNode* body)
{
    // The body's nodes are in the parse's node list and go with it.
    (void)body;
    ReportError(0, 0, 0, 1);
    FreeParameterRecords(parameters);
    return MakeBadAssignment(symbol, nullptr);
}

// The two limits share a ValueRange node on the left and the point count sits on the right, where
// it is null for an open range.
ASTNode* ZCalcParser::MakeModelRange(ASTNode* low, ASTNode* high, ASTNode* points)
{
    return NewParseNode(ASTNode::ModelRange, NewParseNode(ASTNode::ValueRange, low, high), points);
}

ASTNode* ZCalcParser::MakeOpenModelRange(ASTNode* low, ASTNode* high)
{
    return MakeModelRange(low, high, nullptr);
}

ASTNode* ZCalcParser::MakeInfinity(const char* text)
{
    ASTNode* node = NewParseNode(ASTNode::Infinity);
    const char first = text ? text[0] : '\0';
    // The sign has three values so that an explicit plus is told from none: "-" gives -1, "+"
    // gives 1, and anything else, null included, gives 0.
    node->left.sign = first == '-' ? -1 : (first == '+' ? 1 : 0);
    node->right.text = CalcDupText(text ? text : "");
    return node;
}

ASTNode* ZCalcParser::MakeEmptyParam()
{
    return NewParseNode(ASTNode::EmptyParam);
}

// Without an else value the node holds condition and value directly. With one, the two values move
// into a BranchThenElse node on the right, so the node kind tells how to read that side.
ASTNode* ZCalcParser::MakeBranch(ASTNode* condition, ASTNode* value, ASTNode* otherValue)
{
    if (!otherValue)
        return NewParseNode(ASTNode::BranchIfThen, condition, value);
    return NewParseNode(
        ASTNode::BranchIfThEl, condition, NewParseNode(ASTNode::BranchThenElse, value, otherValue));
}

ZCalcParameterRecord* ZCalcParser::MakeParameter(
    ZCalcSymbol* symbol, ZCalcParameterRecord* rest, bool ownsSymbol)
{
    // A name met first as a parameter is bound by the parameter list, so it becomes a variable and
    // must not be reported as undefined any more.
    if (symbol && symbol->stype == ZCalcSymbol::Undefined) {
        symbol->stype = ZCalcSymbol::Variable;
        mUndefinedSymbols.RemoveOne(symbol);
    }
    return new ZCalcParameterRecord { symbol, rest, ownsSymbol };
}

ZCalcSymbol* ZCalcParser::MakeEmptyParameterSymbol()
{
    return NewSymbol(EmptyParameterName);
}

void ZCalcParser::AcceptParsedTree(ASTNode* root)
{
    // ParseText sets the state to Parsed before scanning, so any other value here means that
    // something was reported on the way. No expression is made and the nodes go at once.
    if (mCheckResult.state != ZCalcCheckResult::Parsed) {
        FreeAllNodes(mNodes);
        return;
    }
    quint32 flags = 0;
    ZCalcScopeContainer* scope = mScopeSet ? mScopeSet->GetScope(mCurrentScope) : nullptr;
    ZCalcSymbol* target = root && root->nodeType == ASTNode::Assignment ? root->left.symbol : nullptr;
    if (target && target->scope != mCurrentScope && scope) {
        if (target->sharedDefinition) {
            // A data-source symbol is named "[" + name + "]".
            const size_t length = std::strlen(target->name);
            // For "[speed]" the length is 7 and the five characters after the bracket are looked
            // up as speed in the current scope. A name shorter than two characters could not hold
            // both brackets and is left alone.
            if (length >= 2)
                root->left.symbol
                    = scope->LookupSymbol(QByteArray(target->name + 1, int(length) - 2).constData());
        } else if (target->scope != 2) {
            // The formula assigns in the current scope even if the name was found elsewhere, and
            // the flag records the move. A target in scope 2 keeps its symbol.
            root->left.symbol = scope->LookupSymbol(target->name);
            flags = TargetMovedToScopeFlag;
        }
    }
    CreateLastExpression(root, flags);
    ClearNodeList(mNodes);
}

// Also called directly by AddFunctionOfSourceExpression with a tree that did not come from text.
// The root may be null, and after the call the expression holds the tree, so the caller must empty
// mNodes.
void ZCalcParser::CreateLastExpression(ASTNode* root, quint32 flags)
{
    ZCalcChecker checker;
    InitChecker(checker);
    checker.allowMeasurements = mAllowMeasurements;
    // In detached mode the formula is checked against a copy of its target, so that the real
    // symbol is not the one assigned to. The copy points back through partner, which RestoreTarget
    // and GetLastTarget rely on.
    if (mDetachTarget && root && root->nodeType == ASTNode::Assignment && root->left.symbol) {
        ZCalcSymbol* assigned = root->left.symbol;
        SetExpectedClassFromSymbol(checker, assigned->partner);
        DestroySymbol(mDetachedTarget);
        mDetachedTarget = NewSymbol(assigned->name);
        mDetachedTarget->scope = assigned->scope;
        mDetachedTarget->nameClass = assigned->nameClass;
        mDetachedTarget->partner = assigned;
        root->left.symbol = mDetachedTarget;
        checker.usePartner = 1;
    }
    FreeLastExpression();
    ZCalcExpressionSettings settings;
    settings.usesDeg = mUsesDegrees;
    settings.usesDC = mUsesDecimalComma;
    settings.usesTM = mUsesTM;
    mLastExpression = new ZCalcExpression(settings, root, int(ZCalcCheckResult::NotChecked));
    mOwnsLast = true;
    mAcceptedThisParse = true;
    mLastIsConstant = mLastExpression->Check(checker, &mUndefinedSymbols, true);
    if (flags)
        mLastExpression->AddFlags(flags, 0);
    mCheckResult = mLastExpression->GetCheckResult();
    // A target named in its own formula, as in a = a + 1, does not count as undefined. The list
    // holds the real symbol and not the detached copy, hence the step back through partner before
    // the removal.
    if (!mUndefinedSymbols.IsEmpty() && root && root->nodeType == ASTNode::Assignment) {
        ZCalcSymbol* assigned = root->left.symbol;
        if (assigned == mDetachedTarget && mDetachedTarget)
            assigned = mDetachedTarget->partner;
        mUndefinedSymbols.RemoveOne(assigned);
    }
    if (mCheckResult.state == ZCalcCheckResult::Usable)
        mLastIsConstant = false;
}
