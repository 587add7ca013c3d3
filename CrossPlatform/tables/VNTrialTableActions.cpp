/*
 * Turns what the user does in the trial table into commands, current-trial changes, metadata and
 * saved state. The row map links table rows to trials and runs, so selections, the current cell
 * and context menu clicks are translated through it before anything acts on a trial. Column and
 * trial changes are pushed as undo commands, and an open cell edit is finished before a column is
 * created or inserted. Filtering and sorting first make sure that the table's private data sets
 * exist and then hand a trial list with order flags to ApplyOrder. Adding, removing, moving and
 * choosing trials needs the installed ITrialTableActions; without it the request is logged and
 * dropped.
 */
#include "CrossPlatform/tables/VNTrialTable.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/tables/ExperimentTrialMenuManager.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/ITrialTableActions.h"
#include "CrossPlatform/tables/VNCreateDataParameterCommand.h"
#include "CrossPlatform/tables/VNInsertDataParameterCalculationCommand.h"
#include "CrossPlatform/tables/VNInsertDataParameterColumnCommand.h"
#include "CrossPlatform/tables/VNInsertTrialFunctionCalculationCommand.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNToolCellValueCommand.h"
#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialHeaderTable.h"
#include "CrossPlatform/tables/VNTrialIndexTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IToolListenerService.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUndoCommand>

#include <algorithm>
#include <cmath>

namespace {

const QString BorderColorElement = QStringLiteral("SelectedTrialBorderColor");
constexpr int ActionNewKindText = 13360;
constexpr int ActionRunParameterText = 13363;
constexpr int ActionTrialParameterText = 13364;
constexpr int ActionRunCalculationText = 13365;
constexpr int ActionTrialCalculationText = 13366;
constexpr int ActionStatisticChoiceText = 13362;
constexpr int InsertTrialCalcText = 11576;
constexpr int InsertTrialCalcTip = 11577;
constexpr int TrialIndexText = 13371;
constexpr int TrialIndexHelp = 13372;
constexpr int BorderColorText = 13373;
constexpr int BorderColorHelp = 13374;
constexpr int LayoutCategoryText = 11595;
// Runs parallel to StatisticArguments and to the first five calculation choices, so all three must
// keep the same order. The slots further down fix the positions: mean, standard deviation,
// minimum, maximum, count.
constexpr int StatisticFunctions[] = { 68, 69, 66, 67, 70 };
constexpr int StatisticArguments[] = { 10190, 10191, 10188, 10189, 10192 };
// Lower bound on the decimals of a numeric tool value; a number that needs more gets more.
constexpr int MinimumToolDecimals = 8;
// Compared with the group that GetParameterInfo reports when IsTrialCellEditable looks for run
// parameters.
constexpr int ActionRunGroup = 1;

QString ActionText(int id)
{
    return ZResourceManager::GetString(id);
}

ZDataParameterManager* ActionParameters()
{
    return ZDataRepository::GetDataParameterManager();
}

// A trial's name parameter; false when it cannot be read.
bool ActionTrialName(int trial, QString& name)
{
    // GetTrialParameterValue reports success as 0. On failure the caller's name is left untouched.
    ZDataParameterManager* parameters = ActionParameters();
    QVariant value;
    if (!parameters
        || parameters->GetTrialParameterValue(value, uint32_t(trial), BuiltInParameterIds[TrialNameParameter])
            != 0)
        return false;
    name = value.toString();
    return true;
}

// The decimals a value shows in its shortest exact form.
int ActionOwnDecimals(double value)
{
    // Prints 15 decimals and strips the trailing zeros. 0.25 becomes "0.250000000000000", the last
    // digit kept is at index 3 and the point at index 1, which gives 2. For 3.0 the loop stops at
    // the point and gives 0. Digits beyond the 15th decimal are not counted.
    const QString text = QString::number(value, 'f', 15);
    const int point = text.indexOf(QLatin1Char('.'));
    // Infinity and NaN print without a point and count as having no decimals.
    if (point < 0)
        return 0;
    int last = text.size() - 1;
    while (last > point && text.at(last) == QLatin1Char('0'))
        --last;
    return last - point;
}

void LogMissingActions(const char* what)
{
    qWarning().noquote() << QStringLiteral(
        "VNTrialTable: no trial actions installed for %1; nothing was done")
                                .arg(QLatin1String(what));
}

} // namespace

// ---- current trial and current cell ----

bool VNTrialTable::GetCurrentTrialRows(int& first, int& last) const
{
    // Trial 0 stands for no current trial. In that case the row map is not asked, and first and
    // last keep the caller's values.
    return mCurrentTrial != 0 && mRows.RowsOfTrial(mCurrentTrial, first, last);
}

void VNTrialTable::KeepCurrentCell()
{
    ZDataContentTable* content = GetContentTable();
    int first = 0;
    int last = 0;
    if (!content || !GetCurrentTrialRows(first, last))
        return;
    // A current cell that already lies in the trial's rows is left alone, so the user's selection
    // survives. With trial rows 4 to 6 and the current cell at row 2, column 3, the cell moves to
    // row 4, column 3.
    const ZTableSupport::Cell current = content->GetCurrentCell();
    if (current.IsValid() && current.row >= first && current.row <= last)
        return;
    // Both sections are cleared before the new cell is selected; otherwise the old selection in
    // the index would remain next to the new current cell.
    content->ClearSelection(false);
    if (ZIndexTable* index = GetIndexTable())
        index->ClearSelection(false);
    // The column is kept so that the user stays in the same parameter; column 0 serves when there
    // was no valid cell.
    content->SelectCell(first, current.IsValid() ? current.column : 0, false);
}

void VNTrialTable::OnCurrentCellChanged()
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    const ZTableSupport::Cell current = content->GetCurrentCell();
    // The choices are updated even without a valid cell; -1 then brings them to the state that
    // belongs to no column.
    SetTrialCalcChoicesFor(current.IsValid() ? current.column : -1);
    if (!current.IsValid())
        return;
    const auto found = mRows.RowTrials().constFind(current.row);
    // A row that the map does not know belongs to no trial, so the previous current trial stays.
    if (found == mRows.RowTrials().cend())
        return;
    const bool changed = mCurrentTrial != found.value();
    // The member is set before the repository is told, so code that asks this table for its
    // current trial during SetCurrentTrial gets the new one. The comparison in the next step keeps
    // a trial that is already current from being set again.
    mCurrentTrial = found.value();
    if (mTrials && int(mTrials->GetCurrentTrialNumber()) != mCurrentTrial)
        mTrials->SetCurrentTrial(uint32_t(mCurrentTrial));
    // Moving between rows of one trial needs no repaint here. When the trial changes, the table
    // and both sections are repainted, because the frame around the trial's rows moves.
    if (changed) {
        update();
        if (ZIndexTable* index = GetIndexTable())
            index->update();
        content->update();
    }
}

bool VNTrialTable::IsTrialCellEditable(int row, int column) const
{
    // Works by exclusion: a row outside the map is read-only, and any cell of a trial that has
    // runs passes. Only for a trial without runs is the column's parameter looked up.
    const auto found = mRows.RowTrials().constFind(row);
    if (found == mRows.RowTrials().cend())
        return false;
    ZDataParameterManager* parameters = ActionParameters();
    if (!parameters || parameters->GetRunCountOfTrial(uint32_t(found.value())) > 0)
        return true;
    // The cell is refused only when the lookup succeeds and reports the run group with no
    // attributes. A column without a measurement or a failed lookup leaves the cell editable as
    // far as this rule goes.
    const QUuid euid = ColumnToken(column).GetEUID();
    int32_t group = 0;
    int32_t attributes = 0;
    QString name;
    if (!euid.isNull() && parameters->GetParameterInfo(euid, group, name, attributes) == 0
        && group == ActionRunGroup && attributes == 0)
        return false;
    return true;
}

// ---- the calculation choices ----

void VNTrialTable::FillTrialCalcChoices()
{
    // The order built here is a contract: entries 0 to 4 are the statistics, 5 is the trial
    // calculation and 6 the run calculation. SetTrialCalcChoicesFor builds its flags in this order
    // and SetInsertTrialCalcColumn acts on the index, so a new entry has to be added in all three.
    QStringList names;
    QList<bool> flags;
    for (int i = 0; i < 5; ++i) {
        names << ActionText(ActionStatisticChoiceText).arg(ActionText(StatisticArguments[i]));
        flags << false;
    }
    names << ActionText(ActionTrialCalculationText) << ActionText(ActionRunCalculationText);
    flags << true << true;
    // Index -1 means that nothing is chosen. The first flags equal those for no column: statistics
    // off, both calculations on.
    mCalcChoices = ZListType(-1, names, flags);
}

void VNTrialTable::SetTrialCalcChoicesFor(int column)
{
    // The column's level decides what can be inserted. A run-level column offers the five
    // statistics and a run calculation, a trial-level column only a trial calculation, and any
    // other column, or none, both calculations without statistics.
    const int type = column >= 0 ? ColumnSourceType(column) : 0;
    bool statistics = false;
    bool trialCalc = true;
    bool runCalc = true;
    if (column >= 0 && VNTrialHeaderTable::IsRunLevel(type)) {
        statistics = true;
        trialCalc = false;
    } else if (column >= 0 && VNTrialHeaderTable::IsTrialLevel(type)) {
        runCalc = false;
    }
    // Only the flags are replaced; the names stay as FillTrialCalcChoices set them. For a
    // run-level column the list is five times true, then false for the trial and true for the run
    // calculation.
    QList<bool> flags;
    for (int i = 0; i < 5; ++i)
        flags << statistics;
    flags << trialCalc << runCalc;
    mCalcChoices.SetFlags(flags);
}

void VNTrialTable::SetInsertTrialCalcColumn(const ZListType& value)
{
    // A negative index is the unchosen state and does nothing, and so does an index above 6. Index
    // 2, for example, inserts the statistic in StatisticFunctions[2], applied to the current
    // cell's column.
    const int index = value.GetIndex();
    if (index < 0)
        return;
    if (index < 5)
        SlotInsertTrialStatisticParameterCalculationColumn(StatisticFunctions[index]);
    else if (index == 5)
        SlotInsertTrialParameterCalculationColumn();
    else if (index == 6)
        SlotInsertRunParameterCalculationColumn();
}

// ---- new columns ----

void VNTrialTable::CommitCellEdit()
{
    // Called before a column command is pushed, so that no editor is still open on a cell when the
    // columns change beneath it.
    if (ZDataContentTable* content = GetContentTable())
        if (content->IsEditing())
            content->FinishCellEdit(true, false);
}

void VNTrialTable::SlotUserRequestedNewRunParameterInColumn(int columnIndex)
{
    CommitCellEdit();
    IDataTableCommandFactory::Push(new VNCreateDataParameterCommand(mHeader, GetContentTable(), columnIndex,
        VNTrialHeaderTable::RunParameterType, true,
        ActionText(ActionNewKindText).arg(ActionText(ActionRunParameterText))));
}

void VNTrialTable::SlotUserRequestedNewTrialParameterInColumn(int columnIndex)
{
    CommitCellEdit();
    IDataTableCommandFactory::Push(new VNCreateDataParameterCommand(mHeader, GetContentTable(), columnIndex,
        VNTrialHeaderTable::TrialParameterType, true,
        ActionText(ActionNewKindText).arg(ActionText(ActionTrialParameterText))));
}

void VNTrialTable::SlotUserRequestedNewRunParameterCalcInColumn(int columnIndex)
{
    CommitCellEdit();
    IDataTableCommandFactory::Push(new VNInsertDataParameterCalculationCommand(mHeader, GetContentTable(),
        columnIndex, VNTrialHeaderTable::RunCalculationType, true,
        ActionText(ActionNewKindText).arg(ActionText(ActionRunCalculationText))));
    // The editor is opened after the push, because it works on the calculation that the command
    // puts into this column.
    ShowCalculationEditorForColumn(columnIndex);
}

void VNTrialTable::SlotUserRequestedNewTrialParameterCalcInColumn(int columnIndex)
{
    CommitCellEdit();
    IDataTableCommandFactory::Push(new VNInsertDataParameterCalculationCommand(mHeader, GetContentTable(),
        columnIndex, VNTrialHeaderTable::TrialCalculationType, true,
        ActionText(ActionNewKindText).arg(ActionText(ActionTrialCalculationText))));
    ShowCalculationEditorForColumn(columnIndex);
}

void VNTrialTable::SlotUserRequestedNewTrialMeanCalcInColumn(int columnIndex)
{
    SlotUserRequestedNewTrialStatisticCalcInColumn(columnIndex, StatisticFunctions[0]);
}

void VNTrialTable::SlotUserRequestedNewTrialStddevCalcInColumn(int columnIndex)
{
    SlotUserRequestedNewTrialStatisticCalcInColumn(columnIndex, StatisticFunctions[1]);
}

void VNTrialTable::SlotUserRequestedNewTrialMinCalcInColumn(int columnIndex)
{
    SlotUserRequestedNewTrialStatisticCalcInColumn(columnIndex, StatisticFunctions[2]);
}

void VNTrialTable::SlotUserRequestedNewTrialMaxCalcInColumn(int columnIndex)
{
    SlotUserRequestedNewTrialStatisticCalcInColumn(columnIndex, StatisticFunctions[3]);
}

void VNTrialTable::SlotUserRequestedNewTrialCountCalcInColumn(int columnIndex)
{
    SlotUserRequestedNewTrialStatisticCalcInColumn(columnIndex, StatisticFunctions[4]);
}

// Common path of the five statistic slots above, which differ only in the function they pass.
// Unlike the Insert slots, it addresses the column the caller names and not the current cell.
void VNTrialTable::SlotUserRequestedNewTrialStatisticCalcInColumn(int columnIndex, int funcType)
{
    CommitCellEdit();
    IDataTableCommandFactory::Push(new VNInsertTrialFunctionCalculationCommand(mHeader, GetContentTable(),
        columnIndex, VNTrialHeaderTable::TrialCalculationType, true,
        ActionText(ActionNewKindText).arg(ActionText(ActionTrialCalculationText)), funcType, -1));
    ShowCalculationEditorForColumn(columnIndex);
}

void VNTrialTable::PushDataParameterColumn(int kind, int funcType, int sourceColumn)
{
    // Shared end of the Insert slots. A sourceColumn of -1 means that there is no column to
    // calculate from, as for a plain trial or run calculation.
    CommitCellEdit();
    IDataTableCommandFactory::Push(new VNInsertDataParameterColumnCommand(
        this, mHeader, GetContentTable(), kind, true, funcType, sourceColumn));
    // The new column can change which properties are enabled and which choices apply, so they are
    // announced again after the push.
    emit UpdateProperties(true);
}

void VNTrialTable::SlotInsertTrialStatisticParameterCalculationColumn(int funcType)
{
    // The statistic takes its values from the current cell's column. The column is read before
    // PushDataParameterColumn finishes an open edit, so a cell move caused by that cannot change
    // the source.
    ZDataContentTable* content = GetContentTable();
    const ZTableSupport::Cell current = content ? content->GetCurrentCell() : ZTableSupport::Cell();
    PushDataParameterColumn(
        VNTrialHeaderTable::TrialCalculationType, funcType, current.IsValid() ? current.column : -1);
}

void VNTrialTable::SlotInsertTrialParameterCalculationColumn()
{
    PushDataParameterColumn(
        VNTrialHeaderTable::TrialCalculationType, VNInsertDataParameterColumnCommand::NoFunction, -1);
}

void VNTrialTable::SlotInsertRunParameterCalculationColumn()
{
    PushDataParameterColumn(
        VNTrialHeaderTable::RunCalculationType, VNInsertDataParameterColumnCommand::NoFunction, -1);
}

// ---- default columns ----

void VNTrialTable::InitializeContent()
{
    // The flag is shared by all trial tables, so a further new table gets no default columns until
    // it has been cleared.
    if (DefaultColumnsMade())
        return;
    // Column 0 belongs to the run number that the header supplies, so the defaults start at column
    // 1. These commands pass false and an empty text where the user's slots pass true and a
    // display text.
    IDataTableCommandFactory::Push(new VNCreateDataParameterCommand(
        mHeader, GetContentTable(), 1, VNTrialHeaderTable::TrialParameterType, false, QString()));
    IDataTableCommandFactory::Push(new VNCreateDataParameterCommand(
        mHeader, GetContentTable(), 2, VNTrialHeaderTable::RunParameterType, false, QString()));
    SetDefaultColumnsMade(true);
}

void VNTrialTable::OnCreatedByUser(const QUuid&)
{
    InitializeContent();
}

// ---- trials ----

void VNTrialTable::SlotAddTrial()
{
    ZDataParameterManager* parameters = ActionParameters();
    if (!parameters)
        return;
    // The new number is one above the highest in use, and gaps are not filled: trials 1, 2 and 5
    // lead to 6. Without trials the first one gets 1.
    uint32_t highest = 0;
    for (uint32_t trial : parameters->GetTrialNumbers())
        highest = std::max(highest, trial);
    ITrialTableActions* actions = ITrialTableActions::Instance();
    if (!actions)
        return LogMissingActions("adding a trial");
    IDataTableCommandFactory::Push(actions->AddTrial(int(highest + 1), true));
}

ZCheckListWithStateType VNTrialTable::GetRemoveTrial() const
{
    // Index -1 with the state off is the neutral value; handing it back to SetRemoveTrial returns
    // at once without a question.
    ZCheckListWithStateType value;
    value.mNames = ExperimentTrialMenuManager::Instance().GetTrialNames();
    value.mState = false;
    value.mIndex = -1;
    return value;
}

void VNTrialTable::SetRemoveTrial(const ZCheckListWithStateType& value)
{
    // The trial comes from one of two sources: with the state on, from the selected cell;
    // otherwise from the position chosen in the list of trial names. A result of 0 means no trial,
    // and then no question is asked.
    int trial = 0;
    if (value.mState) {
        ZDataContentTable* content = GetContentTable();
        const QVector<ZTableSupport::CellRange> ranges
            = content ? content->GetSelectionRanges() : QVector<ZTableSupport::CellRange>();
        // Accepts exactly one selected cell, where anchor and far corner are the same. A larger or
        // split selection does not name a single trial and leaves 0.
        if (ranges.size() == 1 && ranges.first().anchor == ranges.first().far)
            trial = mRows.RowTrials().value(ranges.first().anchor.row, 0);
    } else {
        if (value.mIndex < 0)
            return;
        // The index refers to the list that GetRemoveTrial filled with names, so the manager must
        // keep names and numbers in the same order. An index past the end gives 0.
        trial = ExperimentTrialMenuManager::Instance().GetTrialNumbers().value(value.mIndex, 0);
    }
    QString name;
    if (trial > 0 && ActionTrialName(trial, name)) {
        ZAskRequest request;
        request.mId = QStringLiteral("RemoveTrial");
        request.mKind = ZAskKind::Question;
        request.mTitle = ActionText(RemoveTrialTitle);
        // The asker shows plain text: a name with markup stays as it is written.
        request.mText = ActionText(RemoveTrialQuestion).arg(name);
        request.mButtons = ZAskButton::Yes | ZAskButton::No;
        // Fetched before the question, so that the user is not asked to confirm a removal that
        // cannot be carried out.
        ITrialTableActions* actions = ITrialTableActions::Instance();
        if (!actions) {
            LogMissingActions("removing a trial");
        } else if (IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes) {
            // The command is made only after a yes; a no leaves nothing behind.
            QUndoCommand* command = actions->DeleteTrial(trial);
            ZUndoStack* stack = ZUndoStack::Instance();
            if (command && stack) {
                // The macro borrows the command's text, so the removal appears in the undo list
                // under that name. The text is read before the push hands the command to the
                // stack.
                stack->BeginMacro(command->text());
                stack->Push(command);
                stack->EndMacro();
            } else {
                IDataTableCommandFactory::Push(command);
            }
        }
    }
    // Also reached after a no or without a trial, so the property display drops the value the user
    // picked.
    emit UpdateProperties(true);
}

// ---- filter and sort ----

void VNTrialTable::SlotShowTrialFilterDialog()
{
    ITrialTableActions* actions = ITrialTableActions::Instance();
    if (!actions)
        return LogMissingActions("filtering trials");
    QVector<int> selected;
    // A false result leaves the order, the sets and the rows as they are.
    if (!actions->ChooseTrials(selected))
        return;
    // Must come before ApplyOrder, because the filter goes into the table's own sets and other
    // displays keep the shared order.
    EnsurePrivateSets();
    ZDataParameterManager* parameters = ActionParameters();
    const int all = parameters ? parameters->GetTrialNumbers().size() : 0;
    // Choosing 3 of 5 trials is a filter; choosing 5 of 5 is the way back to the unfiltered table.
    // The filter passes its flag alone, whereas sorting adds its flag to those already set.
    if (selected.size() < all) {
        ApplyOrder(FilteredFlag, selected);
        return;
    }
    // Showing every trial also gives up a sort, since the trial order and both flags are reset
    // together.
    mTrialOrder.clear();
    mOrderFlags = 0;
    ZDataContentTable* content = GetContentTable();
    const int columns = content ? content->GetColumnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        const ZDataToken token = ColumnToken(column);
        if (token.GetEUID().isNull())
            continue;
        // Flags 0 with an empty list take the filter off the set this column shows. A trial-level
        // column also has it removed from the private trial set, which it need not be showing at
        // the moment.
        SetTrialFilterOf(token.GetEUID(), token.GetDataSetID(), 0, {});
        if (VNTrialHeaderTable::IsTrialLevel(ColumnSourceType(column)))
            SetTrialFilterOf(token.GetEUID(), mTrialSetId, 0, {});
    }
    // The rows come first: KeepCurrentCell looks up the current trial's rows in the map, which
    // would otherwise still describe the filtered table.
    RebuildRows();
    SlotTrialTableRefreshMergeRules();
    KeepCurrentCell();
    update();
}

int VNTrialTable::SortableColumn() const
{
    ZDataContentTable* content = GetContentTable();
    // Needs one selection range that is one column wide; its number of rows does not matter. A
    // range over columns 2 to 3 gives -1, as does a run-level column. The Sort button is enabled
    // by this same test.
    if (!content || content->GetSelectionRanges().size() != 1)
        return -1;
    const QPair<int, int> columns = content->GetSelectionRanges().first().GetColumnSpan();
    if (columns.first != columns.second || columns.first < 0)
        return -1;
    return VNTrialHeaderTable::IsTrialLevel(ColumnSourceType(columns.first)) ? columns.first : -1;
}

void VNTrialTable::SlotSortCurrentColumn()
{
    // Without a single trial-level column selected nothing changes: no trial may vanish from view.
    const int column = SortableColumn();
    if (column < 0)
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid euid = ColumnToken(column).GetEUID();
    ZData::IDataMeasurement* measurement = repository ? repository->GetMeasurement(euid) : nullptr;
    ZData::IDataParameterReferenceMeasurementAccess* values
        = measurement ? measurement->GetDataParameterPart() : nullptr;
    if (!values) {
        qWarning().noquote()
            << QStringLiteral("VNTrialTable: column %1 has no trial values to sort by").arg(column);
        return;
    }
    // The sort starts from the list of trials in use now, so a filter stays in force and trials
    // with equal or missing keys can be placed relative to their present order.
    const QVector<int> previous = TrialList();
    QHash<int, QString> texts;
    bool numeric = true;
    for (int trial : previous) {
        QVariant text;
        // A trial whose value cannot be read or is empty gets no key. It also has no say in
        // whether the column counts as numeric, so gaps do not turn a numeric column into text.
        if (values->GetTrialValueText(trial, text) != 0 || text.toString().isEmpty())
            continue;
        texts.insert(trial, text.toString());
        bool ok = false;
        ZTextValue::ParseNumber(text.toString(), ok);
        // One value that is not a number makes the whole column text. The keys therefore need a
        // second pass: only after all trials were read is it known which kind to use.
        numeric = numeric && ok;
    }
    QHash<int, QVariant> keys;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        bool ok = false;
        const double number = ZTextValue::ParseNumber(it.value(), ok);
        // All keys have the same kind, so numbers and texts are never compared with each other. As
        // numbers 9 comes before 10, while as text "10" would come before "9".
        keys.insert(it.key(), numeric ? QVariant(number) : QVariant(it.value()));
    }
    EnsurePrivateSets();
    // The new flag is added to the present ones: a filtered table has 1 and becomes 1 | 2 = 3.
    ApplyOrder(mOrderFlags | SortedFlag, VNTrialRowMap::SortByKeys(previous, keys));
}

// ---- context menu: move a run ----

void VNTrialTable::AddContextMenuEntries(QGraphicsSceneContextMenuEvent* event, QList<QObject*>& objects)
{
    // The table holds the menu until the next context menu request. The pointer is cleared at once
    // because the early returns below must leave GetMoveRunMenu with null and not with the deleted
    // menu.
    delete mMoveRunMenu;
    mMoveRunMenu = nullptr;
    ZDataContentTable* content = GetContentTable();
    if (!event || !content)
        return;
    // The event position is in the table's coordinates, so it is mapped into the content section
    // before the cell is looked up.
    const ZTableSupport::Cell cell = content->GetCellAt(content->mapFromItem(this, event->pos()));
    if (!cell.IsValid() || !VNTrialHeaderTable::IsRunLevel(ColumnSourceType(cell.column)))
        return;
    // Remembered here because the slot receives only the chosen action, which carries the target
    // trial but not the run. It is 0 for a row without a run.
    mContextMenuRun = mRows.RowRuns().value(cell.row, 0);
    const QVector<int> trials = ExperimentTrialMenuManager::Instance().GetTrialNumbers();
    // Moving needs a run and at least one other trial to receive it.
    if (mContextMenuRun == 0 || trials.size() < 2)
        return;
    const int own = mRows.RowTrials().value(cell.row, 0);
    mMoveRunMenu = new QMenu(ActionText(MoveRunMenuText));
    for (int trial : trials) {
        if (trial == own)
            continue;
        QString name;
        ActionTrialName(trial, name);
        QAction* action = mMoveRunMenu->addAction(name);
        // Stored as an unsigned int on purpose: the slot accepts an action only when its data has
        // exactly this type.
        action->setData(QVariant::fromValue(uint(trial)));
    }
    connect(mMoveRunMenu, &QMenu::triggered, this, &VNTrialTable::SlotMoveRunMenuItemTriggered);
    // The caller receives the menu through the list, while mMoveRunMenu keeps pointing to it for
    // the next deletion.
    objects.append(mMoveRunMenu);
}

void VNTrialTable::SlotMoveRunMenuItemTriggered(QAction* action)
{
    // Ignores an action without a trial number, including one whose data was cleared after its
    // move.
    if (!action || action->data().userType() != QMetaType::UInt)
        return;
    ITrialTableActions* actions = ITrialTableActions::Instance();
    if (!actions)
        return LogMissingActions("moving a run");
    IDataTableCommandFactory::Push(
        actions->ReassignTrialOfRun(mContextMenuRun, int(action->data().toUInt())));
    // Emptying the data makes the action good for one move: a second trigger fails the type check
    // above and pushes nothing.
    action->setData(QVariant());
}

// ---- tool values ----

bool VNTrialTable::SetToolValue(const QString& formattedValue)
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return false;
    // The value goes only to a valid, editable current cell. False tells the caller that nothing
    // was written.
    const ZTableSupport::Cell cell = content->GetCurrentCell();
    if (!cell.IsValid() || !content->IsCellEditable(cell.row, cell.column))
        return false;
    const ZTextValue value(formattedValue);
    // The command receives the cell's present value along with the new one, so it has both sides
    // of the change.
    IDataTableCommandFactory::Push(
        new VNToolCellValueCommand(content, cell, content->GetCellValue(cell.row, cell.column), value));
    return true;
}

bool VNTrialTable::SetToolValue(const ZDataValue& value)
{
    if (!value.IsSet())
        return false;
    // Uses at least 8 decimals and more when the number has more: 0.5 is written with max(8, 1) =
    // 8, 0.1234567891 with max(8, 10) = 10. Small slopes thus keep their digits.
    const double number = value.GetRealValue();
    return SetToolValue(
        ZTextValue::FormatNumber(number, std::max(MinimumToolDecimals, ActionOwnDecimals(number))));
}

void VNTrialTable::SetListenForToolValue(bool listen)
{
    // Ignored without a container, because the listener service is reached through it. An
    // unchanged value returns too, so the table is not registered twice.
    if (listen == mListenForToolValue || !mContainer)
        return;
    if (IToolListenerService* service = mContainer->ToolListenerService()) {
        if (listen)
            service->AddToolListener(this);
        else
            service->RemoveToolListener(this);
    }
    // The wish is kept even when the container offers no service; SetItemContent registers the
    // table once a later container has one.
    mListenForToolValue = listen;
}

void VNTrialTable::SetItemContent(IWorkbookItemContent* item)
{
    if (item == mContainer)
        return;
    // The registration follows the container.
    if (mListenForToolValue && mContainer)
        if (IToolListenerService* service = mContainer->ToolListenerService())
            service->RemoveToolListener(this);
    // Replaced only after the old service was left, since that service can be reached only through
    // the old pointer.
    mContainer = item;
    if (mListenForToolValue && mContainer)
        if (IToolListenerService* service = mContainer->ToolListenerService())
            service->AddToolListener(this);
}

// ---- properties ----

void VNTrialTable::SetSelectedTrialBorderColor(const QColor& colour)
{
    mBorderColor = colour;
    update();
    // The content and index sections are widgets of their own, so each gets its own repaint; a
    // section that does not exist is skipped. The casts give the list one common type.
    for (QGraphicsWidget* section :
        { static_cast<QGraphicsWidget*>(GetContentTable()), static_cast<QGraphicsWidget*>(GetIndexTable()) })
        if (section)
            section->update();
}

QString VNTrialTable::GetMetaData(const QString& propertyName)
{
    // Answers the trial table's own properties here and passes unknown names on to the base table.
    // The names compared must match the property names exactly.
    ZPropertyMetaData data(propertyName);
    const QString& name = propertyName;
    if (name == QLatin1String("AddTrial")) {
        data.SetDisplayName(ActionText(AddTrialText));
        data.SetToolTip(ActionText(AddTrialText));
        data.SetFacing(2);
        data.SetIcon(QStringLiteral("general_New.ico"));
        data.SetCheckable(false);
    } else if (name == QLatin1String("RemoveTrial")) {
        data.SetDisplayName(ActionText(RemoveTrialText));
        data.SetToolTip(ActionText(RemoveTrialText));
        data.SetFacing(2);
        data.SetIcon(QStringLiteral("general_Delete.ico"));
        data.SetCheckable(false);
        data.SetUserControlledUndoCommand(true);
        data.SetToolBarSeparatorAfter(true);
    } else if (name == QLatin1String("ShowTrialFilterDialog") || name == QLatin1String("SortCurrentColumn")) {
        const bool filter = name == QLatin1String("ShowTrialFilterDialog");
        const QString text = filter ? QStringLiteral("?Filter?") : QStringLiteral("?Sort CV?");
        data.SetDisplayName(text);
        data.SetToolTip(text);
        data.SetWhatsThis(text);
        data.SetFacing(6);
        data.SetIcon(
            filter ? QStringLiteral("display_TrialTable.ico") : QStringLiteral("general_GoToArrow.ico"));
        data.SetShowDisplayName(false);
        data.SetCheckable(true);
        data.SetSplitButton(false);
        data.SetUserControlledUndoCommand(true);
        // The filter is always available, while the sort needs a selected trial-level column. This
        // mirrors the check in SlotSortCurrentColumn, which does nothing otherwise.
        data.SetEnabled(filter || SortableColumn() >= 0);
        if (!filter)
            data.SetToolBarSeparatorAfter(true);
    } else if (name == QLatin1String("InsertTrialCalcColumn")) {
        data.SetDisplayName(ActionText(InsertTrialCalcText));
        data.SetToolTip(ActionText(InsertTrialCalcTip));
        data.SetFacing(2);
        data.SetIcon(QStringLiteral("TableInsertCalculationColumn.ico"));
        data.SetCheckable(false);
        data.SetUserControlledUndoCommand(true);
    } else if (name == QLatin1String("TrialIndexColumn")) {
        data.SetDisplayName(ActionText(TrialIndexText));
        data.SetWhatsThis(ActionText(TrialIndexHelp));
        const int section = GetContextMenuSection();
        // The facing depends on where the context menu was opened: sections 1 and 3 give 1, any
        // other gives 5.
        data.SetFacing(section == 1 || section == 3 ? 1 : 5);
        data.SetCheckable(true);
        data.SetCategory(ActionText(LayoutCategoryText));
    } else if (name == QLatin1String("SelectedTrialBorderColor")) {
        data.SetDisplayName(ActionText(BorderColorText));
        data.SetWhatsThis(ActionText(BorderColorHelp));
        data.SetFacing(1);
        data.SetCheckable(false);
        data.SetCategory(ActionText(LayoutCategoryText));
    } else if (name == QLatin1String("ListenForToolValue")) {
        data.SetDisplayName(QStringLiteral("?Listen to Slope Tool?"));
        data.SetToolTip(QStringLiteral("?Listen to Slope Tool?"));
        data.SetFacing(2);
        data.SetIcon(QStringLiteral("graph_SlopeTool.ico"));
        data.SetCheckable(true);
        data.SetUserControlledUndoCommand(false);
    } else {
        // Base table properties that the trial form does not offer. They are answered with facing
        // 0 before the base class is asked, so its metadata for them is not used.
        static const char* const hidden[] = { "InsertCalculationColumn", "InsertData", "RemoveData",
            "Statistics", "IndexColumn", "DataHighlight", "ClearDataHighlights", "ExcludeData", "DeleteData",
            "LockColumnData", "DataAlignmentMode", "AutoTime", "ShowHeaderDataSetRow" };
        for (const char* entry : hidden) {
            if (name == QLatin1String(entry)) {
                data.SetFacing(0);
                return data.ToXml();
            }
        }
        return VNDataTable::GetMetaData(propertyName);
    }
    return data.ToXml();
}

// ---- saving ----

void VNTrialTable::Save(QDomElement& parent)
{
    VNDataTable::Save(parent);
    // The base class has just written its element under its own name. The last child is taken
    // because the parent may already hold elements of other tables.
    QDomElement element = parent.lastChildElement(VNDataTable::ClassName);
    if (element.isNull())
        return;
    // Renamed so that Load finds the element by this class's name; the border colour is then added
    // to the same element.
    element.setTagName(ClassName);
    WriteColorElement(element, BorderColorElement, mBorderColor);
}

void VNTrialTable::Load(QDomElement& given)
{
    // Accepts either the parent of the table's element or the element itself, which is used when
    // no child has the class name.
    QDomElement element = given.firstChildElement(ClassName);
    if (element.isNull())
        element = given;
    VNDataTable::Load(element);
    // The member changes only when a colour was read; without one in the document the present
    // border colour stays.
    QColor colour = DefaultBorderColor;
    if (ReadColorElement(element, BorderColorElement, colour))
        mBorderColor = colour;
    // A loaded table starts in natural order on the shared sets.
    RefreshTrialHeader();
    // Follows the loading of the columns and the header refresh, and precedes the merge rules,
    // which are needed only when runs and trials share the table.
    RebuildRows();
    if (GetAlignment() == TrialTableAlignment::RunsAndTrials)
        SlotTrialTableRefreshMergeRules();
    // A loaded table brings its own columns, so the next new table must not create the default
    // ones as well.
    SetDefaultColumnsMade(true);
}

// ---- drops ----

bool VNTrialTable::ApplyDroppedData(const QMimeData* data)
{
    ZData::IDataBundlenD* bundle = GetDataBundle();
    ZDataToken token;
    // Reading the token comes last in the chain, so it is tried only on data that carries the
    // token format.
    if (!data || !bundle || !data->hasFormat(ZDataToken::MimeFormat) || !token.ReadFromMimeData(*data))
        return false;
    ZDataRepository* repository = ZDataRepository::Instance();
    // The dropped token may name a data set that does not fit this layout, so it is mapped first,
    // and the checks and the binding both use the mapped token.
    const ZDataToken mapped = MapToken(token);
    if (mapped.GetEUID().isNull() || !repository || !repository->FindDataSource(mapped.GetEUID())
        || VNTableCommandSteps::InputOf(GetContentTable(), 0) < 0)
        return false;
    // Reached only when the mapped measurement has a data source and the content has an input for
    // index 0; otherwise the drop is refused with nothing bound.
    VNTableCommandSteps::Bind(GetContentTable(), 0, mapped);
    return true;
}

void VNTrialTable::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    const QMimeData* data = event ? event->mimeData() : nullptr;
    if (data && data->hasFormat(ZDataToken::MimeFormat) && token.ReadFromMimeData(*data)) {
        ZDataRepository* repository = ZDataRepository::Instance();
        ZData::IDataSource* source = repository ? repository->FindDataSource(token.GetEUID()) : nullptr;
        // Only data parameters fit into a trial table. A token of another kind, or one without a
        // source, is refused here, and the return keeps the base class from accepting it after
        // all. Drags without a readable token are left to the base class.
        if (!source || !VNTrialHeaderTable::IsDataParameter(source->GetSourceType())) {
            event->ignore();
            return;
        }
    }
    VNDataTable::dragEnterEvent(event);
}
