#pragma once

#include "calculator/expressions/ZExpressionMorphedEventArgs.h"
#include "calculator/expressions/ZExpressionRemovedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QUuid>

struct ZCalcExpressionSettings;
struct ZCalcSymbol;
namespace ZCalculationSupport {
class ICalculationExpression;
}

namespace ZCalcParserLib {
// The engine's view of a formula: names, texts, state, settings, its data source and its place in a
// scope, and the events that tell a line took over another line's source or went. The calculation
// lines and the hidden sub-expressions of series functions implement it. Main thread only.
class ICalculationExpressionAccess
{
public:
    virtual ~ICalculationExpressionAccess() = default;

    // The line index whose expression this is, -1 for none; scopeId the scope's id (-1 for none).
    virtual int GetScopeIndex(int& scopeId) = 0;
    virtual QString GetName(bool quoted) = 0;
    virtual QString GetText(int options) = 0;
    virtual QString GetText(bool a, bool b, bool c, bool d) = 0;
    virtual QString GetDisplayText(int options) = 0;
    virtual QString GetDisplayText(bool a, bool b, bool c) = 0;
    virtual ZCalcSymbol* GetAssignedSymbol() = 0;
    virtual ZCalcExpressionSettings* GetSettings() = 0;
    virtual QUuid GetDataSourceId() = 0;
    virtual int GetCalculationCategory() = 0;
    virtual int GetResultKind() = 0;
    virtual int GetState() = 0;
    virtual double GetImmediateValue() = 0;
    // The unknown character, or the failing call's function id as a character; null when none.
    virtual QChar GetErrorChar() = 0;
    virtual QString GetErrorCharText() = 0;
    // For the argument errors (states 5 to 15): the failing call's function id.
    virtual bool GetFailingFunctionId(int& functionId) = 0;
    // The function id of the built-in function whose one call is the whole formula (right of its name's
    // "=", inside any parentheses); false when the formula is anything else.
    virtual bool GetOuterFunctionId(int& functionId)
    {
        Q_UNUSED(functionId)
        return false;
    }
    virtual void IncrementUseCount() = 0;
    virtual void DecrementUseCount() = 0;
    virtual int GetUseCount() = 0;
    virtual bool NormalizeSmoothWidths() = 0;
    virtual bool AddMissingDerivativeArguments(QStringList& oldNames, QStringList& newNames) = 0;
    virtual void SetLinkIndex(int index) = 0;
    virtual int GetLinkIndex() = 0;
    // The same object seen as the rest of the program holds it.
    virtual ZCalculationSupport::ICalculationExpression* GetExpression() = 0;

    ZEvent<ICalculationExpressionAccess&, ZExpressionMorphedEventArgs&> ExpressionMorphed;
    ZEvent<ICalculationExpressionAccess&, ZExpressionRemovedEventArgs&> ExpressionRemoved;
};
} // namespace ZCalcParserLib
