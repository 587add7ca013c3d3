/*
 * Ties the calculator window's selected row to its formula display, feedback text, menus and
 * properties, and turns button and menu slots into row changes. The handlers share mSelectedRow
 * and look up its expression through Scope() when they run, doing little or nothing when there is
 * none. Deleting, moving, toggling parts and switching modes outside an edit go through undo
 * commands. Changes in the scope come back through OnScopeChanged, which renews the cached row
 * count, the table and the texts of the selected row. Property adapters are kept per data source
 * id, and each entry holds one use count on its source.
 */
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/ChangeCalculatorComponentsVisibilityCommand.h"
#include "CrossPlatform/calculatorui/window/MoveExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/RemoveCalculatorExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/SetCalculatorConfigurationCommand.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParserConfiguration.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QMimeData>
#include <QRectF>

#include <cmath>

namespace {

// Also stands in for the state of a row that has no expression object at all.
constexpr int EmptyRowState = 4;
constexpr int ParameterSourceType = 1017;
constexpr int CalculatedMeasurementType = 1007;
constexpr int UnknownStatusText = 15147;
// A name of the formula stands for nothing; the message names the reference and how to write one.
constexpr int NameGoneState = 33;
constexpr int UnknownReferenceText = 15508;
// The drag format of the formula as Windows programs read it, and the one other programs read.
const char* const WindowsMathMLFormat = "application/x-qt-windows-mime;value=\"MathML\"";
const char* const MathMLFormat = "application/mathml+xml";

// Sources are looked up by id at each use instead of being kept as pointers, so a source that has
// gone shows up as null. A null id or a missing repository gives null too, and callers must check
// for it.
ZData::IDataSource* LiveSourceOf(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
}

// What the function gives, when the formula is one call of it.
QString OuterFunctionDescription(ZCalcParserLib::ICalculationExpressionAccess& expression)
{
    int functionId = 0;
    // The id is read only when the call reports success. An empty result makes DescribeRow fall
    // back to the general text of the result kind.
    return expression.GetOuterFunctionId(functionId)
        ? GetFunctionDescription(ZCalcParserLib::FuncType(functionId))
        : QString();
}

} // namespace

// Makes the row current and brings the parser modes, mode buttons, texts, move buttons, table and
// insert menus in line with it. A row without an expression leaves the selection as it was.
void CalculatorWidget::SelectRow(int row)
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && row >= 0 && row < scope->GetLineCount() ? scope->GetExpressionAccess(row) : nullptr;
    if (!expression) {
        // Row 0 is accepted while there are no lines, so the selection can rest on the first row
        // before anything is entered. The displays are not touched in that case.
        if (row == 0 && (!scope || scope->GetLineCount() == 0))
            mSelectedRow = 0;
        return;
    }
    // Set before the update calls below, since they read mSelectedRow and take no row of their
    // own.
    mSelectedRow = row;
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParserConfiguration* configuration
        = manager ? manager->GetParserConfiguration() : nullptr;
    // The configuration belongs to the manager and not to a row, so the row's stored modes are
    // copied into it on selection. This sets them directly and leaves no undo step.
    if (const ZCalcExpressionSettings* settings = expression->GetSettings()) {
        if (configuration) {
            configuration->SetUsesDegrees(settings->usesDeg != 0);
            configuration->SetUsesTM(settings->usesTM != 0);
        }
        if (CalcExpressionFrame)
            CalcExpressionFrame->SetButtonStates(settings->usesDeg != 0, settings->usesTM != 0);
    }
    UpdateRowDescription();
    UpdateExpressionDisplay();
    UpdateMoveButtons();
    // Without a table the token stays default-constructed, and its type decides in the same way
    // whether the menus offer parameters only.
    const ZDataToken token = CalcEntryWidget ? CalcEntryWidget->SelectRowToken(row) : ZDataToken();
    if (mInsertMenus)
        mInsertMenus->SetParametersOnly(token.GetDataSourceType() == ParameterSourceType);
}

// With three rows, row 0 cannot go up and row 2 cannot go down. The limit is the cached mRowCount,
// so this has to run again whenever that count changes.
void CalculatorWidget::UpdateMoveButtons()
{
    if (MoveCalcUp)
        MoveCalcUp->setEnabled(mSelectedRow > 0);
    if (MoveCalcDown)
        MoveCalcDown->setEnabled(mSelectedRow < mRowCount - 1);
}

// A row without an expression yields an empty text, which is still handed to the frame so that the
// formula of the previous row does not stay there.
void CalculatorWidget::UpdateExpressionDisplay()
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetExpressionAccess(mSelectedRow)
        : nullptr;
    // The export form: the plain form draws names white, which vanish on the frame's light ground.
    const QString mathml = expression ? expression->GetDisplayText(false, false, true) : QString();
    if (!CalcExpressionFrame)
        return;
    CalcExpressionFrame->SetExpressionContent(mathml);
    if (mathml.isEmpty())
        CalcExpressionFrame->update();
}

// Shows the feedback text of the selected row and, for some failures, the hint of the function
// that failed. DescribeRow supplies both the text and the state used for the second part.
void CalculatorWidget::UpdateRowDescription()
{
    int status = 0;
    const QString description = DescribeRow(mSelectedRow, status);
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetExpressionAccess(mSelectedRow)
        : nullptr;
    if (CalcExpressionFrame) {
        CalcExpressionFrame->SetFeedbackText(description);
        // A missing expression counts as kind 0, which hides the model range button.
        const int kind = expression ? expression->GetResultKind() : 0;
        CalcExpressionFrame->SetModelRangeButtonVisible(kind == 3 || kind == 6);
    }
    int functionId = 0;
    // For states 5 to 15 the expression may name the failing function, and its hint then replaces
    // the text in the hint label. In other states the label keeps what it shows.
    if (expression && status >= 5 && status <= 15 && expression->GetFailingFunctionId(functionId))
        OnHoveredOverFunctionText(ZCalcParserLib::FuncType(functionId));
}

// Builds the feedback text of a row and returns its state through status. An unknown reference
// comes first, then the message of a nonzero state, then a text by result kind. If all of these
// come out empty, a general text with the state number is used.
QString CalculatorWidget::DescribeRow(int row, int& status) const
{
    status = 0;
    ZCalcScopeContainer* scope = Scope();
    // Both counts are checked because mRowCount is a cached value that OnScopeChanged renews,
    // while the scope may already have another number of lines. A row outside either gives an
    // empty text and status 0.
    if (!scope || row < 0 || row >= mRowCount || row >= scope->GetLineCount())
        return QString();
    ZCalcParserLib::ICalculationExpressionAccess* expression = scope->GetExpressionAccess(row);
    // A missing expression becomes EmptyRowState and never 0, which is why the branch for status 0
    // below can use the expression without a null check.
    status = expression ? expression->GetState() : EmptyRowState;
    QString text;
    QString unknown;
    // The written text is searched only in this state. If no unknown name is found in it, the
    // ordinary message of the state is shown.
    if (status == NameGoneState) {
        QString written;
        QUuid id;
        GetRowTextAndId(row, written, id);
        unknown = FindUnknownReference(written);
    }
    if (!unknown.isEmpty()) {
        text = ZResourceManager::GetString(UnknownReferenceText).arg(unknown);
    } else if (status != 0) {
        text = GetExpressionStateMessage(status, expression ? expression->GetErrorChar() : QChar());
    } else {
        // Kinds 1 and 4 put the computed value into their text; the other kinds have a text
        // without a number.
        switch (expression->GetResultKind()) {
        case 1:
            text = FormatValueHint(row, 15094);
            break;
        case 4:
            text = FormatValueHint(row, 15097);
            break;
        case 2:
        case 3:
        case 5:
        case 6:
            // A formula that is one call says what that function gives.
            text = OuterFunctionDescription(*expression);
            // The text ids follow the kinds: kind 2 gives 15095, 3 gives 15096, 5 gives 15098 and
            // 6 gives 15099. The ids between them, 15094 and 15097, are those of the value kinds 1
            // and 4.
            if (text.isEmpty())
                text = ZResourceManager::GetString(15093 + expression->GetResultKind());
            break;
        default:
            text = ZResourceManager::GetString(15100);
            break;
        }
    }
    if (text.isEmpty()) {
        // A translated text is never a format: the number goes in as a placeholder's value or after it.
        const QString unknown = ZResourceManager::GetString(UnknownStatusText);
        const QString number = QString::number(status);
        // A text without the %1 marker would lose the number in arg(), so state 40 is then added
        // at the end as a space and 40.
        text = unknown.contains(QLatin1String("%1")) ? unknown.arg(number)
                                                     : unknown + QLatin1Char(' ') + number;
    }
    return text;
}

// Puts the row's immediate value into the given text. The number format of the live source is used
// when there is one; otherwise the value gets six significant digits, so 1234567 reads
// 1.23457e+06.
QString CalculatorWidget::FormatValueHint(int row, int textId) const
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && row >= 0 && row < scope->GetLineCount() ? scope->GetExpressionAccess(row) : nullptr;
    // Not-a-number marks a missing expression, so that no real value such as 0 is shown for it.
    const double value = expression ? expression->GetImmediateValue() : std::nan("");
    ZData::IDataSource* source = expression ? LiveSourceOf(expression->GetDataSourceId()) : nullptr;
    QString formatted;
    if (source) {
        ZNumberFormatter formatter = source->GetNumberFormatter();
        formatted = formatter.FormatValue(value);
    } else {
        formatted = QString::number(value, 'g', 6);
    }
    return ZResourceManager::GetString(textId).arg(formatted, 0, QLatin1Char(' '));
}

// Gives -1 for a null id or when there is no scope, so callers have to check the result before
// using it as a row.
int CalculatorWidget::RowOfDataSource(const QUuid& dataSourceId) const
{
    ZCalcScopeContainer* scope = Scope();
    return scope && !dataSourceId.isNull() ? scope->FindLineById(dataSourceId) : -1;
}

// Selecting the current row again does nothing, and neither does any selection while the current
// one lies outside the known rows. The new index itself is checked in SelectRow.
void CalculatorWidget::OnSelectExpression(int index)
{
    if (index != mSelectedRow && mSelectedRow >= 0 && mSelectedRow < mRowCount)
        SelectRow(index);
}

// Adds the source's token and the formula in two MathML formats to the drag. Without a live source
// nothing is added, even if the row has a formula that could be shown.
void CalculatorWidget::OnMMLDragStarted(int, QMimeData* data)
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && data && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetExpressionAccess(mSelectedRow)
        : nullptr;
    ZData::IDataSource* source = expression ? LiveSourceOf(expression->GetDataSourceId()) : nullptr;
    if (!source)
        return;
    const ZDataToken token = source->GetDataToken();
    // A token with a null id is left out, but the formula formats are still added.
    if (!token.GetEUID().isNull())
        token.WriteToMimeData(*data);
    const QString mathml = expression->GetDisplayText(false, false, true);
    if (mathml.isEmpty())
        return;
    // UTF-16 code units in memory order, as the clipboard convention of that format wants them.
    const QByteArray bytes(reinterpret_cast<const char*>(mathml.utf16()), mathml.size() * 2);
    // The length in bytes is twice the number of code units: 10 units give 20 bytes, with no
    // terminating zero. The second format carries the same text as UTF-8.
    data->setData(QString::fromLatin1(WindowsMathMLFormat), bytes);
    data->setData(QString::fromLatin1(MathMLFormat), mathml.toUtf8());
}

void CalculatorWidget::SlotDeleteCalculation()
{
    // An open edit is cancelled before the row is examined, so the checks and the command below
    // deal with the stored row and not with half-typed text.
    if (CalcEntryWidget)
        CalcEntryWidget->CancelEditing();
    ZCalcScopeContainer* scope = Scope();
    if (!scope || mSelectedRow < 0 || mSelectedRow >= scope->GetLineCount())
        return;
    ZCalcParserLib::ICalculationExpressionAccess* expression = scope->GetExpressionAccess(mSelectedRow);
    const bool empty
        = !expression || expression->GetState() == EmptyRowState || scope->IsLineEmpty(mSelectedRow);
    // An empty row at the very end stays: with five lines, an empty row 4 is kept. An empty row
    // further up is removed, and so is a filled last row.
    if (empty && scope->GetLineCount() == mSelectedRow + 1)
        return;
    PushAsOneStep(new RemoveCalculatorExpressionCommand(this, mSelectedRow));
}

// Has two uses. During an edit it commits the typed text; otherwise it recalculates the selected
// row if its source is a calculated measurement.
void CalculatorWidget::SlotAcceptCalculation()
{
    if (CalcEntryWidget && CalcEntryWidget->IsEditing()) {
        // The request is set before the focus moves, so it is already in place when the editor
        // loses the focus.
        CalcEntryWidget->SetCommitRequest(true);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetExpressionAccess(mSelectedRow)
        : nullptr;
    ZData::IDataSource* source = expression ? LiveSourceOf(expression->GetDataSourceId()) : nullptr;
    if (source && source->GetSourceType() == CalculatedMeasurementType) {
        if (auto* measurement = dynamic_cast<ZData::ICalculationMeasurement*>(source))
            measurement->Recalculate(false);
    }
}

void CalculatorWidget::SlotMoveCalculationUp()
{
    if (mSelectedRow > 0 && mSelectedRow < RowCount())
        ZUndoStack::Instance()->Push(new MoveExpressionCommand(this, mSelectedRow, mSelectedRow - 1));
}

// The target means "before this row", so one step down is plus two: with four rows, row 1 goes
// before row 3 and ends up as row 2. Plus one would put it before its own successor, where it
// already stands. The check keeps the target at or below the row count.
void CalculatorWidget::SlotMoveCalculationDown()
{
    if (mSelectedRow >= 0 && mSelectedRow < RowCount() - 1)
        ZUndoStack::Instance()->Push(new MoveExpressionCommand(this, mSelectedRow, mSelectedRow + 2));
}

// The part to toggle is read from the data of the QAction that sent the signal, so a direct call
// has no sender and does nothing. Data that is not a number, or lies outside 0 to ComponentCount -
// 1, is ignored.
void CalculatorWidget::SlotToggleComponentVisibility(bool checked)
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    bool known = false;
    const int component = action->data().toInt(&known);
    if (!known || component < 0 || component >= ComponentCount)
        return;
    ZUndoStack::Instance()->Push(new ChangeCalculatorComponentsVisibilityCommand(this, component, checked));
}

// Opens the property popup for the source of the selected row. The adapters are created on the
// first request for an id and reused by later ones.
void CalculatorWidget::OnEditCalculationProperties()
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetExpressionAccess(mSelectedRow)
        : nullptr;
    const QUuid id = expression ? expression->GetDataSourceId() : QUuid();
    ZData::IDataSource* source = LiveSourceOf(id);
    if (!source)
        return;
    auto entry = mPropertyAdapters.find(id);
    if (entry == mPropertyAdapters.end()) {
        PropertyAdapters adapters;
        adapters.mMeasurement = new PropertyDataMeasurementAdapter(source, false);
        adapters.mFormatter = new PropertyNumberFormatterAdapter(source, false);
        if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source))
            adapters.mDataSet = new PropertyDataSetAdapter(single);
        // Taken once for each new map entry, not for each popup. DropPropertyAdapters and
        // OnDataSourceDeleted each give back this one count when they delete the adapters.
        source->IncrementUseCount();
        entry = mPropertyAdapters.insert(id, adapters);
        ZDataRepository* repository = ZDataRepository::Instance();
        // One handler serves all entries. The flag prevents a second registration, which would
        // call the handler twice for one deletion.
        if (repository && !mWatchingDeletions) {
            repository->DataSourceDeleted.AddHandler(
                ZTwoArgDelegate(this, &CalculatorWidget::OnDataSourceDeleted));
            mWatchingDeletions = true;
        }
    }
    // The entry made above stays in the map even when there is nothing to show, so its use count
    // is held as well.
    if (!PropertyUtils::HasFacingProperties(entry->mMeasurement, 1))
        return;
    const QRect place = CalcEntryWidget ? CalcEntryWidget->CurrentRowRect() : rect();
    QList<QPair<QObject*, int>> objects { { entry->mMeasurement, 1 }, { entry->mFormatter, 1 } };
    // Only sources with a single value have this adapter; for the others the pointer is null.
    if (entry->mDataSet)
        objects.append({ entry->mDataSet, 1 });
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowPropertyPopup(this, objects, QRectF(place), id);
    else
        qWarning() << "The calculator has no workspace to show the properties in";
}

// Frees the adapters and gives back the use count taken with them. The struct is reset so that no
// freed pointers remain, but removing the map entry is left to the caller. A source that can no
// longer be found has no count to return.
void CalculatorWidget::DropPropertyAdapters(const QUuid& id, PropertyAdapters& adapters)
{
    delete adapters.mMeasurement;
    delete adapters.mFormatter;
    delete adapters.mDataSet;
    adapters = PropertyAdapters();
    if (ZData::IDataSource* source = LiveSourceOf(id))
        source->DecrementUseCount();
}

void CalculatorWidget::OnDataSourceDeleted(
    ZData::IRepository& repository, ZData::ZDataSourceDeletedEventArgs& args)
{
    // A source kept for undo can come back, so its adapters and use count are left in place.
    if (args.mKeptForUndo || !args.mSource)
        return;
    auto entry = mPropertyAdapters.find(args.mSource->GetEUID());
    if (entry == mPropertyAdapters.end())
        return;
    delete entry->mMeasurement;
    delete entry->mFormatter;
    delete entry->mDataSet;
    args.mSource->DecrementUseCount();
    mPropertyAdapters.erase(entry);
    // With the last entry gone the handler is taken off and the flag cleared, so that the next new
    // entry registers it again.
    if (mPropertyAdapters.isEmpty()) {
        repository.DataSourceDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &CalculatorWidget::OnDataSourceDeleted));
        mWatchingDeletions = false;
    }
}

// Switches the timer mode when timer is true and the angle mode otherwise, then records the result
// for the selected row as an undo step.
void CalculatorWidget::ChangeMode(bool timer, bool state)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParserConfiguration* configuration
        = manager ? manager->GetParserConfiguration() : nullptr;
    if (!configuration)
        return;
    // An unchanged mode ends here, so a button that is merely set to the current state does not
    // create an undo step.
    if ((timer ? configuration->GetUsesTM() : configuration->GetUsesDegrees()) == state)
        return;
    if (timer)
        configuration->SetUsesTM(state);
    else
        configuration->SetUsesDegrees(state);
    // During an edit only the parser configuration changes; the stored row gets no command.
    if (CalcEntryWidget && CalcEntryWidget->IsEditing())
        return;
    ZCalcExpressionSettings settings;
    // Read after the switch, so the command carries the new mode together with the other settings
    // as they stand.
    configuration->GetExpressionSettings(settings);
    ZUndoStack::Instance()->Push(new SetCalculatorConfigurationCommand(this, mSelectedRow, settings));
}

void CalculatorWidget::OnAngleModeChanged(bool useDegrees)
{
    ChangeMode(false, useDegrees);
}

void CalculatorWidget::OnTimerModeChanged(bool state)
{
    ChangeMode(true, state);
}

void CalculatorWidget::OnExpressionViewClicked()
{
    if (!CalcEntryWidget)
        return;
    // A formula being edited keeps the keys; a unit being edited is kept as Enter keeps it, and the
    // formula of the row the table then goes on to is edited.
    if (QWidget* editor = CalcEntryWidget->CurrentExpressionEditor()) {
        editor->setFocus(Qt::MouseFocusReason);
        return;
    }
    CalcEntryWidget->CommitEditing();
    // Checked only after the commit, which can change both the rows and the selection.
    if (mSelectedRow < 0 || mSelectedRow >= RowCount())
        SelectLastEmptyRow();
    CalcEntryWidget->SelectAndEdit(mSelectedRow, false, false);
}

void CalculatorWidget::SlotIncreaseHeight()
{
    if (CalcEntryWidget)
        CalcEntryWidget->ChangeHeight(60);
}

void CalculatorWidget::SlotDecreaseHeight()
{
    if (CalcEntryWidget)
        CalcEntryWidget->ChangeHeight(-60);
}

void CalculatorWidget::OnVisibilityChanged(bool visible)
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetExpressionAccess(mSelectedRow)
        : nullptr;
    // Applied straight to the source without an undo command, unlike the toggles for the parts of
    // the window.
    if (ZData::IDataSource* source = expression ? LiveSourceOf(expression->GetDataSourceId()) : nullptr)
        source->SetVisible(visible);
}

void CalculatorWidget::OnInsertText(const QString& text)
{
    emit InsertText(text);
}

void CalculatorWidget::OnDataSourceMenuItemSelected(QAction* action)
{
    emit DataSourceMenuAction(action);
}

void CalculatorWidget::OnCurrentHintChanged(const QString& hintText)
{
    if (CalcHintLabel)
        CalcHintLabel->setText(hintText);
}

// Writes to the same label as OnCurrentHintChanged, so the later call wins. UpdateRowDescription
// also uses it to explain a failing function.
void CalculatorWidget::OnHoveredOverFunctionText(ZCalcParserLib::FuncType funcType)
{
    if (CalcHintLabel)
        CalcHintLabel->setText(GetFunctionHint(funcType));
}

// Takes over the scope's row count first, then looks through the changed lines to decide what has
// to be redrawn.
void CalculatorWidget::OnScopeChanged(ZCalcParserLib::ICalculationScopeContainer* container)
{
    if (!container)
        return;
    const int count = container->GetLineCount();
    if (count != mRowCount) {
        mRowCount = count;
        // A selection beyond the end falls back to the first row: with row 4 selected and three
        // rows left, it becomes 0. This comes before the loop, so changed lines are compared with
        // the corrected selection.
        if (mSelectedRow >= mRowCount)
            mSelectedRow = 0;
    }
    bool refresh = false;
    bool selectionChanged = false;
    for (int i = 0; i < container->GetChangedLineCount(); ++i) {
        const int row = container->GetChangedLine(i);
        // A reported line beyond the current count has no row to redraw and does not cause a
        // refresh.
        if (row >= 0 && row < mRowCount)
            refresh = true;
        if (row == mSelectedRow)
            selectionChanged = true;
    }
    if (refresh && CalcEntryWidget)
        CalcEntryWidget->RefreshRows();
    if (selectionChanged) {
        UpdateExpressionDisplay();
        UpdateRowDescription();
    }
    // Done on every change, since the count can alter which moves are possible even if the
    // selected row is not among the changed lines.
    UpdateMoveButtons();
}

void CalculatorWidget::OnDuplicateAssignmentQuery(
    ZCalcParserLib::ICalculationScopeContainer*, ZCalcDuplicateAssignmentQueryEventArgs* args)
{
    if (args)
        AnswerDuplicateAssignmentQuery(*args);
}

// Writes one debug line for each row that has a live source, with its name, unit and id.
void CalculatorWidget::SlotSpewDataSourcesToOutput()
{
    ZCalcScopeContainer* scope = Scope();
    for (int row = 0; scope && row < scope->GetLineCount(); ++row) {
        ZCalcParserLib::ICalculationExpressionAccess* expression = scope->GetExpressionAccess(row);
        ZData::IDataSource* source = expression ? LiveSourceOf(expression->GetDataSourceId()) : nullptr;
        if (!source)
            continue;
        // Any type other than 101 and 1005 is labelled as a measurement.
        const char* prefix = source->GetSourceType() == 101 ? "Found Calculation value "
            : source->GetSourceType() == 1005               ? "Found Model Range "
                                                            : "Found Calculation measurement ";
        qDebug().noquote() << QString::fromLatin1(prefix) + source->GetDisplayLongName()
                + QStringLiteral(" (") + source->GetUnitName() + QStringLiteral(") ")
                + source->GetEUID().toString();
    }
}
