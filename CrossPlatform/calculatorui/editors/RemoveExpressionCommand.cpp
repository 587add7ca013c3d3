/*
 * Removes a calculation and can rebuild it from what the constructor recorded: scope, row, text
 * and id. All of that is read while the expression still exists, because redo takes it away. Undo
 * makes room at the old row, restores the parameter and the data source, and only then creates the
 * expression from its text.
 */
#include "CrossPlatform/calculatorui/editors/RemoveExpressionCommand.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculatorCommand.h"
#include "CrossPlatform/calculatorui/editors/ICalculationExpressionEditor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/language/ZResourceManager.h"

RemoveExpressionCommand::RemoveExpressionCommand(ZCalcParserLib::ICalculationExpressionEditor* editor,
    ZCalcParserLib::ICalculationExpressionAccess* expression)
    : QUndoCommand(ZResourceManager::GetString(15470))
    , mEditor(dynamic_cast<QObject*>(editor))
{
    if (expression) {
        // This call supplies both the row and the scope id, which nothing else in the command
        // sets.
        mRow = expression->GetScopeIndex(mScopeId);
        mText = expression->GetText(0);
        mExpressionId = expression->GetDataSourceId();
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !mExpressionId.isNull() ? repository->FindDataSource(mExpressionId) : nullptr;
    // Only source types 1014 to 1017 also have a data parameter under the same id. For any other
    // type mDataParameterId stays null, and redo and undo skip the parameter.
    if (source && source->GetSourceType() >= 1014 && source->GetSourceType() <= 1017)
        mDataParameterId = mExpressionId;
    // Created once and reused by every undo; without a manager it stays null and undo does
    // nothing.
    if (ZCalcManager* manager = ZCalcManager::Instance())
        mTransaction.reset(manager->CreateTransactionInfo(2));
}

RemoveExpressionCommand::~RemoveExpressionCommand() = default;

void RemoveExpressionCommand::redo()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* scope = manager ? manager->GetScope(mScopeId) : nullptr;
    // The guarded pointer is null once the editor is gone. A living editor is unbound first, so it
    // does not stay attached to the expression removed below.
    if (auto* editor = dynamic_cast<ZCalcParserLib::ICalculationExpressionEditor*>(mEditor.data()))
        editor->SetExpression(nullptr);
    // Looked up by id rather than by mRow, since rows may have moved since the command was made.
    const int row = scope ? scope->FindLineById(mExpressionId) : -1;
    if (row >= 0)
        scope->RemoveExpression(row, true, nullptr);
    CalculatorCommand::DeleteCalculationDataSource(mExpressionId);
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    if (!mDataParameterId.isNull() && parameters)
        parameters->DeleteParameter(mDataParameterId, true);
}

void RemoveExpressionCommand::undo()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* scope = manager ? manager->GetScope(mScopeId) : nullptr;
    if (!scope || !mTransaction)
        return;
    // Opens a line at the old row for the expression to return to; the transaction gets the same
    // index below.
    scope->InsertEmptyLine(mRow);
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    if (!mDataParameterId.isNull() && parameters)
        parameters->UndeleteParameter(mDataParameterId);
    CalculatorCommand::UndeleteDataSource(mExpressionId);
    mTransaction->SetKind(3);
    mTransaction->SetLineIndex(mRow);
    QStringList names;
    if (auto* editor = dynamic_cast<ZCalcParserLib::ICalculationExpressionEditor*>(mEditor.data())) {
        // Passing the old id brings the calculation back under it, so a later redo can find it
        // again.
        editor->ApplyText(nullptr, mText, true, false, mExpressionId, mTransaction.get(), names);
        return;
    }
    bool reused = false;
    QString errorText;
    // With the editor gone, the expression is built directly; the names, the reuse flag and the
    // error text are not used further.
    CreateExpressionFromText(
        nullptr, mText, false, nullptr, mTransaction.get(), names, reused, errorText, mExpressionId);
}
