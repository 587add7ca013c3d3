/*
 * Changes a calculation's formula and name as one undoable step. If the first run kept the data
 * source, redo and undo rename that source themselves and then apply the matching text. If it
 * produced another source, the base class's exchange of sources does the work.
 */
#include "CrossPlatform/calculatorui/editors/EditExpressionWithRenameCommand.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"

// mPreviousName is looked up from mPreviousId, which the base constructor has filled in by then.
EditExpressionWithRenameCommand::EditExpressionWithRenameCommand(
    ZCalcParserLib::ICalculationExpressionEditor* editor,
    ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& newText, const QString& newName,
    bool keep)
    : EditExpressionCommand(editor, expression, newText, keep)
    , mPreviousName(LongNameOf(mPreviousId))
    , mNewName(newName)
{
}

void EditExpressionWithRenameCommand::redo()
{
    if (mFirstRun) {
        // The row keeps its symbol under the old name; the source's new long name renames it. A text
        // without the new name in it is applied as it is, so the definition is never lost.
        QString text;
        if (!ReplaceAssignedName(mPreviousName, mNewName, mNewText, text))
            text = mNewText;
        ZCalcParserLib::ICalculationExpressionAccess* expression = ExpressionBoundTo(mPreviousId);
        // Must be set before Apply, which hands this transaction on. The rename itself follows
        // inside TakeFirstResult, once the resulting source is known.
        mTransaction->SetKeepSourceName(true);
        TakeFirstResult(Apply(expression, text, true, true, QUuid()), true, mNewName);
        mFirstRun = false;
        return;
    }
    // The first run renamed only the new source, so exchanging the sources exchanges the names too
    // and no rename is needed.
    if (mPreviousId != mNewId) {
        RedoAgain();
        return;
    }
    ZCalcParserLib::ICalculationExpressionAccess* expression = ExpressionBoundTo(mPreviousId);
    mTransaction->SetKind(2);
    // Unlike in the first run, the source is renamed before the text is applied, so mNewText goes
    // in unaltered.
    RenameDataSource(mNewId, mNewName);
    Apply(expression, mNewText, true, true, mNewId);
    if (mRow >= 0)
        ReinsertCreatedDefinitions(mRow);
}

void EditExpressionWithRenameCommand::undo()
{
    if (mPreviousId != mNewId) {
        UndoEdit();
        return;
    }
    ZCalcParserLib::ICalculationExpressionAccess* expression = ExpressionBoundTo(mNewId);
    mTransaction->SetKind(3);
    // The old long name returns before the old text is applied.
    RenameDataSource(mNewId, mPreviousName);
    DeleteCreatedDefinitions();
    Apply(expression, mPreviousText, true, true, mPreviousId);
}
