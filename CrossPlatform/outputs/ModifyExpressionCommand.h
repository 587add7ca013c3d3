#pragma once
#include "CrossPlatform/outputs/UndoExpressionCommand.h"

#include <memory>

namespace ZCalcParserLib {
class ICalculationTransactionInfo;
}

// A new formula for the followed calculation. When the calculator makes a new calculation of it, undo
// and redo swap the two calculations under their ids.
class ModifyExpressionCommand : public UndoExpressionCommand
{
public:
    ModifyExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QString& text);
    ~ModifyExpressionCommand() override;

    void redo() override;
    void undo() override;

    QUuid GetOldId() const { return mOldId; }
    QUuid GetNewId() const { return mNewId; }
    const QString& GetOldText() const { return mOldText; }
    const QString& GetNewText() const { return mNewText; }

protected:
    // The later redo and the undo when the calculator made a new calculation.
    void RedoAgain(ICalculationOwner* owner);
    void UndoToOld(ICalculationOwner* owner);
    // After the first redo: the old calculation goes when the calculator made a new one.
    void DropReplaced();

    QString mOldText;
    QString mNewText;
    QUuid mNewId;
    QUuid mOldId;
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> mTransaction;
};
