/*
 * Gives expression commands guarded access to a parameter that may be destroyed while they still
 * sit on the undo stack. Derived commands take their text and output use while being built, when
 * the owner is surely alive, and go through Owner, Monitor and Followed in redo and undo. The
 * static helpers act on calculations by id and need no owner.
 */
#include "CrossPlatform/outputs/UndoExpressionCommand.h"

#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"
#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "CrossPlatform/outputs/OutputUse.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

// The cast goes across from the owner interface to the QObject side of the same widget, because
// QPointer can only track a QObject and turns null when it is destroyed.
UndoExpressionCommand::UndoExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor)
    : mOwnerObject(dynamic_cast<QObject*>(owner))
    , mOwner(owner)
    , mMonitor(monitor)
{
    if (owner && !mOwnerObject)
        qWarning().noquote()
            << "An expression command's owner is no object to follow: the command does nothing";
}

UndoExpressionCommand::~UndoExpressionCommand()
{
    ReleaseOutputUse(mOutputId);
}

ICalculationOwner* UndoExpressionCommand::Owner() const
{
    return mOwnerObject ? mOwner : nullptr;
}

VNExpressionValueMonitor* UndoExpressionCommand::Monitor() const
{
    return mOwnerObject ? mMonitor : nullptr;
}

ZCalcParserLib::ICalculationExpressionAccess* UndoExpressionCommand::Followed() const
{
    VNExpressionValueMonitor* monitor = Monitor();
    return monitor ? monitor->GetExpression() : nullptr;
}

QUuid UndoExpressionCommand::FollowedId() const
{
    ZCalcParserLib::ICalculationExpressionAccess* expression = Followed();
    return expression ? expression->GetDataSourceId() : QUuid();
}

// Reads mOwner without the lifetime check, so it belongs in a constructor, as does HoldOutputUse.
QString UndoExpressionCommand::TextFor(int withName, int withoutName) const
{
    const QString name = mOwner ? mOwner->GetParameterName() : QString();
    return name.isEmpty() ? ZResourceManager::GetString(withoutName)
                          : ZResourceManager::GetString(withName).arg(name);
}

void UndoExpressionCommand::HoldOutputUse()
{
    const QUuid id = mOwner ? mOwner->GetOutputId() : QUuid();
    if (!id.isNull())
        AcquireOutputUse(mOutputId, FindOutputById(id));
}

void UndoExpressionCommand::PushAsOneStep(const QString& text, std::initializer_list<QUndoCommand*> commands)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // A single command keeps its own text and the text argument goes unused. Without a stack there
    // is nothing to group, so the commands are handed on one by one.
    if (!stack || commands.size() < 2) {
        for (QUndoCommand* command : commands)
            ZUndoStack::PushOrRun(command);
        return;
    }
    stack->BeginMacro(text);
    for (QUndoCommand* command : commands)
        stack->Push(command);
    stack->EndMacro();
}

void UndoExpressionCommand::DeleteCalculation(const QUuid& id)
{
    CalculatorCommand::DeleteCalculationDataSource(id);
}

void UndoExpressionCommand::UndeleteCalculation(const QUuid& id)
{
    CalculatorCommand::UndeleteDataSource(id);
}

void UndoExpressionCommand::RemoveCalculation(const QUuid& id)
{
    if (id.isNull())
        return;
    // The expression is looked up before the deletion, which unbinds it from this id; a later
    // lookup could miss it and the expression would not be removed.
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = manager ? manager->GetDataSourceExpression(id) : nullptr;
    DeleteCalculation(id);
    if (expression)
        manager->RemoveExpression(expression, true);
}

bool UndoExpressionCommand::RenameCalculation(const QUuid& id, const QString& name)
{
    return CalculatorCommand::RenameDataSource(id, name);
}
