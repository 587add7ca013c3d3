#pragma once
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/tree/SyntaxTree.h"

// A parser whose last formula is appended to a scope as a new line holding a copy of its tree, checked
// with evaluation once; enough for the code that asks the parser to place a formula while the scopes cannot
// place yet.
class PlacingParser : public ZCalcParser
{
public:
    int AppendExpression(int scopeId) override
    {
        ZCalcScopeContainer* scope = GetScope(scopeId);
        const ASTNode* tree = GetLastTree();
        if (!scope || !tree)
            return -1;
        const int index = scope->EnsureLine(-1, true);
        ZCalcScopedExpression* line = scope->GetLine(index);
        FreeTree(line->SwapTree(CloneTree(tree)));
        ZCalcChecker checker;
        line->Check(checker, nullptr, true);
        return index;
    }
};
