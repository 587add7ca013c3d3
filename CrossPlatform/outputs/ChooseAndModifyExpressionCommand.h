#pragma once
#include "CrossPlatform/outputs/UndoExpressionCommand.h"

#include <memory>

namespace ZCalcParserLib {
class ICalculationTransactionInfo;
}

// The parameter takes over another calculation, named by the typed text, and gives it the typed formula.
class ChooseAndModifyExpressionCommand : public UndoExpressionCommand
{
public:
    ChooseAndModifyExpressionCommand(
        ICalculationOwner* owner, VNExpressionValueMonitor* monitor, const QUuid& id, const QString& text);
    ~ChooseAndModifyExpressionCommand() override;

    void redo() override;
    void undo() override;

    QUuid GetPreviousId() const { return mPreviousId; }
    QUuid GetChosenId() const { return mChosenId; }
    QUuid GetResultId() const { return mResultId; }

private:
    QString mOldText;
    QString mNewText;
    QUuid mPreviousId;
    QUuid mChosenId;
    QUuid mResultId;
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> mTransaction;
};
