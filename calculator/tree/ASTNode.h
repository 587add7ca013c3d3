#pragma once
#include <QtGlobal>

struct ZCalcSymbol;
class ZCalcTransformBinding;
struct ASTNode;

// A payload field of a node: a child, a symbol, a binding, an owned C text or a number, by the node's
// kind (see ASTNode::Kind).
union ASTNodeField {
    ASTNode* node;
    ZCalcSymbol* symbol;
    ZCalcTransformBinding* binding;
    char* text;
    double number;
    qint32 integer;
    qint8 sign;
};

// The value cached by a node: a number (evalState 1) or a data-input slot (evalState 3).
union ASTNodeValue {
    double number;
    qint64 slot;
};

// The node record of a parsed formula. Nodes are plain records without virtual functions, allocated one
// by one (NewNode, CloneTree) and freed by explicit walks (FreeNode, FreeTree); a node owns its texts and
// the children its kind names, never its symbols.
// Threading: a tree is built and changed on the thread that parses; one thread evaluates it at a time.
struct ASTNode
{
    // Persistent numbers: saved experiments store them.
    enum Kind : quint32 {
        BadNode = 0,
        Number = 1,
        NumberDegrees = 2,
        MeasRef = 3,
        RefQualifier = 4,
        Plus = 5,
        Minus = 6,
        Times = 7,
        Divide = 8,
        ImplicitTimes = 9,
        AbsBars = 10,
        UnaryPlus = 11,
        UnaryMinus = 12,
        Power = 13,
        SuperscriptPower = 14,
        Greater = 15,
        Less = 16,
        NotEqual = 17,
        Equal = 18,
        GreaterEqual = 19,
        LessEqual = 20,
        FunctionCall = 21,
        UserFunctionCall = 22,
        FunctionDefinition = 23,
        Xform = 24,
        ArgList = 25,
        StatementList = 26,
        Assignment = 27,
        Parens = 28,
        ExpressionString = 29,
        BadAssignment = 30,
        ModelRange = 31,
        ValueRange = 32,
        BranchIfThen = 33,
        BranchIfThEl = 34,
        BranchThenElse = 35,
        Infinity = 36,
        DataSetSelector = 37,
        EmptyParam = 38
    };

    // evalState values.
    enum EvalState : qint32 {
        NothingCached = 0,
        CachedConstant = 1,
        KeptAsText = 2,
        DataInput = 3,
        CheckError = 4
    };

    quint32 nodeType;
    qint32 evalState;
    ASTNodeValue evalValue;
    // Bytes of source text skipped before each of the node's own tokens; the fourth is also the argument
    // separator of an ArgList and the error length of an ExpressionString.
    quint8 wsCount[4];
    // The state word of a cached constant (evalState 1), so that a cached value keeps its state: a
    // cached square root of a negative number stays imaginary. Fills what would be padding.
    quint32 evalWord;
    ASTNodeField left;
    ASTNodeField right;
};
