#pragma once
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"

#include <QByteArray>

// A parser front end set up as the calculation manager sets up its own: the function table's names
// registered (neg excluded), the constants scope 2 and the calculator scope 1, names looked up in scope 1.
// For tests, fuzz targets and benchmarks; every scope and symbol goes with it.
class FormulaFrontEnd
{
public:
    explicit FormulaFrontEnd(bool decimalComma = false)
    {
        mParser.SetFunctionTable(&mTable);
        mParser.RegisterFunctionNames();
        mParser.SetFunctionExcluded(ZCalcParserLib::FuncNeg, true);
        ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(&mParser);
        scopes->CreateScope(ZCalcScopeSet::ConstantsScope, true);
        scopes->CreateScope(ZCalcScopeSet::CalculatorScope, true);
        mParser.SetCurrentScope(ZCalcScopeSet::CalculatorScope);
        mParser.SetUsesDecimalComma(decimalComma);
    }

    ZCalcParser& Parser() { return mParser; }
    ZCalcFunctionTable& Table() { return mTable; }
    ZCalcScopeContainer* Scope(int scopeId) { return mParser.GetScopeSet()->GetScope(scopeId); }

    // Resets the front end and parses the text as one formula line; the grammar's result.
    int Parse(const QByteArray& text)
    {
        mParser.ResetParseState(true);
        return mParser.ScanAndParse(text, false);
    }

    // The whole front end over the text: reset, parse, localise errors, keep failed text.
    int ParseText(const QByteArray& text, bool detachTarget = false)
    {
        mParser.ResetParse();
        return mParser.ParseText(text, detachTarget);
    }

    // The token scan of the text: every token goes to the front end's token list.
    int ScanTokens(const QByteArray& text)
    {
        mParser.ResetParseState(true);
        return mParser.ScanAndParse(text, true);
    }

    const ASTNode* Tree() const { return mParser.GetLastTree(); }

private:
    // The table outlives the parser, which reads it.
    ZCalcFunctionTable mTable;
    ZCalcParser mParser;
};
