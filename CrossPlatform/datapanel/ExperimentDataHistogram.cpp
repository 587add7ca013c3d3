/*
 * Shows snapshot sources as tree rows, sorted into a histogram group and an FFT group that are
 * created when their first source arrives. AddDataSource builds a source's row, its summary
 * selector and its data set rows, and subscribes to the measurement; the On... handlers then find
 * that row through mSourceRows and refresh it. mSources, mSourceRows and mRowSources describe the
 * same set of sources and have to change together. Group rows and the empty-page row follow the
 * hidden state of the source rows, so a row's visibility must be set before UpdateGroups or
 * UpdateEmptyRow runs. Removal has two stages: HideDataSource keeps the row, while
 * RemoveDataSource unsubscribes and destroys it.
 */
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/HistogramSummaryDelegate.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/datapanel/UndoDeleteHistogramDataSource.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Text ids, resolved through ZResourceManager::GetString or handed to AskDeletion for the
// confirmation prompt.
constexpr int SnapshotsHistogramGroupTextId = 12239;
constexpr int SnapshotsFFTGroupTextId = 12830;
constexpr int SnapshotsOptionsTooltipTextId = 10510;
constexpr int SnapshotsDeleteDataSetTooltipTextId = 10038;
constexpr int SnapshotsDeleteSourceTooltipTextId = 10147;
constexpr int SnapshotsDeleteSourceTitleTextId = 10526;
constexpr int SnapshotsDeleteSourceQuestionTextId = 11827;
// Data sets in this group get no row. AddDataSource, ListsRun and OnDataSetAdded each apply this
// test and have to agree, or a data set would be listed on one path and missing on another.
constexpr int SnapshotsCalibrationDataGroup = 1536;
constexpr int SnapshotsPropertyPanelMode = 1;
// Column indexes into the four columns set up by the constructor. SlotCurrentItemChanged puts
// icons in them and SlotItemClicked acts on clicks in them, so both depend on the same numbers.
constexpr int SnapshotsOptionsColumn = 2;
constexpr int SnapshotsDeleteColumn = 3;
// Source rows can be selected, edited and dragged, but without Qt::ItemIsDropEnabled they accept
// no drops.
constexpr Qt::ItemFlags SnapshotsSourceFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;

} // namespace

ExperimentDataHistogram::ExperimentDataHistogram(QWidget* parent)
    : ExperimentDataTreeWidget(parent)
{
    setObjectName(QStringLiteral("experimentDataHistogram"));
    setHeaderHidden(true);
    // Four untitled columns: column 0 holds the label and is drawn by mDelegate, and the last two
    // hold the options and delete icons.
    SetupColumns(QStringList() << QString() << QString() << QString() << QString());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    mDelegate = new HistogramSummaryDelegate(this);
    setItemDelegateForColumn(0, mDelegate);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked);
    setTextElideMode(Qt::ElideMiddle);
    connect(this, &QTreeWidget::itemClicked, this, &ExperimentDataHistogram::SlotItemClicked);
    connect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    connect(this, &QTreeWidget::currentItemChanged, this, &ExperimentDataHistogram::SlotCurrentItemChanged);
    connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataHistogram::SlotItemChanged);
    // Placeholder row with no item flags, so it can't be selected or edited. UpdateEmptyRow shows
    // it while no source row is visible.
    mEmptyRow = new DataTreeWidgetItem(this, EmptyPageItemType);
    mEmptyRow->setFlags(Qt::NoItemFlags);
    // The action starts without a default widget. VisibleToolButtonHit relies on that to tell that
    // this first menu still belongs to the page and must be deleted separately.
    mPopupMenu = new ZMenu(this);
    mPopupAction = new QWidgetAction(nullptr);
}

ExperimentDataHistogram::~ExperimentDataHistogram()
{
    // Walks a copy, because Subscribe(…, false) removes the measurement from mSubscribed during
    // the loop. Without the unsubscription the measurements would keep delegates to a destroyed
    // page.
    for (ZData::IDataMeasurement* measurement : QList<ZData::IDataMeasurement*>(mSubscribed))
        Subscribe(measurement, false);
    // The action owns the popup menu it carries; before the first menu the page owns it.
    delete mPopupAction;
    mSourceRows.clear();
    mRowSources.clear();
    mSources.clear();
}

// Yields 0 for null or for a source that isn't a snapshot measurement, since the dynamic_cast
// gives null for both. AddDataSource turns away any kind other than HistogramKind and FFTKind.
int ExperimentDataHistogram::SnapshotKind(ZData::IDataSource* source)
{
    auto* snapshot = dynamic_cast<ZData::ISnapshotMeasurement*>(source);
    return snapshot ? int(snapshot->GetSnapshotType()) : 0;
}

// The kind is checked before KindIndex turns it into an index into mGroups. The result is also
// null for a valid kind whose group hasn't been created yet.
QTreeWidgetItem* ExperimentDataHistogram::GetGroupRow(int kind) const
{
    if (kind != HistogramKind && kind != FFTKind)
        return nullptr;
    return mGroups[KindIndex(kind)].mRow;
}

QTreeWidgetItem* ExperimentDataHistogram::GetEmptyPageRow() const
{
    return mEmptyRow;
}

QMenu* ExperimentDataHistogram::GetGroupMenu(int kind) const
{
    if (kind != HistogramKind && kind != FFTKind)
        return nullptr;
    return mGroups[KindIndex(kind)].mMenu;
}

// Attaches or detaches the page's handlers through one shared list of events, so that both
// directions cover the same ones. An event added here is automatically detached too.
void ExperimentDataHistogram::Subscribe(ZData::IDataMeasurement* measurement, bool subscribe)
{
    // Returns when the measurement is already in the requested state: listed and subscribe is
    // true, or not listed and subscribe is false. This keeps a second call from attaching the
    // handlers twice, and it also lets callers pass the null result of a failed cast.
    if (!measurement || mSubscribed.contains(measurement) == subscribe)
        return;
    const ZSubscriptionSwitch apply(subscribe);
    apply(measurement->DataSetAdded, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnDataSetAdded));
    apply(measurement->DataSetDeleted, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnDataSetDeleted));
    apply(
        measurement->DataSetUndeleted, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetUndeleted));
    apply(measurement->NameChanged, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnNameChanged));
    apply(measurement->DisplayTextChanged, ZOneArgDelegate(this, &ExperimentDataHistogram::OnLabelChanged));
    apply(measurement->DefaultUnitChanged, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnUnitChanged));
    apply(measurement->NamingConventionChanged,
        ZTwoArgDelegate(this, &ExperimentDataHistogram::OnNamingConventionChanged));
    apply(measurement->ShowUnitsChanged, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnShowUnitsChanged));
    apply(
        measurement->ShowSymbolChanged, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnShowSymbolChanged));
    apply(
        measurement->VisibilityChanged, ZTwoArgDelegate(this, &ExperimentDataHistogram::OnVisibilityChanged));
    if (subscribe)
        mSubscribed.append(measurement);
    else
        mSubscribed.removeAll(measurement);
}

// ---- groups ----

void ExperimentDataHistogram::CreateGroup(int kind)
{
    // Adds three top-level rows in display order: top spacer, group row, bottom spacer. The top
    // spacer is kept in mTopSpacers rather than in the Group record, so DeleteGroups frees it
    // separately.
    Group& group = mGroups[KindIndex(kind)];
    auto* top = new DataTreeWidgetItem(this, TopSpacerItemType);
    top->setFlags(Qt::NoItemFlags);
    top->setDisabled(true);
    top->setExpanded(false);
    SetRowHeight(*top, SpacerHeight);
    mTopSpacers.append(top);

    group.mRow = new DataTreeWidgetItem(this, GroupItemType);
    const QString text = ZResourceManager::GetString(
        kind == FFTKind ? SnapshotsFFTGroupTextId : SnapshotsHistogramGroupTextId);
    group.mRow->setText(0, text);
    group.mRow->setToolTip(0, text);
    group.mRow->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("display_Histogram.ico"))));
    // The group row is a heading, so it can't be selected; its remaining flags stay as they were.
    group.mRow->setFlags(group.mRow->flags() & ~Qt::ItemIsSelectable);
    SetRowHeight(*group.mRow, SourceRowHeight);
    group.mRow->setExpanded(true);

    group.mBottomSpacer = new DataTreeWidgetItem(this, BottomSpacerItemType);
    group.mBottomSpacer->setFlags(Qt::NoItemFlags);
    group.mBottomSpacer->setDisabled(true);
    SetRowHeight(*group.mBottomSpacer, SpacerHeight);

    // A group made again gets a button and a record of its own.
    group.mKind = kind;
    // The menu stays empty here. VisibleToolButtonHit fills it at each press, so that it matches
    // the sources present at that moment.
    group.mMenu = new QMenu(this);
    group.mButton = CreateItemButton(group.mRow, SnapshotsDeleteColumn, kind == FFTKind ? 0 : 1);
    if (group.mButton) {
        group.mButton->setMenu(group.mMenu);
        // One slot serves the buttons of both groups and finds the kind by looking up its sender
        // in this map.
        mButtonKinds.insert(group.mButton, kind);
        connect(group.mButton, &QToolButton::pressed, this, &ExperimentDataHistogram::VisibleToolButtonHit);
    }
}

// Takes down both groups and their spacers and brings back the empty-page row. Deleting a group
// row also deletes its child rows, so callers first make sure that mSources is empty; otherwise
// mSourceRows would keep dangling pointers.
void ExperimentDataHistogram::DeleteGroups()
{
    for (Group& group : mGroups) {
        if (group.mButton)
            mButtonKinds.remove(group.mButton);
        if (group.mRow) {
            // The pressed-item record must let go of the row while the pointer is still valid.
            ForgetPressedItem(group.mRow);
            delete group.mRow;
        }
        delete group.mBottomSpacer;
        delete group.mMenu;
        // Resetting the record clears mRow, which is what makes AddDataSource create the group
        // again for the next source of this kind.
        group = Group();
    }
    qDeleteAll(mTopSpacers);
    mTopSpacers.clear();
    if (mEmptyRow)
        mEmptyRow->setHidden(false);
}

// Empty means that no row of this kind is visible, not that none exists. With two histogram
// sources whose rows are both hidden the result is true; showing one of them makes it false.
bool ExperimentDataHistogram::IsGroupEmpty(int kind) const
{
    for (ZData::IDataSource* source : mSources) {
        QTreeWidgetItem* row = mSourceRows.value(source);
        if (row && !row->isHidden() && SnapshotKind(source) == kind)
            return false;
    }
    return true;
}

void ExperimentDataHistogram::UpdateEmptyRow()
{
    // Starts as true so that a page with no sources shows the empty row as well. Only source rows
    // are examined; group and spacer rows don't count.
    bool allHidden = true;
    for (QTreeWidgetItem* row : mSourceRows) {
        if (!row->isHidden()) {
            allHidden = false;
            break;
        }
    }
    mEmptyRow->setHidden(!allHidden);
}

// Recomputes the visibility of the groups and of the empty-page row from the source rows' current
// hidden state. Groups not created yet have a null mRow and are skipped.
void ExperimentDataHistogram::UpdateGroups()
{
    for (Group& group : mGroups) {
        if (!group.mRow)
            continue;
        const bool empty = IsGroupEmpty(group.mKind);
        group.mRow->setHidden(empty);
        if (group.mBottomSpacer)
            group.mBottomSpacer->setHidden(empty);
    }
    UpdateEmptyRow();
}

// Rebuilds the visibility menu of the pressed button's group from the current sources, then opens
// it.
void ExperimentDataHistogram::VisibleToolButtonHit()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button || !mButtonKinds.contains(button))
        return;
    const int kind = mButtonKinds.value(button);
    QMenu* menu = mGroups[KindIndex(kind)].mMenu;
    if (!menu)
        return;
    // clear() deletes only actions that the menu owns. mPopupAction has no parent, so it survives
    // this call and is deleted below.
    menu->clear();
    // A QWidgetAction deletes its default widget along with itself. The popup menu is therefore
    // deleted here only if the action doesn't hold it, as on the first press; deleting it in both
    // cases would free it twice. The test has to come before the action is deleted.
    if (mPopupAction->defaultWidget() != mPopupMenu)
        delete mPopupMenu;
    delete mPopupAction;
    mPopupMenu = new ZMenu(this);
    mPopupMenu->SetKeepOpen(true);
    // Sources whose rows are hidden are listed as well, unchecked when invisible, so that the user
    // can switch them back on.
    for (ZData::IDataSource* source : mSources) {
        if (SnapshotKind(source) != kind)
            continue;
        // Names come from files: the entry shows them as plain text.
        QAction* entry = mPopupMenu->addAction(source->GetLongName());
        entry->setCheckable(true);
        entry->setChecked(source->IsVisible());
        // The entry carries the source's id as text instead of a pointer, so nothing in the menu
        // refers directly to the source object.
        entry->setData(source->GetEUID().toString());
        connect(entry, &QAction::triggered, this, &ExperimentDataHistogram::SlotVisibilityTriggered);
    }
    mPopupAction = new QWidgetAction(nullptr);
    mPopupAction->setDefaultWidget(mPopupMenu);
    menu->addAction(mPopupAction);
    // The point (0, height) is the button's lower left corner, so the menu opens directly beneath
    // it.
    IUserAsker::Instance().ExecMenu(menu, button->mapToGlobal(QPoint(0, button->height())));
}

// ---- sources ----

DefaultUnitDataSelector* ExperimentDataHistogram::CreateSummarySelector(ZData::IDataSource* source)
{
    auto* selector = new DefaultUnitDataSelector(nullptr, nullptr);
    selector->SetEditFlag(true);
    selector->SetLayout(0, true);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(this) : nullptr) {
        // The row stands for the source, not one of its data sets, and stays on it as data sets come.
        bundle->SetDataDisconnected(true);
        bundle->SetInput(0, source->GetDataToken());
        // The summary bundle is no use of the source.
        source->DecrementUseCount();
        bundle->SetTrackNewDataSets(false);
        selector->SetDataBundle(0, bundle);
    }
    selector->SetShowName(source->GetNamingConvention());
    selector->SetShowMeasurementSymbol(source->GetShowMeasurementSymbol());
    // Units appear only if both the page and the source allow them; with the page on and the
    // source off the result is off. The channel name follows the same rule.
    selector->SetShowUnits(mShowMeasurementUnits && source->GetShowUnits());
    selector->SetShowChannelIDName(mShowChannelName && source->GetShowChannelIDName());
    return selector;
}

// Lists a snapshot source once: null, another source type or a source already in mSourceRows is
// ignored. A snapshot of an unsupported kind, or one that isn't a measurement, is logged and left
// out.
void ExperimentDataHistogram::AddDataSource(ZData::IDataSource* source)
{
    if (!source || source->GetSourceType() != SnapshotSourceType || mSourceRows.contains(source))
        return;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    const int kind = SnapshotKind(source);
    if (!measurement || (kind != HistogramKind && kind != FFTKind)) {
        qDebug() << "ExperimentDataHistogram::AddDataSource: snapshot of unknown kind" << kind
                 << "not listed";
        return;
    }
    // The group must exist before the row is built, because the row is created as a child of
    // group.mRow.
    if (!mGroups[KindIndex(kind)].mRow)
        CreateGroup(kind);
    Group& group = mGroups[KindIndex(kind)];
    mEmptyRow->setHidden(true);
    group.mRow->setHidden(false);
    group.mBottomSpacer->setHidden(false);
    auto* row = new DataTreeWidgetItem(group.mRow, SourceItemType);
    Subscribe(measurement, true);

    row->setFlags(SnapshotsSourceFlags);
    // The maps give lookup in both directions, events going from source to row and clicks from row
    // to source, while mSources keeps the order of arrival. DeleteSourceRow undoes all three.
    mSourceRows.insert(source, row);
    mRowSources.insert(row, source);
    mSources.append(source);
    if (!source->IsVisible())
        row->setHidden(true);

    auto* measurementAdapter = new PropertyDataMeasurementAdapter(source, true);
    auto* formatAdapter = new PropertyNumberFormatterAdapter(source, true);
    DefaultUnitDataSelector* selector = CreateSummarySelector(source);
    // The selector entered for a row is taken out of mItemSelectors and deleted in
    // DeleteSourceRow.
    if (!mItemSelectors.contains(row))
        EnterItemSelector(row, selector);
    auto* selectorAdapter = new PropertyDataSelectorAdapter(selector, source, true);
    auto* defaultsAdapter = new PropertyMeasurementDefaultsAdapter(source, true);
    row->SetPropertyObjects({ { measurementAdapter, true }, { formatAdapter, true },
        { selectorAdapter, true }, { defaultsAdapter, true } });
    // Forwards a default unit change made through the measurement adapter to the defaults adapter,
    // so both property objects of the row follow it.
    connect(measurementAdapter, &PropertyDataMeasurementAdapter::SignalDefaultUnitChanged, defaultsAdapter,
        &PropertyMeasurementDefaultsAdapter::SlotDefaultUnitChanged);

    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, RunOrderDataSets);
    for (ZDataSet* dataSet : dataSets) {
        if (dataSet && dataSet->GetDataGroup() != SnapshotsCalibrationDataGroup)
            AddDataSetItem(dataSet, row, true);
    }
    // The label is built last, once the selector is registered, since UpdateSourceRow reads the
    // selector's unit setting and gives it the finished text.
    UpdateSourceRow(row, source);
    UpdateEmptyRow();
}

// Gives the row under which a measurement's data sets belong and sets the listing order to the one
// AddDataSource uses. The result is null for a measurement that isn't on the page.
QTreeWidgetItem* ExperimentDataHistogram::RunRowsParent(
    ZData::IDataMeasurement* measurement, int& listing) const
{
    listing = RunOrderDataSets;
    return mSourceRows.value(measurement);
}

bool ExperimentDataHistogram::ListsRun(ZData::IDataInfo* dataSet) const
{
    return dataSet && dataSet->GetDataGroup() != SnapshotsCalibrationDataGroup;
}

// Rebuilds a source row's label, row height and icon, and passes the label to the row's selector
// if it has one.
void ExperimentDataHistogram::UpdateSourceRow(QTreeWidgetItem* row, ZData::IDataSource* source)
{
    if (!row || !source)
        return;
    // Label options add up from a base of 4: the channel name adds 1 and the measurement symbol
    // adds 8. With both shown the value is 4 + 1 + 8 = 13, with the symbol alone 12, with neither
    // 4.
    int flags = 4;
    if (mShowChannelName && source->GetShowChannelIDName())
        flags += 1;
    if (source->GetShowMeasurementSymbol())
        flags += 8;
    QString label = source->GetDisplayLabel(source->GetNamingConvention(), flags);
    auto* dataRow = static_cast<DataTreeWidgetItem*>(row);
    ZDataSelector* selector = FindTreeItemEntry(row);
    bool units = source->GetShowUnits();
    // When the row doesn't show its own text, the selector's unit setting replaces the source's.
    if (!dataRow->IsTextShown() && selector)
        units = selector->GetShowUnits();
    if (units)
        label = BuildMeasurementLabel(label, source->GetUnitName(), false, false);
    if (dataRow->IsTextShown()) {
        row->setText(0, label);
        dataRow->SetPlainToolTip(0, label);
    } else {
        emit SignalUpdateDataSelectorText();
    }
    // An item without a size hint reports a width of -1, which becomes 0 here; a width such as 120
    // is kept. The height is set to SourceRowHeight in either case.
    row->setSizeHint(0, QSize(row->sizeHint(0).width() < 0 ? 0 : row->sizeHint(0).width(), SourceRowHeight));
    row->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png"))));
    if (selector)
        selector->SetDisplayText(label);
}

void ExperimentDataHistogram::RefreshRow(ZData::IDataSource& source)
{
    if (QTreeWidgetItem* row = mSourceRows.value(&source))
        UpdateSourceRow(row, &source);
}

// First stage of removal: the row is hidden and noted in mDeletedSourceItems, but it stays in the
// maps and the subscription stays active.
void ExperimentDataHistogram::HideDataSource(ZData::IDataSource* source)
{
    // Null is never added to mSourceRows, so a null source finds no row and returns before it is
    // dereferenced.
    QTreeWidgetItem* row = mSourceRows.value(source);
    if (!row || source->GetSourceType() != SnapshotSourceType)
        return;
    mDeletedSourceItems.insert(source, row);
    row->setHidden(true);
    const int kind = SnapshotKind(source);
    Group& group = mGroups[KindIndex(kind)];
    // IsGroupEmpty reads the rows' hidden state, so the row has to be hidden before this test for
    // the last visible source to take its group with it.
    if (group.mRow && IsGroupEmpty(kind)) {
        group.mRow->setHidden(true);
        group.mBottomSpacer->setHidden(true);
    }
    UpdateEmptyRow();
}

// Leaves the source's own row alone and only recomputes the groups, so the row's visibility must
// already be right when this runs.
void ExperimentDataHistogram::RestoreDataSource(ZData::IDataSource*)
{
    UpdateGroups();
}

// Frees the row, its selector and the records that refer to it. Does nothing for a source without
// a row.
void ExperimentDataHistogram::DeleteSourceRow(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = mSourceRows.value(source);
    if (!row)
        return;
    if (ZDataSelector* selector = mItemSelectors.take(row))
        delete selector;
    // These steps need the row and its children alive: the child data sets are forgotten, then the
    // pressed item, then mLastClicked, whose parent() is read to catch a click on a child row.
    ForgetDataSetChildren(row);
    ForgetPressedItem(row);
    if (mLastClicked == row || (mLastClicked && mLastClicked->parent() == row))
        mLastClicked = nullptr;
    mDeletedSourceItems.remove(source);
    delete row;
    mSourceRows.remove(source);
    // The row is already deleted, and its pointer serves purely as a map key here without being
    // dereferenced.
    mRowSources.remove(row);
    mSources.removeAll(source);
}

// Final stage of removal. Unsubscribing comes first, while the source can still be cast to a
// measurement. When the last source goes both groups are taken down; otherwise a group left
// without visible rows is just hidden.
void ExperimentDataHistogram::RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args)
{
    ZData::IDataSource* source = args.mSource;
    if (!source || !dynamic_cast<ZData::ISnapshotMeasurement*>(source))
        return;
    Subscribe(dynamic_cast<ZData::IDataMeasurement*>(source), false);
    DeleteSourceRow(source);
    if (mSources.isEmpty())
        DeleteGroups();
    else
        UpdateGroups();
}

void ExperimentDataHistogram::ResetPage()
{
    ExperimentDataTreeWidget::ResetPage();
    // Tested after the base class reset, so the groups go only if no source is left at that point.
    if (mSources.isEmpty())
        DeleteGroups();
}

// A source row drags the source's data token; any other row is passed to the data set drag.
// Nothing starts when flag is set.
void ExperimentDataHistogram::StartItemDrag(QTreeWidgetItem* item, bool flag)
{
    if (flag || !item)
        return;
    if (ZData::IDataSource* source = mRowSources.value(item))
        StartTokenDrag(source->GetDataToken());
    else
        StartDataSetItemDrag(item);
}

void ExperimentDataHistogram::contextMenuEvent(QContextMenuEvent* event)
{
    ShowDataSetContextMenu(mDelegate, event);
}

// ---- display options ----

void ExperimentDataHistogram::SetShowMeasurementUnits(bool show)
{
    mShowMeasurementUnits = show;
    // Loops over a copy, so a change to mSources while the setters run can't invalidate the
    // iteration.
    for (ZData::IDataSource* source : QList<ZData::IDataSource*>(mSources)) {
        auto* row = static_cast<DataTreeWidgetItem*>(mSourceRows.value(source));
        if (!row)
            continue;
        source->SetShowUnits(show);
        ZDataSelector* selector = FindTreeItemEntry(row);
        if (row->IsTextShown() && selector)
            selector->SetShowUnits(show);
        else
            emit SignalUpdateUnitsVisible(show);
        UpdateSourceRow(row, source);
    }
}

void ExperimentDataHistogram::SetShowChannelName(bool show)
{
    if (show == mShowChannelName)
        return;
    // Stored before the sources are told, because the label code combines this flag with each
    // source's own setting.
    mShowChannelName = show;
    for (ZData::IDataSource* source : QList<ZData::IDataSource*>(mSources))
        source->SetShowChannelIDName(show);
}

// ---- measurement events ----

void ExperimentDataHistogram::OnDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    // A measurement without a row is ignored, so a data set is added only beneath a listed source.
    QTreeWidgetItem* row = mSourceRows.value(&measurement);
    if (!row || !args.mDataSet || args.mDataGroup == SnapshotsCalibrationDataGroup)
        return;
    AddDataSetItem(args.mDataSet, row, true);
}

void ExperimentDataHistogram::OnDataSetDeleted(
    ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    // Data sets without a row, such as those of the calibration group, are passed over. The
    // recoverable flag goes on to RemoveDataSetItem with the data set.
    if (args.mDataInfo && GetDataSetItem(args.mDataInfo))
        RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
}

void ExperimentDataHistogram::OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    // A source has a name for each naming convention, and the row shows just one of them. With
    // convention 1 in use, a change to the name of kind 2 leaves the row alone.
    if (source.GetSourceType() == SnapshotSourceType && args.mNameKind == source.GetNamingConvention())
        RefreshRow(source);
}

// Updates just the text and tooltip, without touching the icon, row height or selector. Unlike
// UpdateSourceRow, it leaves out the channel name under convention 0 and adds units only if the
// page shows them too.
void ExperimentDataHistogram::OnLabelChanged(ZData::IDataSource& source)
{
    auto* row = static_cast<DataTreeWidgetItem*>(mSourceRows.value(&source));
    if (!row || source.GetSourceType() != SnapshotSourceType)
        return;
    const int convention = source.GetNamingConvention();
    // The same sums as in UpdateSourceRow, with the convention taken into account: with channel
    // name and symbol both on, convention 0 gives 4 + 8 = 12 and any other gives 13.
    int flags = 4;
    if (mShowChannelName && source.GetShowChannelIDName() && convention != 0)
        flags += 1;
    if (source.GetShowMeasurementSymbol())
        flags += 8;
    QString label = source.GetDisplayLabel(convention, flags);
    // This tooltip has no unit. It remains for rows that don't show their own text; for the others
    // it is replaced below by the label with the unit.
    row->SetPlainToolTip(0, label);
    if (mShowMeasurementUnits && source.GetShowUnits())
        label = BuildMeasurementLabel(label, source.GetUnitName(), false, false);
    if (row->IsTextShown()) {
        row->setText(0, label);
        row->SetPlainToolTip(0, label);
    } else {
        emit SignalUpdateDataSelectorText();
    }
}

void ExperimentDataHistogram::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    if (source.GetSourceType() == SnapshotSourceType)
        RefreshRow(source);
}

void ExperimentDataHistogram::OnNamingConventionChanged(
    ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
{
    RefreshRow(source);
}

void ExperimentDataHistogram::OnShowUnitsChanged(
    ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs&)
{
    RefreshRow(source);
}

void ExperimentDataHistogram::OnShowSymbolChanged(
    ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs&)
{
    RefreshRow(source);
}

void ExperimentDataHistogram::OnVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    QTreeWidgetItem* row = mSourceRows.value(&source);
    if (!row || source.GetSourceType() != SnapshotSourceType)
        return;
    // Takes the new state from the event arguments. The row must change before UpdateGroups, which
    // reads its hidden state.
    row->setHidden(!args.mNewVisible);
    // A group whose every source went invisible goes with them.
    UpdateGroups();
}

// ---- rows and clicks ----

void ExperimentDataHistogram::SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    // Deletable unless shown otherwise below, so a refusal for one row doesn't carry over to the
    // next.
    mDeletable = true;
    if (previous && (mRowSources.contains(previous) || IsDataSetItem(previous))) {
        previous->setIcon(SnapshotsOptionsColumn, QIcon());
        previous->setIcon(SnapshotsDeleteColumn, QIcon());
    }
    if (!current)
        return;
    // A data set is blocked from deletion only while it is collecting and its group number matches
    // the current run. With run 5 current, a collecting data set of group 5 gets no delete icon,
    // while one of group 4 does.
    if (ZData::IDataInfo* dataSet = GetItemDataInfo(current)) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (control && dataSet->IsCollecting()
            && int(dataSet->GetDataGroupNumber()) == control->GetCurrentRunId().GetNumber())
            mDeletable = false;
        current->setIcon(SnapshotsOptionsColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
        current->setToolTip(
            SnapshotsOptionsColumn, ZResourceManager::GetString(SnapshotsOptionsTooltipTextId));
        current->setIcon(SnapshotsDeleteColumn,
            mDeletable ? PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico")))
                       : QIcon());
        current->setToolTip(SnapshotsDeleteColumn,
            mDeletable ? ZResourceManager::GetString(SnapshotsDeleteDataSetTooltipTextId) : QString());
    } else if (mRowSources.contains(current)) {
        current->setIcon(SnapshotsOptionsColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
        current->setToolTip(
            SnapshotsOptionsColumn, ZResourceManager::GetString(SnapshotsOptionsTooltipTextId));
        current->setIcon(SnapshotsDeleteColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))));
        current->setToolTip(
            SnapshotsDeleteColumn, ZResourceManager::GetString(SnapshotsDeleteSourceTooltipTextId));
    }
}

void ExperimentDataHistogram::SlotPropertyButtonClicked(bool)
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        static_cast<void>(button->property("SensorID"));
}

// Once the user confirms, the deletion goes onto the undo stack as a command instead of being
// carried out directly. If the user declines, nothing changes.
void ExperimentDataHistogram::AskDeleteSource(ZData::IDataSource* source)
{
    if (AskDeletion(this, QStringLiteral("DeleteSnapshot"), SnapshotsDeleteSourceTitleTextId,
            SnapshotsDeleteSourceQuestionTextId, source->GetLongName()))
        ZUndoStack::Instance()->Push(new UndoDeleteHistogramDataSource(source));
}

void ExperimentDataHistogram::SlotItemClicked(QTreeWidgetItem* item, int column)
{
    if (!AcceptItemClick(item, mLastClicked))
        return;
    ZData::IDataSource* source = mRowSources.value(item);
    ZData::IDataInfo* dataSet = GetItemDataInfo(item);
    // Group, spacer and empty-page rows have neither a source nor a data set, so clicks on them
    // end here. After this check, a null source means that dataSet is set.
    if (!source && !dataSet)
        return;
    if (column == SnapshotsOptionsColumn) {
        ShowItemPropertyDialog(item, SnapshotsPropertyPanelMode);
    } else if (column == SnapshotsDeleteColumn) {
        // The row of the data set being recorded shows no delete icon.
        if (dataSet && !mDeletable && item == currentItem())
            return;
        // A source asks for its own confirmation. A data set in RunDataGroup is deleted as a run,
        // and one from another group as a single data set.
        if (source)
            AskDeleteSource(source);
        else if (dataSet->GetDataGroup() == RunDataGroup)
            DeleteRunWithConfirm(this, dataSet);
        else
            DeleteDataSetWithConfirm(this, dataSet);
    }
}
