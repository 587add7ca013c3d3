#include "CrossPlatform/calculatorui/window/RemoveCalculatorExpressionCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
ZData::IDataSource* LiveSource(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
}
} // namespace

RemoveCalculatorExpressionCommand::RemoveCalculatorExpressionCommand(CalculatorWidget* window, int row)
    : CalculatorCommand(window, ZResourceManager::GetString(15468))
    , mRow(row)
{
    if (window)
        window->GetRowTextAndId(row, mText, mExpressionId);
    ZData::IDataSource* source = LiveSource(mExpressionId);
    mDataParameter = source && (source->GetSourceType() == 1016 || source->GetSourceType() == 1017);
}

void RemoveCalculatorExpressionCommand::redo()
{
    DeleteCalculationDataSource(mExpressionId);
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    if (mDataParameter && parameters)
        parameters->DeleteParameter(mExpressionId, true);
    if (auto* window = qobject_cast<CalculatorWidget*>(mWindow.data()))
        mRemoved = window->RemoveExpressionAt(mRow, true, mTransaction.get());
}

void RemoveCalculatorExpressionCommand::undo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* deleted
        = repository && !mExpressionId.isNull() ? repository->FindDeletedDataSource(mExpressionId) : nullptr;
    const int type = deleted ? deleted->GetSourceType() : 0;
    auto* calculation = type == 101 || type == 1005 || type == 1007 || type == 1016 || type == 1017
        ? dynamic_cast<ZData::ICommonCalculationSource*>(deleted)
        : nullptr;
    // Nobody may rebuild the expression while the row brings its own back.
    if (calculation)
        calculation->SetRestoringExpression(1);
    mTransaction->SetKind(3);
    UndeleteDataSource(mExpressionId);
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    if (mDataParameter && parameters)
        parameters->UndeleteParameter(mExpressionId);
    auto* window = qobject_cast<CalculatorWidget*>(mWindow.data());
    if (window && mRemoved)
        window->InsertExpressionAt(mRow, mText, false, mExpressionId, mTransaction.get());
    if (calculation)
        calculation->SetRestoringExpression(0);
}
