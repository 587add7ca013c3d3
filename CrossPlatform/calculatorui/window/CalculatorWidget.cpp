/*
 * Handles the window's lifetime and the row services that change scope 1. An accepted text becomes
 * a command on the undo stack, and commands reach the scope through the services here. To place an
 * expression, a service parses the text, lets the parser store or insert its current parse at a
 * row, and returns the data source id found there. Because that parse is shared state, nothing
 * else may parse between the two steps. Scope and parser are looked up anew for each call, and a
 * missing one yields an empty result or no change.
 */
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"

#include "CrossPlatform/calculatorui/window/AddEmptyCalculatorExpressionsCommand.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>

namespace {
constexpr int WindowScope = 1;
// The expression state for which FinishRowChange shows its message.
constexpr int OverflowState = 19;

ZCalcParserLib::ICalculationParser* WindowParser()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    return manager ? manager->GetParser() : nullptr;
}

// Gives a null id for a row outside the scope, so a negative result of a refused placement can be
// passed in unchecked. Unlike FinishRowChange it shows no message.
QUuid IdOfPlaced(ZCalcScopeContainer* scope, int row)
{
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && row >= 0 && row < scope->GetLineCount() ? scope->GetExpressionAccess(row) : nullptr;
    return expression ? expression->GetDataSourceId() : QUuid();
}
} // namespace

CalculatorWidget::CalculatorWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CalculatorWidget"));
    SetUpForm();
    setAcceptDrops(true);
    AttachToCalculationManager();
}

CalculatorWidget::~CalculatorWidget()
{
    // The children go after this part of the window: they must not call back into it.
    if (CalcEntryWidget)
        CalcEntryWidget->DetachWindow();
    // Left to itself, the transaction would go only after this body, together with the other
    // members.
    mTransaction.reset();
    ZCalcManager* manager = ZCalcManager::Instance();
    // mScope is compared before it is used: if the manager is gone or holds another scope by now,
    // the old pointer may be dangling and must not be followed.
    if (manager && mScope && manager->GetScope(WindowScope) == mScope) {
        mScope->ScopeChanged.RemoveHandler(ZOneArgDelegate(this, &CalculatorWidget::OnScopeChanged));
        mScope->DuplicateAssignmentQuery.RemoveHandler(
            ZTwoArgDelegate(this, &CalculatorWidget::OnDuplicateAssignmentQuery));
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    for (auto entry = mPropertyAdapters.begin(); entry != mPropertyAdapters.end(); ++entry)
        DropPropertyAdapters(entry.key(), entry.value());
    mPropertyAdapters.clear();
    if (repository && mWatchingDeletions)
        repository->DataSourceDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &CalculatorWidget::OnDataSourceDeleted));
}

ZCalcScopeContainer* CalculatorWidget::Scope() const
{
    // Asks the manager instead of returning mScope, so the row services work on the manager's
    // present scope even when the window is still bound to an earlier one.
    ZCalcManager* manager = ZCalcManager::Instance();
    return manager ? manager->GetScope(WindowScope) : nullptr;
}

void CalculatorWidget::PushAsOneStep(QUndoCommand* command)
{
    // MakeAcceptCommand returns null when there is nothing to do; leaving here avoids an empty
    // macro on the undo stack.
    if (!command)
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    const QString text = command->text();
    // The macro bears the command's own text and holds together whatever is pushed between its
    // begin and end, so the user undoes it as one step.
    stack->BeginMacro(text);
    stack->Push(command);
    stack->EndMacro();
}

int CalculatorWidget::RowCount() const
{
    ZCalcScopeContainer* scope = Scope();
    return scope ? scope->GetLineCount() : 0;
}

int CalculatorWidget::CountTrailingEmptyRows(int& first) const
{
    ZCalcScopeContainer* scope = Scope();
    int count = 0;
    first = -1;
    // Counts upwards from the bottom and stops at the first filled row. With five rows of which 3
    // and 4 are empty, the result is 2 and first is 3; with none empty, 0 and -1. A missing scope
    // gives no rows, so the loop never follows the null pointer.
    for (int row = RowCount() - 1; row >= 0 && scope->IsLineEmpty(row); --row) {
        ++count;
        first = row;
    }
    return count;
}

void CalculatorWidget::OnAcceptExpression(int row, const QString& expression)
{
    PushAsOneStep(MakeAcceptCommand(row, expression, true, false));
}

bool CalculatorWidget::GetRowTextAndId(int row, QString& text, QUuid& id) const
{
    ZCalcScopeContainer* scope = Scope();
    // Cleared before the checks, so a caller that ignores a false result sees an empty text and a
    // null id, not old values.
    text.clear();
    id = QUuid();
    if (!scope || row < 0 || row >= scope->GetLineCount() || scope->IsLineEmpty(row))
        return false;
    ZCalcParserLib::ICalculationExpressionAccess* expression = scope->GetExpressionAccess(row);
    if (!expression)
        return false;
    text = expression->GetText(0);
    id = expression->GetDataSourceId();
    return true;
}

bool CalculatorWidget::GetRowConfiguration(int row, ZCalcExpressionSettings& configuration) const
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && row >= 0 && row < scope->GetLineCount() ? scope->GetExpressionAccess(row) : nullptr;
    // On false the caller's configuration is left untouched.
    if (!expression || !expression->GetSettings())
        return false;
    configuration = *expression->GetSettings();
    return true;
}

void CalculatorWidget::SetRowConfiguration(int row, const ZCalcExpressionSettings& configuration, bool flag)
{
    ZCalcScopeContainer* scope = Scope();
    if (!scope || row < 0 || row >= scope->GetLineCount())
        return;
    scope->ApplyEvaluationSettings(row, &configuration, flag);
}

// The common end of the placing services. The message for the overflow state only informs: the
// change stands and the id is returned all the same. A row outside the scope, such as -1 from a
// refused insertion, gives a null id.
QUuid CalculatorWidget::FinishRowChange(int row)
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && row >= 0 && row < scope->GetLineCount() ? scope->GetExpressionAccess(row) : nullptr;
    if (!expression)
        return QUuid();
    if (expression->GetState() == OverflowState) {
        ZAskRequest request;
        request.mId = QStringLiteral("CalculationStateChanged");
        request.mTitle = ZResourceManager::GetString(15085);
        request.mText = ZResourceManager::GetString(15086);
        request.mParent = this;
        IUserAsker::Instance().Ask(request);
    }
    return expression->GetDataSourceId();
}

QUuid CalculatorWidget::SetRowText(int row, const QString& text, bool redefine, bool keepParse,
    const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    if (row < 0 || row >= RowCount())
        return QUuid();
    const QUuid placed = ReplaceExpressionAt(row, text, redefine, keepParse, id, transaction);
    // Compares with the row asked for, and skips SelectRow when that row is already the selected
    // one.
    if (row != mSelectedRow)
        SelectRow(row);
    return placed;
}

QUuid CalculatorWidget::ReplaceExpressionAt(int row, const QString& text, bool redefine, bool keepParse,
    const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    ZCalcParserLib::ICalculationParser* parser = WindowParser();
    // With keepParse the text is ignored and the parser's current parse is stored, so the caller
    // must have parsed the right text just before.
    if (parser && !keepParse) {
        parser->ResetParse();
        parser->Parse(text, false);
    }
    return RedefineExpressionAt(row, redefine, id, transaction);
}

QUuid CalculatorWidget::RedefineExpressionAt(
    int row, bool redefine, const QUuid& id, ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    ZCalcParserLib::ICalculationParser* parser = WindowParser();
    if (!parser)
        return QUuid();
    const int placed = parser->StoreExpression(WindowScope, row, redefine, id, transaction);
    // After a negative result the id comes from the row asked for, so the caller gets the id of
    // the expression standing there. InsertExpressionAt has no such fallback and then returns a
    // null id.
    return FinishRowChange(placed >= 0 ? placed : row);
}

QUuid CalculatorWidget::InsertExpressionAt(int row, const QString& text, bool keepParse, const QUuid& id,
    ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    ZCalcParserLib::ICalculationParser* parser = WindowParser();
    if (!parser)
        return QUuid();
    if (!keepParse) {
        parser->ResetParse();
        parser->Parse(text, false);
    }
    const int placed = parser->InsertExpression(WindowScope, row, false, id, transaction);
    return FinishRowChange(placed);
}

QUuid CalculatorWidget::InsertNamedEmptyExpressionAt(
    int row, const QString& name, const QUuid& id, bool reevaluate)
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationParser* parser = WindowParser();
    // On success the parsed definition waits in the parser for the placement below, which is why
    // the name is not passed on again.
    if (!scope || !parser || !parser->ParseNameDefinition(name, reevaluate)) {
        qWarning().noquote() << "The calculator could not define" << name;
        return QUuid();
    }
    // With four lines, row 2 inserts before the lines that follow, while row 4 or 9 stores into
    // the line that EnsureLine provides.
    const int placed = row < scope->GetLineCount()
        ? parser->InsertExpression(WindowScope, row, false, id, mTransaction.get())
        : parser->StoreExpression(WindowScope, scope->EnsureLine(-1, true), false, id, mTransaction.get());
    const QUuid placedId = IdOfPlaced(scope, placed);
    if (placedId.isNull())
        qWarning().noquote() << "The calculator refused an empty definition of" << name;
    return placedId;
}

bool CalculatorWidget::RemoveExpressionAt(
    int row, bool flag, ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    ZCalcScopeContainer* scope = Scope();
    if (!scope || row < 0 || row >= scope->GetLineCount())
        return false;
    if (row == scope->GetLineCount() - 1) {
        // The list keeps an empty row at its end.
        if (scope->IsLineEmpty(row))
            return false;
        // Once the new row is added, the given row is no longer the last. With three rows and row
        // 2 filled, row 3 is appended and row 2 then removed, which leaves an empty row at the
        // end.
        AppendEmptyExpression();
    }
    return scope->RemoveExpression(row, flag, transaction);
}

void CalculatorWidget::RemoveExpressionById(
    const QUuid& id, bool flag, ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    ZCalcScopeContainer* scope = Scope();
    // Works on the scope directly, without the rule RemoveExpressionAt keeps for the last row. A
    // null id is not searched for.
    const int row = scope && !id.isNull() ? scope->FindLineById(id) : -1;
    if (row >= 0)
        scope->RemoveExpression(row, flag, transaction);
}

void CalculatorWidget::RemoveTrailingEmptyRows(int count)
{
    ZCalcScopeContainer* scope = Scope();
    // Goes from the bottom up, so a removal does not shift the rows still to be checked. With rows
    // 2 to 4 empty and a count of 2, rows 4 and 3 go; a filled row ends the loop early.
    for (int row = RowCount() - 1; scope && row >= 0 && count > 0 && scope->IsLineEmpty(row); --row, --count)
        scope->RemoveExpression(row, false, nullptr);
}

void CalculatorWidget::MoveExpression(int from, int to)
{
    ZCalcScopeContainer* scope = Scope();
    // The target may equal the line count, one past the last row, but the source must be an
    // existing row.
    if (!scope || from < 0 || from >= scope->GetLineCount() || to < 0 || to > scope->GetLineCount())
        return;
    // The moved rows keep the heights the user gave them.
    QList<int> heights;
    // Heights have to be read before the scope moves the line, while the table still matches the
    // old order.
    if (CalcEntryWidget)
        CalcEntryWidget->SaveRowHeights(from, to, heights);
    const int moved = scope->MoveLine(from, to);
    if (moved < 0)
        return;
    if (CalcEntryWidget)
        CalcEntryWidget->RestoreRowHeights(from, to, heights);
    // Selects the row MoveLine reports, which need not be the target passed in.
    SelectRow(moved);
}

void CalculatorWidget::AppendEmptyExpression()
{
    ZCalcScopeContainer* scope = Scope();
    if (!scope)
        return;
    const int count = scope->GetLineCount();
    if (ZCalcParserLib::ICalculationParser* parser = WindowParser())
        parser->ParseAndStore(QString(), WindowScope, count, false, QUuid(), mTransaction.get());
    // The unchanged count shows that no line was added, either for want of a parser or because
    // storing added none. The scope is then asked for the line itself.
    if (scope->GetLineCount() == count)
        scope->EnsureLine(-1, true);
}

void CalculatorWidget::AddEmptyExpressions(int count, bool asCommand)
{
    // The command path only pushes; a command that adds rows through this method must pass false,
    // or it would push another command.
    if (asCommand) {
        ZUndoStack::Instance()->Push(new AddEmptyCalculatorExpressionsCommand(this, count));
        return;
    }
    for (int i = 0; i < count; ++i)
        AppendEmptyExpression();
}

void CalculatorWidget::SelectLastEmptyRow()
{
    ZCalcScopeContainer* scope = Scope();
    const int last = RowCount() - 1;
    // An empty last row is reused, so repeated calls do not pile up empty rows.
    if (scope && last >= 0 && scope->IsLineEmpty(last)) {
        SelectRow(last);
        return;
    }
    AppendEmptyExpression();
    SelectRow(RowCount() - 1);
}
