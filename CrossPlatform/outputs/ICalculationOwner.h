#pragma once
#include <QString>
#include <QUuid>

class VNExpressionValueMonitor;
class ZExpressionChangedEventArgs;
class ZExpressionRemovedEventArgs;
namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationTransactionInfo;
} // namespace ZCalcParserLib
namespace ZData {
class ICommonCalculationSource;
}

// The face through which the expression undo commands and the value monitor reach one output
// parameter that may follow a calculator expression. The expression widget gives the shared behaviour;
// the owning tool widget supplies what tells the tool of a change. Main thread.
class ICalculationOwner
{
public:
    virtual ~ICalculationOwner() = default;

    virtual bool HasUserChanges() = 0;
    // After every redo of an expression command.
    virtual void AddUserChange() = 0;
    // After every undo.
    virtual void RemoveUserChange() = 0;
    virtual bool IsExpressionState() = 0;
    virtual bool CreateNewExpression(QUuid& id) = 0;
    // False when the calculator has no expression for id; the id is reported either way.
    virtual bool ChooseExpression(const QUuid& id) = 0;
    virtual void ApplyExpressionText(const QString& text, bool replaceInPlace, const QUuid& calculationId,
        ZCalcParserLib::ICalculationTransactionInfo* transaction)
        = 0;
    virtual void UseExpression(const QUuid& id, bool flag, bool startMonitor) = 0;
    virtual void SetExpressionState(bool on, bool flag, bool startMonitor) = 0;
    // The followed expression when monitor is this parameter's own, else null.
    virtual ZCalcParserLib::ICalculationExpressionAccess* GetExpression(VNExpressionValueMonitor* monitor)
        = 0;
    virtual void SelectExpression(const QUuid& id, ZData::ICommonCalculationSource* source, bool startMonitor)
        = 0;
    virtual bool BindSourceMonitor(const QUuid& id, bool start) = 0;
    virtual void ExpressionIdChanged(int parameterId, const QUuid& id) = 0;
    virtual void ExpressionChanged(int parameterId, ZExpressionChangedEventArgs& args) = 0;
    virtual void ExpressionRemoved(int parameterId, ZExpressionRemovedEventArgs& args) = 0;
    // Named in the command texts; empty gives the texts without a name.
    virtual QString GetParameterName() = 0;
    // The hardware output the parameter drives; null for none.
    virtual QUuid GetOutputId() = 0;
};
