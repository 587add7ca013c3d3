#pragma once
#include "framework/core/events/ZEvent.h"

#include <QUuid>

struct ZCalcExpressionSettings;
struct ZCalcSymbol;
class ZCalcDuplicateAssignmentQueryEventArgs;
namespace ZCalculationSupport {
class ICalculationExpression;
}

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationTransactionInfo;

// One numbered scope of calculator lines as the calculator window and the engine see it: its lines,
// the lines changed by the operation in progress, and two events. ScopeChanged is raised once per
// operation; its handlers read the changed lines while it runs. DuplicateAssignmentQuery asks whether a
// new line may take over a name another line defines. Main thread only.
class ICalculationScopeContainer
{
public:
    virtual ~ICalculationScopeContainer() = default;
    virtual int GetScopeId() const = 0;
    virtual ZCalcSymbol* FindSymbol(const char* name) const = 0;
    virtual ZCalculationSupport::ICalculationExpression* GetExpression(int index) const = 0;
    virtual ICalculationExpressionAccess* GetExpressionAccess(int index) const = 0;
    virtual int GetSymbolCount() const = 0;
    virtual int GetLineCount() const = 0;
    virtual bool IsLineEmpty(int index) const = 0;
    virtual int FindFirstBlankLine() const = 0;
    virtual int MoveLine(int from, int to) = 0;
    virtual int FindLineById(const QUuid& id) const = 0;
    virtual int FindDefiningLine(
        const ZCalcSymbol* symbol, bool includeBadAssignments, bool* byDefinition) const = 0;
    virtual int GetChangedLineCount() const = 0;
    virtual int GetChangedLine(int i) const = 0;
    virtual void Clear(bool deleteDataSources) = 0;

    ZEvent<ICalculationScopeContainer*> ScopeChanged;
    ZEvent<ICalculationScopeContainer*, ZCalcDuplicateAssignmentQueryEventArgs*> DuplicateAssignmentQuery;
};
} // namespace ZCalcParserLib
