#pragma once

class ICalcTreeView;

namespace ZCalcParserLib {
// Diagnostics of the parser front end for its tester. Main thread.
class ICalculationParserTester
{
public:
    virtual ~ICalculationParserTester() = default;
    // The tree of a scope's line (the last parse's for a negative line) shown in the view.
    virtual bool ShowLineTree(ICalcTreeView& view, int scopeId, int line) = 0;
    virtual bool SetLineCalculationOption(int value, int scopeId, int line) = 0;
    virtual bool HasScope(int value, int scopeId) = 0;
    virtual bool AnswersFalse() = 0;
    virtual void DumpDataSourceSymbols(bool mapped) = 0;
};
} // namespace ZCalcParserLib
