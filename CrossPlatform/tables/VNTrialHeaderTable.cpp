/*
 * Works out the trial table's row layout from the source types its columns show, and turns menu
 * picks, parameter choices and drops into signals or commands. Changes to columns or inputs run
 * RefreshColumnKinds and then UpdateAlignment, in that order, because the second reads the kinds
 * the first has stored. The run-number default of column 0 waits for both a linked table and a
 * column, and is used up once. The linked table also maps dropped tokens and supplies the tokens
 * of chosen parameters.
 */
#include "CrossPlatform/tables/VNTrialHeaderTable.h"

#include "CrossPlatform/propertyadapters/VNTableColumnPropertyAdapters.h"
#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "CrossPlatform/tables/VNTrialTableMoveColumnCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalMapper>

namespace {

constexpr int NewKindText = 13360;
constexpr int StatisticMenuText = 13361;
constexpr int StatisticText = 13362;
constexpr int RunParameterText = 13363;
constexpr int TrialParameterText = 13364;
constexpr int RunCalculationText = 13365;
constexpr int TrialCalculationText = 13366;
constexpr int MeanText = 10190;
constexpr int StddevText = 10191;
constexpr int MinText = 10188;
constexpr int MaxText = 10189;
constexpr int CountText = 10192;
// The selector's property that holds the user-parameter mark.
const char* const UserParameterProperty = "userParameter";

QString HeaderText(int id)
{
    return ZResourceManager::GetString(id);
}

// The source type of a dragged data token, 0 when the drag holds none or its source is unknown.
int DraggedSourceType(const QMimeData* data, bool& hasToken)
{
    hasToken = false;
    ZDataToken token;
    if (!data || !data->hasFormat(ZDataToken::MimeFormat) || !token.ReadFromMimeData(*data))
        return 0;
    // Set before the source is looked up, so the caller can tell a drag without a token from one
    // whose source is unknown; both return 0.
    hasToken = true;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->FindDataSource(token.GetEUID()) : nullptr;
    return source ? source->GetSourceType() : 0;
}

} // namespace

VNTrialHeaderTable::VNTrialHeaderTable(QGraphicsItem* parent, ZData::IDataBundle* bundle)
    : VNDataHeaderTable(parent, bundle)
    , mTrialBundle(bundle)
{
    // A cleared column (an undone parameter column) changes the layout as much as a new one.
    if (mTrialBundle)
        mTrialBundle->InputDataSourceDisconnected.AddHandler(
            ZTwoArgDelegate(this, &VNTrialHeaderTable::OnInputDataSourceDisconnected));
    // One selector row: the run row goes.
    if (GetRowCount() > 1)
        RemoveRows(0, 1);
    SetSelectorRows(0, 0);
    using Signal = void (VNTrialHeaderTable::*)(int);
    // The order must follow the Request enum, whose values index this array and mMappers alike.
    // Mean is 4, for example, and entry 4 is the trial mean signal; an entry put elsewhere would
    // make a menu action send the wrong request.
    const Signal requestSignals[RequestCount] = {
        &VNTrialHeaderTable::UserRequestedNewRunParameterInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialParameterInColumn,
        &VNTrialHeaderTable::UserRequestedNewRunParameterCalcInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialParameterCalcInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialMeanCalcInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialStddevCalcInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialMinCalcInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialMaxCalcInColumn,
        &VNTrialHeaderTable::UserRequestedNewTrialCountCalcInColumn,
    };
    for (int request = 0; request < RequestCount; ++request) {
        // Each request has its own mapper, which turns a triggered action into that request's
        // signal carrying the action's column. The header is the parent and so deletes the
        // mappers.
        mMappers[request] = new QSignalMapper(this);
        connect(mMappers[request], &QSignalMapper::mappedInt, this, requestSignals[request]);
    }
}

VNTrialHeaderTable::~VNTrialHeaderTable()
{
    // The bundle is not owned and may be gone by now, so the handler is taken off only while the
    // repository still holds it.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mTrialBundle && repository && repository->HoldsBundle(mTrialBundle))
        mTrialBundle->InputDataSourceDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &VNTrialHeaderTable::OnInputDataSourceDisconnected));
}

void VNTrialHeaderTable::OnInputDataSourceDisconnected(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs&)
{
    RefreshColumnKinds();
    UpdateAlignment();
}

// ---- column kinds and layout ----

void VNTrialHeaderTable::RefreshColumnKinds()
{
    mColumnKinds.resize(GetColumnCount());
    for (int column = 0; column < GetColumnCount(); ++column) {
        ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(this, column);
        const int input = VNTableCommandSteps::InputOf(this, column);
        // A column without a bundle, without an input or with an empty input gets kind 0, which is
        // also what GetColumnKind returns for a column outside the list.
        mColumnKinds[column] = bundle && input >= 0 && !bundle->IsInputEmpty(input)
            ? bundle->GetInputDataSourceType(input)
            : 0;
    }
}

void VNTrialHeaderTable::UpdateAlignment()
{
    const TrialTableAlignment::Enum computed = GetColumnCount() == 0
        ? TrialTableAlignment::None
        : TrialTableAlignment::FromColumnKinds(mColumnKinds);
    // An unchanged layout ends here unless it is RunsAndTrials: Runs after Runs sends nothing,
    // while RunsAndTrials after RunsAndTrials sends the signal with equal new and old values.
    if (computed == mAlignment && computed != TrialTableAlignment::RunsAndTrials)
        return;
    const TrialTableAlignment::Enum old = mAlignment;
    // Stored before the signal goes out, so a slot that calls GetAlignment already sees the new
    // layout.
    mAlignment = computed;
    emit SignalTrialTableAlignmentChanged(computed, old);
}

bool VNTrialHeaderTable::OtherColumnShowsRunLevel(int column) const
{
    // Reads the stored kinds, so the answer is as fresh as the last RefreshColumnKinds.
    for (int other = 0; other < mColumnKinds.size(); ++other)
        if (other != column && IsRunLevel(mColumnKinds[other]))
            return true;
    return false;
}

// ---- columns ----

void VNTrialHeaderTable::CreateColumnSelectors(int column)
{
    // The call names ZDataHeaderTable, so a VNDataHeaderTable version of this step does not run;
    // the adapters are set below instead, with null in place of a run selector.
    ZDataHeaderTable::CreateColumnSelectors(column);
    // The run rows of the adapters stay hidden: a trial column has no run selector.
    if (ZDataSelectorGraphicsItem* selector = GetMeasurementSelector(column)) {
        const ZTableSupport::CellInfo info = GetColumnInfo(column);
        SetColumnObject(column,
            new VNTableColumnPropertyAdapters(this, selector, nullptr, info.source, info.inputIndex), true);
    }
    // Comes after the selectors are made, because the default writes the parameter's name into the
    // selector of column 0.
    if (column == 0)
        ApplyFirstColumnDefault();
    // Needed even after the default, which may return early without refreshing anything.
    RefreshColumnKinds();
    UpdateAlignment();
}

void VNTrialHeaderTable::ApplyFirstColumnDefault()
{
    // The table's first columns come while the table display is still being made; the default waits
    // until the trial table is linked.
    if (!mFirstColumnPending || !mTable || GetColumnCount() == 0)
        return;
    // Cleared before the loading test, so a loading workspace uses up the default too and a later
    // call cannot overwrite the column it brought.
    mFirstColumnPending = false;
    // A loading workspace brings the first column's parameter from the file.
    IWorkspace* workspace = GetCurrentWorkspace();
    if (workspace && workspace->IsLoadingExperiment())
        return;
    QString name;
    const ZDataToken token = mTable->ParameterToken(BuiltInParameterIds[RunNumberParameter], &name);
    // A null token leaves column 0 as it is, with neither binding nor name.
    if (!token.GetEUID().isNull()) {
        VNTableCommandSteps::Bind(this, 0, token);
        if (ZDataSelectorGraphicsItem* selector = GetMeasurementSelector(0))
            selector->SetPlainText(name);
    }
    SetUserParameterMark(0, false);
    RefreshColumnKinds();
    UpdateAlignment();
}

ZDataSelectorGraphicsItem* VNTrialHeaderTable::CreateMeasurementSelector()
{
    ZDataSelectorGraphicsItem* selector = VNDataHeaderTable::CreateMeasurementSelector();
    if (!selector)
        return nullptr;
    // The base connects the parameter choice; its slot is this header's own.
    connect(selector, &ZDataSelectorGraphicsItem::AboutToShowMenu, this,
        &VNTrialHeaderTable::SlotPopulateDataParameterSelectorMenu);
    return selector;
}

ZDataToken VNTrialHeaderTable::MapToken(const ZDataToken& token) const
{
    // Before the table is linked, a token passes through unchanged.
    return mTable ? mTable->MapToken(token) : token;
}

void VNTrialHeaderTable::OnDataTokenDropped(const ZDataToken& token, int column, bool replace)
{
    VNDataHeaderTable::OnDataTokenDropped(MapToken(token), column, replace);
}

void VNTrialHeaderTable::OnColumnsDropped(int first, int last, int target)
{
    // The drop moves nothing itself; it pushes a command, so the move can be undone.
    IDataTableCommandFactory::Push(new VNTrialTableMoveColumnCommand(
        this, first, last, target, ZResourceManager::GetString(MoveColumnText)));
}

void VNTrialHeaderTable::OnColumnsRemoved(int position, int count)
{
    VNDataHeaderTable::OnColumnsRemoved(position, count);
    RefreshColumnKinds();
    UpdateAlignment();
    // Sent last, so listeners find the kinds and the layout already up to date.
    emit SignalColumnsRemoved();
}

void VNTrialHeaderTable::OnInputDataSourceChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args)
{
    // The column property adapters are not refreshed here.
    ZDataHeaderTable::OnInputDataSourceChanged(bundle, args);
    RefreshColumnKinds();
    UpdateAlignment();
}

void VNTrialHeaderTable::SetColumnMemento(const ZTableSupport::ColumnMemento& memento)
{
    VNDataHeaderTable::SetColumnMemento(memento);
    RefreshColumnKinds();
    UpdateAlignment();
}

void VNTrialHeaderTable::Load(QDomElement& element)
{
    VNDataHeaderTable::Load(element);
    RefreshColumnKinds();
    // Stored without a signal: the table rebuilds its rows after its own load.
    mAlignment = GetColumnCount() == 0 ? TrialTableAlignment::None
                                       : TrialTableAlignment::FromColumnKinds(mColumnKinds);
    for (int column = 0; column < GetColumnCount(); ++column) {
        const ZDataToken token = VNTableCommandSteps::TokenOf(this, column);
        // Marks are worked out afresh from each column's token rather than taken from the element
        // here; a null id gives no mark.
        SetUserParameterMark(column, ParameterMarkOf(token.GetEUID()));
    }
    // The loaded columns stand, so linking the table later must not put the run number into column
    // 0.
    mFirstColumnPending = false;
    RefreshColumnKinds();
    // As mAlignment already holds the loaded layout, this announces only RunsAndTrials, or a
    // layout that has changed since it was stored.
    UpdateAlignment();
}

// ---- parameter marks ----

bool VNTrialHeaderTable::ParameterMarkOf(const QUuid& parameterId)
{
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    int32_t attributes = 0;
    // Bit 0 of the attributes is the mark: 5 gives true, 4 gives false. A result other than 0 from
    // the manager, a null id or a missing manager counts as unmarked.
    return parameters && !parameterId.isNull()
        && parameters->GetParameterAttributes(parameterId, attributes) == 0 && (attributes & 1) != 0;
}

void VNTrialHeaderTable::SetUserParameterMark(int column, bool mark)
{
    // The mark lives on the selector item as a dynamic property and goes when that item goes.
    // CreateColumnSelectors does not set it again, so code that makes new selectors has to.
    if (ZDataSelectorGraphicsItem* selector = GetMeasurementSelector(column))
        selector->setProperty(UserParameterProperty, mark);
}

bool VNTrialHeaderTable::HasUserParameterMark(int column) const
{
    ZDataSelectorGraphicsItem* selector = GetMeasurementSelector(column);
    // A property that was never set reads as false, so a fresh selector counts as unmarked.
    return selector && selector->property(UserParameterProperty).toBool();
}

// ---- selector menu and parameter choice ----

QAction* VNTrialHeaderTable::AddRequestAction(
    QMenu* menu, QAction* before, const QString& text, Request request, int column)
{
    // The menu owns the action, and the mapper drops its mapping when the action is destroyed, so
    // nothing piles up as menus come and go.
    auto* action = new QAction(text, menu);
    // A null before appends the action at the end of the menu.
    menu->insertAction(before, action);
    QSignalMapper* mapper = mMappers[request];
    connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    // The mapper finds the column by the action that was triggered: a Mean action mapped to 3
    // sends the trial mean signal with 3.
    mapper->setMapping(action, column);
    return action;
}

void VNTrialHeaderTable::SlotPopulateDataParameterSelectorMenu(
    ZDataSelectorGraphicsItem* selector, QMenu* menu)
{
    const int column = FindSelectorColumn(selector);
    // Selectors under another naming convention, or not found in a column, keep their menu as it
    // came.
    if (column < 0 || !menu || selector->GetShowName() != ParameterNamingConvention)
        return;
    // New entries go before what was the first action, so they end up on top in the order they are
    // inserted: trial parameter, run parameter, statistics submenu, separator. In an empty menu
    // the anchor is null and they are appended.
    QAction* anchor = menu->actions().value(0, nullptr);
    AddRequestAction(
        menu, anchor, HeaderText(NewKindText).arg(HeaderText(TrialParameterText)), TrialParameter, column);
    AddRequestAction(
        menu, anchor, HeaderText(NewKindText).arg(HeaderText(RunParameterText)), RunParameter, column);
    auto* statistics = new QMenu(HeaderText(StatisticMenuText), menu);
    // Pairs each statistic's text with its request; the submenu shows them in this order.
    const std::pair<int, Request> entries[] = {
        { MeanText, Mean },
        { StddevText, Stddev },
        { MinText, Min },
        { MaxText, Max },
        { CountText, Count },
    };
    for (const auto& [text, request] : entries)
        AddRequestAction(
            statistics, nullptr, HeaderText(StatisticText).arg(HeaderText(text)), request, column);
    statistics->addSeparator();
    AddRequestAction(statistics, nullptr, HeaderText(TrialCalculationText), TrialCalculation, column);
    AddRequestAction(statistics, nullptr, HeaderText(RunCalculationText), RunCalculation, column);
    menu->insertMenu(anchor, statistics);
    menu->insertSeparator(anchor);
}

void VNTrialHeaderTable::SlotUserRequestParameterChange(IDataSelector* selector, QString paramID)
{
    // A null selector gives -1, the same as one that belongs to no column, and both end the
    // request.
    const int column = selector ? FindSelectorColumn(selector->GetObject()) : -1;
    if (column < 0)
        return;
    QString name;
    const QUuid parameterId(paramID);
    const ZDataToken token = mTable ? mTable->ParameterToken(parameterId, &name) : ZDataToken();
    // Without a table, or without a token for the parameter, the column's text stays and no change
    // is announced.
    if (!token.GetEUID().isNull()) {
        if (ZDataSelectorGraphicsItem* item = GetMeasurementSelector(column))
            item->SetPlainText(name);
        // The choice is only announced here, whereas ApplyFirstColumnDefault binds its token
        // itself.
        emit UserChangedColumnMeasurement(column, token);
    }
    SetUserParameterMark(column, ParameterMarkOf(parameterId));
}

// ---- drops ----

void VNTrialHeaderTable::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    bool hasToken = false;
    const int type = DraggedSourceType(event ? event->mimeData() : nullptr, hasToken);
    // A token is accepted only for source types 1014 to 1017: a sensor, 1000, is refused, and so
    // is an unknown source, 0. A drag without a token goes on to the base, which decides about it.
    if (hasToken && !IsDataParameter(type)) {
        event->ignore();
        return;
    }
    VNDataHeaderTable::dragEnterEvent(event);
}
