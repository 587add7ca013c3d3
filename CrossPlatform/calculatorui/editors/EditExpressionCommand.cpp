/*
 * Applies an accepted calculation text and can take it back and repeat it. The first redo passes
 * its result to TakeFirstResult, which stores the source id, the row and the definitions created
 * along the way; RedoAgain and UndoEdit then work from those stored values. Whether mPreviousId
 * and mNewId differ decides if a run must also exchange data sources. No expression pointer is
 * kept between runs, so each run looks its expression up by id.
 */
#include "CrossPlatform/calculatorui/editors/EditExpressionCommand.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/ICalculationExpressionEditor.h"
#include "CrossPlatform/calculatorui/editors/ICalculatorEditServices.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/language/ZResourceManager.h"

using ZCalcParserLib::ICalculationExpressionAccess;
using ZCalcParserLib::ICalculationExpressionEditor;

namespace {
constexpr int EditorCommandScope = 1;
}

// The old text and id are read here, before anything is applied, because undo has no other record
// of them. Without an expression both stay empty. The editor is held through a QPointer, which
// turns null when the editor is destroyed.
EditExpressionCommand::EditExpressionCommand(ICalculationExpressionEditor* editor,
    ICalculationExpressionAccess* expression, const QString& newText, bool keep)
    : CalculatorCommand(
        dynamic_cast<QObject*>(ICalculatorEditServices::Find()), ZResourceManager::GetString(15471))
    , mEditor(dynamic_cast<QObject*>(editor))
    , mNewText(newText)
{
    if (expression) {
        mPreviousText = expression->GetText(0);
        mPreviousId = expression->GetDataSourceId();
    }
    if (!keep)
        mTransaction->SetKind(4);
}

ICalculationExpressionAccess* EditExpressionCommand::ExpressionBoundTo(const QUuid& id)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* scope = manager && !id.isNull() ? manager->GetScope(EditorCommandScope) : nullptr;
    const int line = scope ? scope->FindLineById(id) : -1;
    return line >= 0 ? scope->GetExpressionAccess(line) : nullptr;
}

ZCalculationSupport::ICalculationExpression* EditExpressionCommand::Apply(
    ICalculationExpressionAccess* expression, const QString& text, bool repeated, bool keepRow,
    const QUuid& id)
{
    // Cleared so that the list holds the names from this run alone; TakeFirstResult uses it right
    // after the first one.
    mAppliedNames.clear();
    if (auto* editor = dynamic_cast<ICalculationExpressionEditor*>(mEditor.data()))
        return editor->ApplyText(expression, text, repeated, keepRow, id, mTransaction.get(), mAppliedNames);
    // The editor went with its cell: the scope takes the text at the row the first run found.
    if (mRow >= 0)
        mTransaction->SetLineIndex(mRow);
    bool reused = false;
    QString errorText;
    return CreateExpressionFromText(
        expression, text, keepRow, nullptr, mTransaction.get(), mAppliedNames, reused, errorText, id);
}

// Without a result nothing is learned: mNewId stays null and mRow stays -1. The id is stored
// before the rename, which needs it, and the row is read before the created definitions are
// inserted relative to it.
void EditExpressionCommand::TakeFirstResult(
    ZCalculationSupport::ICalculationExpression* result, bool withRename, const QString& newName)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ICalculationExpressionAccess* access = result && manager ? manager->ToExpressionAccess(result) : nullptr;
    if (!access)
        return;
    mNewId = access->GetDataSourceId();
    mExpressionId = mNewId;
    if (withRename)
        RenameDataSource(mNewId, newName);
    int scopeId = -1;
    mRow = access->GetScopeIndex(scopeId);
    if (!mAppliedNames.isEmpty()) {
        SetCreatedExpressionTexts(mAppliedNames);
        InsertCreatedDefinitions(mRow, IsMeasurementSource(mNewId));
    }
}

void EditExpressionCommand::redo()
{
    if (!mFirstRun) {
        RedoAgain();
        return;
    }
    ZCalcManager* manager = ZCalcManager::Instance();
    ICalculationExpressionAccess* expression
        = manager && !mPreviousId.isNull() ? manager->GetDataSourceExpression(mPreviousId) : nullptr;
    // No id is passed, since the resulting source is not known until this call returns.
    TakeFirstResult(Apply(expression, mNewText, false, false, QUuid()), false, QString());
    mFirstRun = false;
}

// Expects the state that undo left, with the row bound to mPreviousId. If the first run replaced
// source A by B, B is restored first so that the text can be bound to it, and A is deleted only
// after the row has moved over.
void EditExpressionCommand::RedoAgain()
{
    ICalculationExpressionAccess* expression = ExpressionBoundTo(mPreviousId);
    const bool swapped = mPreviousId != mNewId;
    if (swapped)
        UndeleteDataSource(mNewId);
    SetKindUnlessKept(2);
    Apply(expression, mNewText, true, false, mNewId);
    if (mRow >= 0)
        ReinsertCreatedDefinitions(mRow);
    if (swapped)
        DeleteCalculationDataSource(mPreviousId);
}

void EditExpressionCommand::undo()
{
    UndoEdit();
}

// Mirrors RedoAgain with the ids exchanged: A is restored, the old text is bound to it, then B is
// deleted. The created definitions go before the old text is applied, whereas redo puts them back
// after applying the new one.
void EditExpressionCommand::UndoEdit()
{
    ICalculationExpressionAccess* expression = ExpressionBoundTo(mNewId);
    const bool swapped = mPreviousId != mNewId;
    if (swapped)
        UndeleteDataSource(mPreviousId);
    SetKindUnlessKept(3);
    DeleteCreatedDefinitions();
    Apply(expression, mPreviousText, true, false, mPreviousId);
    if (swapped)
        DeleteCalculationDataSource(mNewId);
}
