/*
 * Redefines an existing calculation from a text typed in another row, in an undoable way. The
 * constructor saves the text and id of both rows. The first redo lets the window do the work and
 * records the resulting id and any rename; later redos and undo replay from these saved values.
 */
#include "CrossPlatform/calculatorui/window/RedefineExpressionCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "framework/core/language/ZResourceManager.h"

RedefineExpressionCommand::RedefineExpressionCommand(CalculatorWidget* window, int definitionRow, int editRow,
    const QString& newText, const QString& assignedName)
    : CalculatorCommand(window, ZResourceManager::GetString(15467))
    , mDefinitionRow(definitionRow)
    , mEditRow(editRow)
    , mAssignedName(assignedName)
    , mNewText(newText)
{
    // Has to happen before the first redo, which changes the rows that undo must restore.
    if (window) {
        window->GetRowTextAndId(definitionRow, mDefinitionPreviousText, mDefinitionPreviousId);
        window->GetRowTextAndId(editRow, mEditPreviousText, mEditPreviousId);
    }
}

CalculatorWidget* RedefineExpressionCommand::Window() const
{
    return qobject_cast<CalculatorWidget*>(mWindow.data());
}

void RedefineExpressionCommand::redo()
{
    mTransaction->SetKind(2);
    CalculatorWidget* window = Window();
    // True when the definition ended up with another source than before. The first run does not
    // use it, since mExpressionId is only set there.
    const bool swapped = mDefinitionPreviousId != mExpressionId;
    if (mFirstRun) {
        mFirstRun = false;
        if (window)
            mExpressionId = window->RedefineExpressionAt(mEditRow, true, mExpressionId, mTransaction.get());
        InsertCreatedDefinitions(mEditRow, IsMeasurementSource(mExpressionId));
        const QString longName = LongNameOf(mExpressionId);
        // The old long name is saved only if a rename takes place, so undo knows whether to
        // reverse it.
        if (mTransaction->GetRenameMode() != 0 && !longName.isEmpty() && longName != mAssignedName) {
            mRenamed = true;
            mSavedLongName = longName;
            RenameDataSource(mExpressionId, mAssignedName);
        }
        return;
    }
    // The source is restored before the row text refers to its id, and the replaced one is deleted
    // last.
    if (swapped)
        UndeleteDataSource(mExpressionId);
    if (window)
        window->SetRowText(mEditRow, mNewText, true, false, mExpressionId, mTransaction.get());
    ReinsertCreatedDefinitions(mEditRow);
    if (mRenamed)
        RenameDataSource(mExpressionId, mAssignedName);
    if (swapped)
        DeleteCalculationDataSource(mDefinitionPreviousId);
}

void RedefineExpressionCommand::undo()
{
    const bool swapped = mDefinitionPreviousId != mExpressionId;
    // The earlier sources return before the rows are set back to their ids.
    UndeleteDataSource(mEditPreviousId);
    if (swapped)
        UndeleteDataSource(mDefinitionPreviousId);
    if (mRenamed)
        RenameDataSource(mExpressionId, mSavedLongName);
    mTransaction->SetKind(3);
    DeleteCreatedDefinitions();
    if (CalculatorWidget* window = Window()) {
        window->SetRowText(
            mDefinitionRow, mDefinitionPreviousText, true, false, mDefinitionPreviousId, mTransaction.get());
        window->SetRowText(mEditRow, mEditPreviousText, true, false, mEditPreviousId, mTransaction.get());
    }
    if (swapped)
        DeleteCalculationDataSource(mExpressionId);
}
