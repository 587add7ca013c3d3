/*
 * Keeps a table of runs or trials in step with the experiment. Run events and trial menu changes
 * lead to a rebuild of the row map, a refill of the data sets behind the columns and a fresh look
 * at merges and the current cell. Columns show shared data sets until the table gets private ones,
 * which carry its own trial filter and order. The alignment held by the header decides whether a
 * column is bound to a run set or a trial set. Row map, data sets and merges must describe the
 * same order, so changes to one are followed by the others.
 */
#include "CrossPlatform/tables/VNTrialTable.h"

#include "CrossPlatform/tables/ExperimentTrialMenuManager.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/VNCreateDataParameterCommand.h"
#include "CrossPlatform/tables/VNInsertDataParameterCalculationCommand.h"
#include "CrossPlatform/tables/VNInsertDataParameterColumnCommand.h"
#include "CrossPlatform/tables/VNInsertTrialFunctionCalculationCommand.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNTrialContentTable.h"
#include "CrossPlatform/tables/VNTrialHeaderTable.h"
#include "CrossPlatform/tables/VNTrialIndexTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IToolListenerService.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QMenu>

const QString VNTrialTable::ClassName = QStringLiteral("VNTrialTable");
const QColor VNTrialTable::DefaultBorderColor(0, 112, 192, 255);

namespace {

// Lives outside the objects, so every trial table in the process sees the same value.
bool gDefaultColumnsMade = false;

constexpr int TrialRunGroup = 1;

QString TrialTableText(int id)
{
    return ZResourceManager::GetString(id);
}

ZDataParameterManager* TrialParameters()
{
    return ZDataRepository::GetDataParameterManager();
}

// Gives null for a null id as well as for a missing repository, so callers need only one check
// before they use the measurement.
ZData::IDataMeasurement* TrialMeasurementOf(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() ? repository->GetMeasurement(euid) : nullptr;
}

// 0 stands for no source; ColumnSourceType gives the same value for a column without input.
int TrialSourceTypeOf(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !euid.isNull() ? repository->FindDataSource(euid) : nullptr;
    return source ? source->GetSourceType() : 0;
}

} // namespace

VNTrialTable::VNTrialTable(QGraphicsItem* parent)
    : VNDataTable(parent, ColumnCount, false)
    , mBorderColor(DefaultBorderColor)
{
    setObjectName(ClassName);
    // One row per run or trial, in the table's order; new data sets do not add columns.
    if (ZData::IDataBundlenD* bundle = GetDataBundle()) {
        bundle->SetAlignmentMode(0);
        bundle->SetTrackNewDataSets(false);
    }
    if (ZDataContentTable* content = GetContentTable())
        content->Refresh();

    // GetAlignment reads mHeader, so it has to be set before the first RebuildRows; with a null
    // header the rows would be built for the None alignment.
    mHeader = qobject_cast<VNTrialHeaderTable*>(GetHeaderTable());
    if (mHeader) {
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewRunParameterInColumn, this,
            &VNTrialTable::SlotUserRequestedNewRunParameterInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialParameterInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialParameterInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewRunParameterCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewRunParameterCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialParameterCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialParameterCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialMeanCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialMeanCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialStddevCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialStddevCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialMinCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialMinCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialMaxCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialMaxCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::UserRequestedNewTrialCountCalcInColumn, this,
            &VNTrialTable::SlotUserRequestedNewTrialCountCalcInColumn);
        connect(mHeader, &VNTrialHeaderTable::SignalTrialTableAlignmentChanged, this,
            &VNTrialTable::SlotTrialTableAlignmentChanged);
        connect(mHeader, &VNTrialHeaderTable::SignalTrialTableRefreshMergeRules, this,
            &VNTrialTable::SlotTrialTableRefreshMergeRules);
        connect(mHeader, &VNTrialHeaderTable::SignalColumnsRemoved, this, &VNTrialTable::SlotColumnsRemoved);
    }
    connect(this, &VNTrialTable::SignalAddTrial, this, &VNTrialTable::SlotAddTrial);
    connect(this, &VNTrialTable::SignalShowTrialFilterDialog, this, &VNTrialTable::SlotShowTrialFilterDialog);
    connect(this, &VNTrialTable::SignalSortCurrentColumn, this, &VNTrialTable::SlotSortCurrentColumn);

    Subscribe(true);
    // Paired with RemoveAdvisee in the destructor; without that the manager would keep a pointer
    // to a deleted table.
    ExperimentTrialMenuManager::Instance().AddAdvisee(this);

    VNTrialContentTable* content = GetTrialContent();
    VNTrialIndexTable* index = GetTrialIndex();
    if (content)
        content->SetTable(this);
    if (index) {
        // The index needs both links: the table tells it which rows to frame, the content which
        // rows to shade.
        index->SetTable(this);
        index->SetContent(content);
    }
    if (mHeader) {
        mHeader->SetTable(this);
        mHeader->ApplyFirstColumnDefault();
    }

    // Remembered so that TrialMenuChanged can tell whether the current trial has moved since.
    // Without a trial control it is 0.
    mCurrentTrial = mTrials ? int(mTrials->GetCurrentTrialNumber()) : 0;
    // The rows come first, because the merges are built from the spans that RebuildRows leaves in
    // mRows.
    RebuildRows();
    SlotTrialTableRefreshMergeRules();

    // Edits of the table's calculations go without the keep flag of the editor's commands.
    if (QGraphicsWidget* editor = GetCalculationEditor())
        if (editor->metaObject()->indexOfMethod("SetEditCommandKeepFlag(bool)") >= 0)
            QMetaObject::invokeMethod(editor, "SetEditCommandKeepFlag", Q_ARG(bool, false));
    setWindowTitle(TrialTableText(TitleText));
    FillTrialCalcChoices();

    // The table opens with the current cell in the first row of the current trial, provided that
    // trial has rows here.
    int first = 0;
    int last = 0;
    if (content && GetCurrentTrialRows(first, last))
        content->SelectCell(first, 0, false);
}

VNTrialTable::~VNTrialTable()
{
    // Handlers come off before anything else is taken apart, so no run event can start a rebuild
    // on a half-destroyed table.
    Subscribe(false);
    ExperimentTrialMenuManager::Instance().RemoveAdvisee(this);
    if (mListenForToolValue && mContainer)
        if (IToolListenerService* service = mContainer->ToolListenerService())
            service->RemoveToolListener(this);
    // The sections outlive this part of the table; nothing they report may reach it.
    if (mHeader) {
        mHeader->SetTable(nullptr);
        mHeader->disconnect(this);
    }
    if (VNTrialContentTable* content = GetTrialContent())
        content->SetTable(nullptr);
    if (VNTrialIndexTable* index = GetTrialIndex())
        index->SetTable(nullptr);
    // Deleting a null pointer does nothing, so a menu that was never made needs no check.
    delete mMoveRunMenu;
}

QObject* VNTrialTable::Create()
{
    return new VNTrialTable(nullptr);
}

bool VNTrialTable::DefaultColumnsMade()
{
    return gDefaultColumnsMade;
}

void VNTrialTable::SetDefaultColumnsMade(bool made)
{
    gDefaultColumnsMade = made;
}

// The cast gives null when the content section is of another class or absent, so callers check the
// result before use.
VNTrialContentTable* VNTrialTable::GetTrialContent() const
{
    return qobject_cast<VNTrialContentTable*>(GetContentTable());
}

VNTrialIndexTable* VNTrialTable::GetTrialIndex() const
{
    return qobject_cast<VNTrialIndexTable*>(GetIndexTable());
}

TrialTableAlignment::Enum VNTrialTable::GetAlignment() const
{
    return mHeader ? mHeader->GetAlignment() : TrialTableAlignment::None;
}

// ---- subscriptions ----

void VNTrialTable::Subscribe(bool subscribe)
{
    // Both directions build their delegates from the same object and method, so that removal names
    // the same handlers that were added.
    const ZTwoArgDelegate run(this, &VNTrialTable::OnRunEvent);
    const ZTwoArgDelegate moved(this, &VNTrialTable::OnRunMoved);
    if (subscribe) {
        mControl = ZExperimentControl::Instance();
        mTrials = ZDataRepository::TrialControl();
        if (mControl)
            for (auto* event : { &mControl->RunCreated, &mControl->RunDeleted, &mControl->RunRemoved,
                     &mControl->RunRestored })
                event->AddHandler(run);
        if (mTrials)
            mTrials->RunMovedToTrial.AddHandler(moved);
        return;
    }
    // The remembered pointer is compared with the live instance before it is followed. If the
    // control has gone or been replaced, its events are not touched.
    if (mControl && mControl == ZExperimentControl::Instance())
        for (auto* event :
            { &mControl->RunCreated, &mControl->RunDeleted, &mControl->RunRemoved, &mControl->RunRestored })
            event->RemoveHandler(run);
    // The repository may have gone before the page item.
    if (mTrials && ZDataRepository::Instance() && ZDataRepository::TrialControl() == mTrials)
        mTrials->RunMovedToTrial.RemoveHandler(moved);
    // With both pointers cleared, another unsubscribe finds nothing to remove.
    mControl = nullptr;
    mTrials = nullptr;
}

void VNTrialTable::OnRunEvent(ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs&)
{
    OnRunsChanged();
}

void VNTrialTable::OnRunMoved(ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs&)
{
    OnRunsChanged();
}

// Brings the data sets behind the columns up to date. With private sets, each bound column gets
// the table's filter and order again and is refilled; trial-level columns have their trial set
// done as well. Without them, staleSharedSets decides whether shared sets are checked against the
// row count, and with false they are left untouched.
void VNTrialTable::RefillPrivateSets(bool staleSharedSets)
{
    ZDataContentTable* content = GetContentTable();
    const int columns = content ? content->GetColumnCount() : 0;
    // In the trial layout there is one row per trial, so a set's count is compared with the row
    // count only in the other layouts.
    const bool runRows = GetAlignment() != TrialTableAlignment::Trials;
    for (int column = 0; column < columns; ++column) {
        const ZDataToken token = ColumnToken(column);
        if (token.GetEUID().isNull())
            continue;
        // A null run set id means the private sets have not been made and the columns still show
        // shared ones.
        if (mRunSetId.isNull()) {
            // A run made while recording reaches the parameter rows after the shared sets were filled;
            // a shared set short of the table's rows is filled again, a complete one left alone.
            auto* measurement = dynamic_cast<ZDataMeasurement*>(TrialMeasurementOf(token.GetEUID()));
            ZDataSet* shown = measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
            // For example, a shared set with 5 values in a table of 6 rows is filled again, while
            // one with 6 is skipped. mRows must therefore be rebuilt before this is called with
            // staleSharedSets.
            if (staleSharedSets && runRows && shown && int(shown->GetCount()) != mRows.RowCount())
                measurement->RefillDataSet(token.GetDataSetID());
            continue;
        }
        SetTrialFilterOf(token.GetEUID(), mRunSetId, mOrderFlags, mTrialOrder);
        // The trial set is filtered even while the column shows the run set, so a later switch to
        // the trial layout finds it in the same order.
        if (VNTrialHeaderTable::IsTrialLevel(ColumnSourceType(column)))
            SetTrialFilterOf(token.GetEUID(), mTrialSetId, mOrderFlags, mTrialOrder);
    }
}

// Follows a run being created, deleted, removed, restored or moved to another trial. The rows are
// rebuilt first because RefillPrivateSets measures shared sets against the new row count; with the
// old count, a set lacking the new run would look complete.
void VNTrialTable::OnRunsChanged()
{
    RebuildRows();
    RefillPrivateSets(true);
    if (GetAlignment() == TrialTableAlignment::RunsAndTrials)
        SlotTrialTableRefreshMergeRules();
    KeepCurrentCell();
    // The new run's row shows its values at once, not at the next refresh.
    if (ZDataContentTable* content = GetContentTable())
        content->RefreshNow();
    update();
}

// Separates two cases. If the trials themselves changed, data sets, rows and merges are all
// redone. If only the current trial moved, for example from 2 to 3, the rows still hold and just
// the current cell is brought along.
void VNTrialTable::TrialMenuChanged(bool trialsChanged)
{
    emit UpdateProperties(true);
    if (trialsChanged) {
        RefillPrivateSets(false);
        RebuildRows();
        SlotTrialTableRefreshMergeRules();
        KeepCurrentCell();
    } else if (mTrials && int(mTrials->GetCurrentTrialNumber()) != mCurrentTrial) {
        mCurrentTrial = int(mTrials->GetCurrentTrialNumber());
        KeepCurrentCell();
    }
    update();
    for (QGraphicsWidget* section :
        { static_cast<QGraphicsWidget*>(GetContentTable()), static_cast<QGraphicsWidget*>(GetIndexTable()) })
        if (section)
            section->update();
}

// ---- rows and merges ----

QVector<int> VNTrialTable::TrialList() const
{
    // While an order is active the stored list is the whole truth: a trial missing from it gets no
    // row, even if the parameter manager knows it. With flags 0 the stored list is ignored.
    if (mOrderFlags != 0)
        return mTrialOrder;
    QVector<int> trials;
    if (ZDataParameterManager* parameters = TrialParameters())
        for (uint32_t trial : parameters->GetTrialNumbers())
            trials.append(int(trial));
    return trials;
}

// Collects each listed trial with its runs, lets the row map lay them out for the present
// alignment and hands the trial numbers to the index column. Anything that changes the order, the
// runs or the alignment has to come through here before merges or row lookups are used.
void VNTrialTable::RebuildRows()
{
    ZDataParameterManager* parameters = TrialParameters();
    QVector<VNTrialRowMap::Trial> trials;
    for (int number : TrialList()) {
        VNTrialRowMap::Trial trial;
        trial.mNumber = number;
        // Without a parameter manager the trials keep empty run lists, and the row map then gives
        // each of them a single row.
        if (parameters)
            for (uint32_t run : parameters->GetRunsOfTrial(uint32_t(number)))
                trial.mRuns.append(int(run));
        trials.append(trial);
    }
    mRows.Rebuild(GetAlignment(), trials);
    if (ZIndexTable* index = GetIndexTable())
        index->SetRowNumbers(mRows.RowTrials());
}

// Replaces all merged blocks with ones built from mRows, so the rows have to be current when it
// runs. Old blocks are cleared first, even in the trial layout, where none are added.
void VNTrialTable::SlotTrialTableRefreshMergeRules()
{
    ZDataContentTable* content = GetContentTable();
    if (!content)
        return;
    content->ClearMergedBlocks();
    if (GetAlignment() != TrialTableAlignment::Trials) {
        for (int column = 0; column < content->GetColumnCount(); ++column) {
            if (!VNTrialHeaderTable::IsTrialLevel(ColumnSourceType(column)))
                continue;
            // A span of rows 0 to 2 in a trial-level column 1 becomes one block from cell (0, 1)
            // to cell (2, 1). Run-level columns keep separate cells, as their values can differ
            // from run to run.
            for (const QPair<int, int>& span : mRows.TrialSpans())
                content->AddMergedBlock(ZTableSupport::CellRange(
                    ZTableSupport::Cell(span.first, column), ZTableSupport::Cell(span.second, column)));
        }
    }
    content->update();
}

// Moves the columns between run and trial data sets when the trial layout is entered or left, then
// rebuilds rows and merges. A change between two run layouts keeps the bindings, because both read
// the run sets.
void VNTrialTable::SlotTrialTableAlignmentChanged(
    TrialTableAlignment::Enum newAlignment, TrialTableAlignment::Enum oldAlignment)
{
    ZDataContentTable* content = GetContentTable();
    const int columns = content ? content->GetColumnCount() : 0;
    if (newAlignment == TrialTableAlignment::Trials && oldAlignment != TrialTableAlignment::Trials) {
        if (content)
            content->ClearMergedBlocks();
        // The private set is used only while an order is active; otherwise the shared trial group
        // already has the right rows.
        const QUuid set = mOrderFlags != 0 && !mTrialSetId.isNull() ? mTrialSetId : TrialParameterGroup;
        for (int column = 0; column < columns; ++column)
            RepointColumn(column, set);
        RebuildRows();
        update();
        return;
    }
    if (oldAlignment == TrialTableAlignment::Trials) {
        // The mirror of the step above: leaving the trial layout takes the columns back to run
        // sets, private ones if an order is active.
        const QUuid set = mOrderFlags != 0 && !mRunSetId.isNull() ? mRunSetId : RunParameterGroup;
        for (int column = 0; column < columns; ++column)
            RepointColumn(column, set);
    }
    if (newAlignment == TrialTableAlignment::RunsAndTrials
        || GetAlignment() == TrialTableAlignment::RunsAndTrials) {
        // The merges need the new spans, so the rows are rebuilt first.
        RebuildRows();
        SlotTrialTableRefreshMergeRules();
    } else {
        // Blocks left over from the merged layout would go on covering cells that are now separate
        // rows.
        if (oldAlignment == TrialTableAlignment::RunsAndTrials && content) {
            content->ClearMergedBlocks();
            content->update();
        }
        RebuildRows();
    }
    update();
}

void VNTrialTable::SlotColumnsRemoved()
{
    OnCurrentCellChanged();
}

// ---- columns ----

ZDataToken VNTrialTable::ColumnToken(int column) const
{
    return VNTableCommandSteps::TokenOf(GetContentTable(), column);
}

int VNTrialTable::ColumnSourceType(int column) const
{
    ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(GetContentTable(), column);
    const int input = VNTableCommandSteps::InputOf(GetContentTable(), column);
    if (!bundle || input < 0 || bundle->IsInputEmpty(input))
        return 0;
    return bundle->GetInputDataSourceType(input);
}

// Binds a column to another data set of the same measurement. If the measurement has no such set,
// the column keeps its binding, so callers can run this over all columns without checking each one
// first.
void VNTrialTable::RepointColumn(int column, const QUuid& dataSetId)
{
    const ZDataToken token = ColumnToken(column);
    ZData::IDataMeasurement* measurement = TrialMeasurementOf(token.GetEUID());
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!measurement || !repository || !measurement->GetDataSet(dataSetId))
        return;
    VNTableCommandSteps::Bind(
        GetContentTable(), column, repository->GetDataSetToken(token.GetEUID(), dataSetId));
}

void VNTrialTable::RefreshTrialHeader()
{
    if (!mHeader)
        return;
    mHeader->RefreshColumnKinds();
    mHeader->UpdateAlignment();
}

// Maps the token first, so that a new column starts on the data set that fits the table's
// alignment and order.
void VNTrialTable::AddDataColumn(const ZDataToken& token)
{
    VNDataTable::AddDataColumn(MapToken(token));
}

// ---- tokens and data sets ----

bool VNTrialTable::EnsureMeasurementSets(const QUuid& euid, bool needTrialSet, bool create)
{
    ZData::IDataMeasurement* measurement = TrialMeasurementOf(euid);
    if (!measurement)
        return false;
    // Until private ids exist the shared groups take their place, so the same check serves both
    // states.
    const QUuid runId = mRunSetId.isNull() ? RunParameterGroup : mRunSetId;
    const QUuid trialId = mTrialSetId.isNull() ? TrialParameterGroup : mTrialSetId;
    auto ensure = [&](const QUuid& id, int groupNumber) {
        if (measurement->GetDataSet(id))
            return true;
        if (!create)
            return false;
        // The call works on a copy, so the lookup that follows still asks for the id that was
        // requested.
        QUuid made = id;
        measurement->CreateDataParameterDataSet(TrialRunGroup, groupNumber, made);
        ZDataSet* dataSet = measurement->GetDataSet(id);
        if (!dataSet) {
            qWarning().noquote() << QStringLiteral(
                "VNTrialTable: no data set %1 for %2; the table shows the shared one")
                                        .arg(id.toString(), euid.toString());
            return false;
        }
        // A new set follows the table's present order at once.
        if (mOrderFlags != 0)
            SetTrialFilterOf(euid, id, mOrderFlags, mTrialOrder);
        return true;
    };
    // Both results are worked out before they are combined, so a failed run set does not stop the
    // trial set from being made.
    const bool run = ensure(runId, RunSetGroupNumber);
    const bool trial = !needTrialSet || ensure(trialId, TrialSetGroupNumber);
    return run && trial;
}

// Gives the token of the run set this table shows for a parameter, making the set if needed.
// ensureTrialSet matters only once private sets exist. An empty token means there is no
// measurement or no set could be made.
ZDataToken VNTrialTable::RunSetToken(const QUuid& euid, bool ensureTrialSet)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataMeasurement* measurement = TrialMeasurementOf(euid);
    if (!repository || !measurement)
        return ZDataToken();
    if (mRunSetId.isNull()) {
        if (!measurement->GetDataSet(RunParameterGroup)) {
            QUuid id = RunParameterGroup;
            measurement->CreateDataParameterDataSet(TrialRunGroup, 1, id);
        }
        return measurement->GetDataSet(RunParameterGroup)
            ? repository->GetDataSetToken(euid, RunParameterGroup)
            : ZDataToken();
    }
    // The result is not needed here, because the next line looks for the run set itself; a trial
    // set that could not be made does not spoil the run token.
    EnsureMeasurementSets(euid, ensureTrialSet, true);
    return measurement->GetDataSet(mRunSetId) ? repository->GetDataSetToken(euid, mRunSetId) : ZDataToken();
}

// Once private ids exist, missing sets are made on the way. Before that it only looks up the
// shared trial group and gives an empty token if the measurement has none.
ZDataToken VNTrialTable::TrialSetToken(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataMeasurement* measurement = TrialMeasurementOf(euid);
    if (!repository || !measurement)
        return ZDataToken();
    if (!mTrialSetId.isNull())
        EnsureMeasurementSets(euid, true, true);
    const QUuid id = mTrialSetId.isNull() ? TrialParameterGroup : mTrialSetId;
    return measurement->GetDataSet(id) ? repository->GetDataSetToken(euid, id) : ZDataToken();
}

// Run-level sources go to the run set in every layout. Trial-level ones depend on the alignment:
// the trial set in the trial layout, the run set in both run layouts, so that their values line up
// with the run rows. Tokens of other sources, and trial-level ones under other alignments, pass
// through unchanged.
ZDataToken VNTrialTable::MapToken(const ZDataToken& token)
{
    const int type = TrialSourceTypeOf(token.GetEUID());
    if (VNTrialHeaderTable::IsRunLevel(type))
        return RunSetToken(token.GetEUID(), false);
    if (!VNTrialHeaderTable::IsTrialLevel(type))
        return token;
    switch (GetAlignment()) {
    case TrialTableAlignment::Trials:
        return TrialSetToken(token.GetEUID());
    case TrialTableAlignment::Runs:
    case TrialTableAlignment::RunsAndTrials:
        return RunSetToken(token.GetEUID(), true);
    default:
        return token;
    }
}

// Finds the token for a parameter by its id, creating the measurement when the source is not known
// yet. name is written only for data parameters, so the caller's text survives in all other cases.
ZDataToken VNTrialTable::ParameterToken(const QUuid& parameterId, QString* name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || parameterId.isNull())
        return ZDataToken();
    ZData::IDataSource* source = repository->FindDataSource(parameterId);
    if (!source) {
        repository->CreateDataParameterMeasurement(parameterId);
        // Looked up again, since creating the measurement may not have produced a source; the next
        // check covers that.
        source = repository->FindDataSource(parameterId);
    }
    if (!source)
        return ZDataToken();
    const int type = source->GetSourceType();
    if (name && VNTrialHeaderTable::IsDataParameter(type))
        *name = source->GetLongName();
    if (GetAlignment() == TrialTableAlignment::Trials && VNTrialHeaderTable::IsTrialLevel(type))
        return TrialSetToken(parameterId);
    return RunSetToken(parameterId, VNTrialHeaderTable::IsTrialLevel(type));
}

ZDataToken VNTrialTable::TrialNumberExportToken()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return ZDataToken();
    const QUuid& euid = BuiltInParameterIds[TrialNumberParameter];
    if (!repository->FindDataSource(euid))
        repository->CreateDataParameterMeasurement(euid);
    ZData::IDataMeasurement* measurement = TrialMeasurementOf(euid);
    if (!measurement)
        return ZDataToken();
    const bool trials = GetAlignment() == TrialTableAlignment::Trials;
    // Starts from the shared group and changes to the private set only if both private sets exist,
    // so the export still gets a token when they could not be made.
    QUuid id = trials ? TrialParameterGroup : RunParameterGroup;
    if (!mRunSetId.isNull() && EnsureMeasurementSets(euid, true, true))
        id = trials ? mTrialSetId : mRunSetId;
    return measurement->GetDataSet(id) ? repository->GetDataSetToken(euid, id) : ZDataToken();
}

// Sets or clears the trial filter of one data set and fills it again. Flags of 0 remove the
// filter, and the list is then ignored. A measurement or data set that does not exist is passed
// over silently.
void VNTrialTable::SetTrialFilterOf(
    const QUuid& euid, const QUuid& dataSetId, int flags, const QVector<int>& trials)
{
    ZData::IDataMeasurement* measurement = TrialMeasurementOf(euid);
    ZDataSet* dataSet = measurement ? measurement->GetDataSet(dataSetId) : nullptr;
    if (!dataSet)
        return;
    if (flags == 0)
        dataSet->ClearFilter();
    else
        dataSet->SetFilterVector(flags, trials);
    // Refilled in both cases, so that the values follow the filter just set or cleared.
    if (auto* filled = dynamic_cast<ZDataMeasurement*>(measurement))
        filled->RefillDataSet(dataSetId);
}

// Gives the table data sets of its own, once: later calls return at the first check. From then on
// its filter and order no longer touch the shared sets that others may show.
void VNTrialTable::EnsurePrivateSets()
{
    if (!mRunSetId.isNull())
        return;
    // The ids are set before any set is made, because EnsureMeasurementSets and RefillPrivateSets
    // read them; while they are null those methods work with the shared groups.
    mRunSetId = ZExperimentUIDManager::Instance().CreateUID();
    mTrialSetId = ZExperimentUIDManager::Instance().CreateUID();
    ZDataContentTable* content = GetContentTable();
    const int columns = content ? content->GetColumnCount() : 0;
    const TrialTableAlignment::Enum alignment = GetAlignment();
    const bool runLayout
        = alignment == TrialTableAlignment::Runs || alignment == TrialTableAlignment::RunsAndTrials;
    // Trial-level columns get both sets, whatever the layout, so a later change of alignment finds
    // them ready. They are bound to the trial set here only outside the run layouts.
    for (int column = 0; column < columns; ++column) {
        if (!VNTrialHeaderTable::IsTrialLevel(ColumnSourceType(column)))
            continue;
        const QUuid euid = ColumnToken(column).GetEUID();
        EnsureMeasurementSets(euid, true, true);
        if (!runLayout)
            RepointColumn(column, mTrialSetId);
    }
    // The second pass covers every bound column and makes sure of its run set; in a run layout the
    // columns, trial-level ones included, are then bound to it.
    for (int column = 0; column < columns; ++column) {
        const QUuid euid = ColumnToken(column).GetEUID();
        if (euid.isNull())
            continue;
        EnsureMeasurementSets(euid, false, true);
        if (runLayout)
            RepointColumn(column, mRunSetId);
    }
}

// Puts a new trial order or filter into effect. EnsurePrivateSets has to have run before this is
// called with flags other than 0, or the rows would follow the new order while the columns kept
// showing shared sets in theirs. With trials 3, 1, 2 of two runs each, a run layout gives trial 3
// rows 0 and 1, trial 1 rows 2 and 3, and trial 2 rows 4 and 5.
void VNTrialTable::ApplyOrder(int flags, const QVector<int>& trials)
{
    // Both members are stored first, since the refill and the row rebuild read them.
    mOrderFlags = flags;
    mTrialOrder = trials;
    RefillPrivateSets(false);
    RebuildRows();
    SlotTrialTableRefreshMergeRules();
    KeepCurrentCell();
    update();
}
