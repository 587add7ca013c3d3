/*
 * Turns the text committed in an expression editor into undo commands. Empty text asks for the
 * calculation's removal; other text is classified by CheckCalculationAssignment, whose outcome
 * selects an edit, a rename or both. The chosen commands then go onto the shared undo stack.
 */
#include "CrossPlatform/calculatorui/editors/ICalculationExpressionEditor.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/EditExpressionWithRenameCommand.h"
#include "CrossPlatform/calculatorui/editors/RemoveExpressionCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

namespace {
// Gives null when there is no repository or the expression's data source is not a measurement;
// callers must allow for that.
QUndoCommand* NewRename(ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* measurement = repository
        ? dynamic_cast<ZData::IDataMeasurement*>(repository->FindDataSource(expression->GetDataSourceId()))
        : nullptr;
    return measurement
        ? new ZDataUndoRenameIDataMeasurement(ZResourceManager::GetString(10084), name, measurement, 2)
        : nullptr;
}

bool ConfirmRemoval()
{
    ZAskRequest request;
    request.mId = QStringLiteral("RemoveCalculation");
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(15087);
    request.mText = ZResourceManager::GetString(15088);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}
} // namespace

// True means that a command was pushed. A rejected edit, a declined removal or an outcome without
// a command returns false and leaves the undo stack alone.
bool ZCalcParserLib::ICalculationExpressionEditor::CommitExpression(
    ICalculationExpressionAccess* expression, bool accept, const QString& text, bool commandFlag)
{
    if (!expression || !accept)
        return false;
    QUndoCommand* command = nullptr;
    QUndoCommand* rename = nullptr;
    if (text.isEmpty()) {
        if (!ConfirmRemoval()) {
            RefreshText();
            return false;
        }
        command = new RemoveExpressionCommand(this, expression);
    } else {
        // The pending text is set only for the duration of the check and cleared before any
        // command is built.
        SetPendingText(text);
        QString working = text;
        QString name;
        int quoted = 0;
        const int outcome = CheckCalculationAssignment(expression, false, working, name, quoted);
        ClearPendingText();
        // Cuts by the length of the name exactly as the check returned it, before trimming or
        // unquoting, or the cut would fall in the wrong place. For "speed = 2*3" with the name
        // "speed", the rest is " = 2*3".
        const QString rest = working.mid(name.size());
        switch (outcome) {
        case 1:
            command = new EditExpressionCommand(this, expression, working, commandFlag);
            break;
        // Only the name changes here, so no text command is made and the rename is pushed alone.
        case 3:
            rename = NewRename(expression, UnquotedAssignedName(name, quoted));
            break;
        case 4:
            command = new EditExpressionWithRenameCommand(
                this, expression, working, UnquotedAssignedName(name, quoted), commandFlag);
            break;
        // The typed name is dropped and the expression's present name is put before the rest. The
        // next two outcomes use a generated name instead.
        case 5:
        case -2:
            command
                = new EditExpressionCommand(this, expression, expression->GetName(true) + rest, commandFlag);
            break;
        case 6:
        case -1:
            command = new EditExpressionCommand(
                this, expression, MakeUniqueCalculationName(0) + rest, commandFlag);
            break;
        // The formula is applied under the present name, and a separate rename command brings in
        // the typed one.
        case 7:
            rename = NewRename(expression, name.trimmed());
            command
                = new EditExpressionCommand(this, expression, expression->GetName(true) + rest, commandFlag);
            break;
        // The typed name is the starting point for a new unique one, so the calculation may end up
        // with a name other than the one entered.
        case 8:
            command = new EditExpressionCommand(
                this, expression, MakeNextUniqueName(name.trimmed()) + rest, commandFlag);
            break;
        default:
            break;
        }
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    if (command) {
        stack->RestoreMainStack(true);
        // The macro joins the edit and a possible rename into one undo step; undoing it takes back
        // the rename first, then the edit.
        stack->BeginMacro(command->text());
        stack->Push(command);
        if (rename)
            stack->Push(rename);
        stack->EndMacro();
        return true;
    }
    if (rename) {
        stack->Push(rename);
        return true;
    }
    // Reached when the outcome matched no case, or when a rename alone was wanted but NewRename
    // found no measurement.
    return false;
}
