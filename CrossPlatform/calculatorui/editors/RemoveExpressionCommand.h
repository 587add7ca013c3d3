#pragma once

#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

#include <memory>

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationExpressionEditor;
class ICalculationTransactionInfo;
} // namespace ZCalcParserLib

// Removes the calculation an expression editor emptied. Its data source and data parameter are kept for
// undo, which brings the calculation back at its row under its id.
class RemoveExpressionCommand : public QUndoCommand
{
public:
    RemoveExpressionCommand(ZCalcParserLib::ICalculationExpressionEditor* editor,
        ZCalcParserLib::ICalculationExpressionAccess* expression);
    ~RemoveExpressionCommand() override;

    void undo() override;
    void redo() override;

private:
    int mRow = -1;
    QPointer<QObject> mEditor;
    QUuid mExpressionId;
    QUuid mDataParameterId;
    QString mText;
    int mScopeId = -1;
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> mTransaction;
};
