/*
 * Shows sense and control measurements as rows under one fixed heading, with their data sets as
 * child rows. Rows come from a repository summary at construction and later from AddDataSource;
 * both paths end in AddMeasurementItem, which registers the row, subscribes to the measurement's
 * events and lists its data sets. mMeasurementRows and mRowMeasurements are inverse maps that must
 * change together, since event handlers look up by measurement while clicks and drags look up by
 * row. A delete click asks the user and then acts on the data; the rows themselves change in the
 * removal hooks and event handlers.
 */
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControlDelegate.h"
#include "CrossPlatform/datapanel/INotification.h"
#include "CrossPlatform/datapanel/UEDDataSetDeletion.h"
#include "CrossPlatform/datapanel/UndoDeleteDataSource.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include <new>

namespace {

constexpr int SenseControlHeadingTextId = 13457;
constexpr int SenseControlDeleteMeasurementTextId = 13458;
constexpr int SenseControlOptionsTooltipTextId = 10510;
constexpr int SenseControlDeleteRunTooltipTextId = 11826;
constexpr int SenseControlDeleteDataSetTitleTextId = 10038;
constexpr int SenseControlDeleteDataSetQuestionTextId = 10039;
constexpr int SenseControlDeleteSourceTitleTextId = 10526;
constexpr int SenseControlDeleteSourceQuestionTextId = 11827;
constexpr int SenseControlCalibrationDataGroup = 1536;
// FillFromRepository uses this kind for the outer level of its summary and the next one for the
// inner level. The inner kind is also the test that skips foreign entries when the summary is read
// back.
constexpr int SenseControlSenseAndControlSummaryKind = 29;
constexpr int SenseControlSourceSummaryKind = 11;
constexpr int SenseControlPropertyPanelMode = 1;
// The column numbers tie several places together: SlotCurrentItemChanged puts the icons there,
// SlotItemClicked tells the clicks apart by them, and the heading row's visibility button sits in
// the delete column. The column count of 4 has to cover the highest index, 3.
constexpr int SenseControlOptionsColumn = 2;
constexpr int SenseControlDeleteColumn = 3;
constexpr Qt::ItemFlags SenseControlMeasurementFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;

// Builds a row that serves as a gap: without flags and disabled, it can't be selected, edited or
// dragged. The height goes on column 0 because ExperimentDataItemDelegate::sizeHint looks there
// for the height of blank cells.
DataTreeWidgetItem* SenseControlNewSpacer(QTreeWidget* tree, int type)
{
    auto* row = new DataTreeWidgetItem(tree, type);
    row->setFlags(Qt::NoItemFlags);
    row->setExpanded(false);
    row->setDisabled(true);
    row->setSizeHint(0, QSize(0, ExperimentDataSenseAndControl::SpacerHeight));
    return row;
}

} // namespace

ExperimentDataSenseAndControl::ExperimentDataSenseAndControl(QWidget* parent)
    : ExperimentDataTreeWidget(parent)
{
    setObjectName(QStringLiteral("userEnteredTree"));
    setHeaderHidden(true);
    SetupColumns(QStringList() << QString() << QString() << QString() << QString());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    mDelegate = new ExperimentDataSenseAndControlDelegate(this);
    setItemDelegateForColumn(0, mDelegate);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked);
    connect(this, &QTreeWidget::itemClicked, this, &ExperimentDataSenseAndControl::SlotItemClicked);
    connect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    connect(
        this, &QTreeWidget::currentItemChanged, this, &ExperimentDataSenseAndControl::SlotCurrentItemChanged);
    // Connected before any row exists, so itemChanged already fires while the constructor fills
    // the tree. SlotItemChanged copes with that because it does no more than request a repaint.
    connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataSenseAndControl::SlotItemChanged);

    // Creation order is screen order: hidden row, spacer, heading, closing spacer. Measurements
    // become children of the heading, so they appear between the two spacers however late they are
    // added.
    mHiddenFirstRow = new DataTreeWidgetItem(this, EmptyItemType);
    mHiddenFirstRow->setHidden(true);
    mTopSpacer = SenseControlNewSpacer(this, SpacerItemType);
    mHeadingRow = new DataTreeWidgetItem(this, GroupHeaderItemType);
    const QString heading = ZResourceManager::GetString(SenseControlHeadingTextId);
    mHeadingRow->setText(0, heading);
    mHeadingRow->setToolTip(0, heading);
    mHeadingRow->setIcon(
        0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("velmarin_block_coding_no_code.png"))));
    mHeadingRow->setFlags(mHeadingRow->flags() & ~Qt::ItemIsSelectable);
    mHeadingRow->setSizeHint(0, QSize(0, RowHeight));
    mHeadingRow->setExpanded(true);
    mBottomSpacer = SenseControlNewSpacer(this, GroupCloseItemType);

    mPopupMenu = new ZMenu(this);
    mVisibilityMenu = new QMenu(this);
    mVisibilityMenu->setObjectName(QStringLiteral("SenseAndControlVisibility"));
    // VisibleToolButtonHit compares defaultWidget() with mPopupMenu to learn who frees the menu.
    // The action must therefore exist before the first press, and its missing widget marks the
    // first menu as the page's own.
    mPopupAction = new QWidgetAction(nullptr);

    // Runs once the heading and mVisibilityMenu exist, since AddMeasurementItem parents its rows
    // to the first and gives the second to the heading's button.
    FillFromRepository();
    resizeColumnToContents(0);
    setColumnCount(4);
    UpdateContentHeight();
    setTextElideMode(Qt::ElideMiddle);
}

ExperimentDataSenseAndControl::~ExperimentDataSenseAndControl()
{
    // Loops over a copy, because SubscribeMeasurementEvents takes the measurement out of
    // mSubscribed on the way. Without this step the measurements would go on calling a destroyed
    // page.
    for (ZData::IDataMeasurement* measurement : QList<ZData::IDataMeasurement*>(mSubscribed))
        SubscribeMeasurementEvents(measurement, false);
    // The rows still exist here, as QTreeWidget deletes its items in its own destructor, which
    // runs later.
    for (QTreeWidgetItem* row : mRowMeasurements.keys())
        RemoveItemButton(row);
    // The action owns the popup menu it carries; before the first menu the page owns it.
    delete mPopupAction;
    mMeasurementRows.clear();
    mRowMeasurements.clear();
}

QTreeWidgetItem* ExperimentDataSenseAndControl::GetHeadingItem() const
{
    return mHeadingRow;
}

// Attaches or detaches the page's handlers for one measurement. The early return makes both
// directions repeatable: subscribing twice doesn't double the handlers, and detaching an unknown
// measurement does nothing.
void ExperimentDataSenseAndControl::SubscribeMeasurementEvents(
    ZData::IDataMeasurement* measurement, bool subscribe)
{
    if (!measurement || mSubscribed.contains(measurement) == subscribe)
        return;
    // One switch runs the same list in either direction, so an event added below is both attached
    // and detached.
    const ZSubscriptionSwitch apply(subscribe);
    apply(measurement->NameChanged, ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnNameChanged));
    apply(measurement->VisibilityChanged,
        ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnVisibilityChanged));
    apply(measurement->DefaultUnitChanged,
        ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnUnitChanged));
    apply(measurement->DataSetAdded, ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnDataSetAdded));
    apply(
        measurement->DataSetDeleted, ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnDataSetDeleted));
    // Undeletion goes to the base class's handler, while the other events in this list go to
    // handlers of this class.
    apply(
        measurement->DataSetUndeleted, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetUndeleted));
    apply(measurement->NamingConventionChanged,
        ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnNamingConventionChanged));
    apply(measurement->ShowUnitsChanged,
        ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnShowUnitsChanged));
    apply(measurement->ShowSymbolChanged,
        ZTwoArgDelegate(this, &ExperimentDataSenseAndControl::OnShowMeasurementSymbolChanged));
    if (subscribe)
        mSubscribed.append(measurement);
    else
        mSubscribed.removeAll(measurement);
}

// ---- rows ----

void ExperimentDataSenseAndControl::FillFromRepository()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummaryDefinition definition;
    definition.Create(SenseControlSenseAndControlSummaryKind)->Create(SenseControlSourceSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    // Just the first outer entry is read, as the definition has a single outer kind. With an empty
    // summary group is null and the loop ends at once, so the page starts with the heading alone.
    const ZDataSummary* group = summary.GetCount() > 0 ? summary.GetEntry(0) : nullptr;
    for (int i = 0; group && i < group->GetCount(); ++i) {
        const ZDataSummary* entry = group->GetEntry(i);
        if (!entry || entry->GetKind() != SenseControlSourceSummaryKind)
            continue;
        if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(entry->GetDataSource()))
            AddMeasurementItem(measurement, true);
    }
}

// Builds the selector that AddMeasurementItem enters for the row; until then the caller owns it.
// Without a repository, or if no bundle is created, the selector has no bundle but still takes its
// name, symbol and unit settings from the measurement.
DefaultUnitDataSelector* ExperimentDataSenseAndControl::CreateMeasurementSelector(
    ZData::IDataMeasurement* measurement)
{
    auto* selector = new DefaultUnitDataSelector(nullptr, nullptr);
    selector->SetEditFlag(true);
    selector->SetLayout(1, false);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(this) : nullptr) {
        // The row stands for the measurement, not one of its runs, and stays on it as runs come.
        bundle->SetDataDisconnected(true);
        bundle->SetInput(0, measurement->GetDataToken());
        // The summary bundle is no use of the measurement.
        measurement->DecrementUseCount();
        bundle->SetTrackNewDataSets(false);
        selector->SetDataBundle(0, bundle);
    }
    selector->SetShowName(measurement->GetNamingConvention());
    selector->SetShowMeasurementSymbol(measurement->GetShowMeasurementSymbol());
    selector->SetShowUnits(measurement->GetShowUnits());
    return selector;
}

// Collects the row's property adapters. The measurement comes from mRowMeasurements and the
// selector from FindTreeItemEntry, so both must be registered beforehand. If the row has no
// DefaultUnitDataSelector, that one adapter is left out and the other three are still set.
void ExperimentDataSenseAndControl::SetMeasurementItemProperties(DataTreeWidgetItem* row)
{
    ZData::IDataMeasurement* measurement = mRowMeasurements.value(row);
    if (!row || !measurement)
        return;
    DataTreeWidgetItem::PropertyObjects objects;
    objects.append({ new PropertyDataMeasurementAdapter(measurement, true), true });
    objects.append({ new PropertyNumberFormatterAdapter(measurement, true), true });
    if (auto* selector = dynamic_cast<DefaultUnitDataSelector*>(FindTreeItemEntry(row)))
        objects.append({ new PropertyDataSelectorAdapter(selector, measurement, true), true });
    objects.append({ new PropertyMeasurementDefaultsAdapter(measurement, true), true });
    row->SetPropertyObjects(objects);
}

// Returns the existing row for a measurement already listed, so one reported by both the summary
// and AddDataSource gets a single row. A null measurement gives null, because no null key enters
// the map.
QTreeWidgetItem* ExperimentDataSenseAndControl::AddMeasurementItem(
    ZData::IDataMeasurement* measurement, bool withDataSets)
{
    if (!measurement || mMeasurementRows.contains(measurement))
        return mMeasurementRows.value(measurement);
    auto* row = new DataTreeWidgetItem(mHeadingRow, MeasurementItemType);
    SubscribeMeasurementEvents(measurement, true);
    row->setFlags(SenseControlMeasurementFlags);
    row->setExpanded(true);
    // A hidden measurement still gets a complete row and its subscriptions, so OnVisibilityChanged
    // merely has to unhide it later.
    if (!measurement->IsVisible())
        row->setHidden(true);
    // Entered before SetMeasurementItemProperties is called, which would otherwise find no
    // measurement for the row and return without setting anything.
    mRowMeasurements.insert(row, measurement);
    mMeasurementRows.insert(measurement, row);

    // Every measurement puts a button of its own on the heading row; the tree drops the one before.
    if (QToolButton* button
        = CreateItemButton(mHeadingRow, SenseControlDeleteColumn, int(measurement->GetEUID().data1))) {
        button->setMenu(mVisibilityMenu);
        connect(button, &QToolButton::pressed, this, &ExperimentDataSenseAndControl::VisibleToolButtonHit);
    }
    DefaultUnitDataSelector* selector = CreateMeasurementSelector(measurement);
    // If the row already has an entry, that one stays and the new selector is freed here, as
    // nothing else refers to it.
    if (!FindTreeItemEntry(row))
        EnterItemSelector(row, selector);
    else
        delete selector;
    SetMeasurementItemProperties(row);
    if (withDataSets) {
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, RunOrderDataSets);
        for (ZDataSet* dataSet : dataSets) {
            // The same rule as in ListsRun and OnDataSetAdded. If one of the three differed,
            // calibration data would show or not depending on how it arrived.
            if (dataSet && dataSet->GetDataGroup() != SenseControlCalibrationDataGroup)
                AddDataSetItem(dataSet, row, true);
        }
    }
    // Comes after the selector is entered, so that the finished label reaches the selector too.
    UpdateMeasurementItem(row, measurement);
    return row;
}

// Reports the row under which a measurement's runs hang and the order they are listed in. That
// order has to match the GetDataSets call in AddMeasurementItem. Null means that the measurement
// has no row here.
QTreeWidgetItem* ExperimentDataSenseAndControl::RunRowsParent(
    ZData::IDataMeasurement* measurement, int& listing) const
{
    listing = RunOrderDataSets;
    return mMeasurementRows.value(measurement);
}

bool ExperimentDataSenseAndControl::ListsRun(ZData::IDataInfo* dataSet) const
{
    return dataSet && dataSet->GetDataGroup() != SenseControlCalibrationDataGroup;
}

QString ExperimentDataSenseAndControl::MeasurementLabel(ZData::IDataSource& source) const
{
    return source.GetDisplayLabel(source.GetNamingConvention(), source.GetShowMeasurementSymbol() ? 13 : 5);
}

// Rebuilds the label, height and icon of one row. While the row shows its own text, the label goes
// into the cell and its tooltip; otherwise the cell text stays as it is and a signal is emitted
// instead. In both cases a registered selector receives the new label.
void ExperimentDataSenseAndControl::UpdateMeasurementItem(
    QTreeWidgetItem* item, ZData::IDataMeasurement* measurement)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    if (!row || !measurement)
        return;
    QString label = MeasurementLabel(*measurement);
    ZDataSelector* selector = FindTreeItemEntry(row);
    // The measurement decides about units while the row shows its text; otherwise the selector's
    // own setting wins, if there is one. With units on, the label passes through
    // BuildMeasurementLabel together with the unit name; with units off it stays as
    // MeasurementLabel built it.
    bool units = measurement->GetShowUnits();
    if (!row->IsTextShown() && selector)
        units = selector->GetShowUnits();
    if (units)
        label = BuildMeasurementLabel(label, measurement->GetUnitName(), false, false);
    if (row->IsTextShown()) {
        row->setText(0, label);
        row->SetPlainToolTip(0, label);
    } else {
        emit SignalUpdateDataSelectorText();
    }
    // Forces the height and keeps a width set earlier. An item without a hint reports width -1,
    // which qMax turns into 0, while a width of 120 stays 120.
    row->setSizeHint(0, QSize(qMax(0, row->sizeHint(0).width()), RowHeight));
    row->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png"))));
    if (selector)
        selector->SetDisplayText(label);
}

// Shared end of the unit, naming, symbol and show-units events. A source that is no measurement
// casts to null, finds no row and changes nothing.
void ExperimentDataSenseAndControl::RefreshRow(ZData::IDataSource& source)
{
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    if (QTreeWidgetItem* row = mMeasurementRows.value(measurement))
        UpdateMeasurementItem(row, measurement);
}

// Clears the page's references to the row and then deletes it. The delete comes last because a
// QTreeWidgetItem takes its child rows with it, so a pointer to the row or a child left in a map
// or in mLastClicked would dangle. Unsubscribing comes first and happens even when no row is
// found.
void ExperimentDataSenseAndControl::RemoveMeasurementItem(ZData::IDataMeasurement* measurement)
{
    SubscribeMeasurementEvents(measurement, false);
    auto* row = static_cast<DataTreeWidgetItem*>(mMeasurementRows.value(measurement));
    if (row) {
        // An open unit selector goes before its measurement: it must not write to a removed source.
        for (INotification* listener : QList<INotification*>(row->GetListeners())) {
            // A listener that is also a widget is treated as an open editor: taken off the row's
            // list, closed, then deleted. The loop runs on a copy because RemoveListener changes
            // the list. NoHint keeps the view from moving on to edit another item.
            if (auto* editor = dynamic_cast<QWidget*>(listener)) {
                row->RemoveListener(listener);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
                delete editor;
            }
        }
        RemoveItemButton(row);
        mMeasurementRows.remove(measurement);
        mRowMeasurements.remove(row);
        // HideDataSource may have stored the row here, so the entry has to go along with the maps.
        mDeletedSourceItems.remove(measurement);
        ForgetDataSetChildren(row);
        ForgetPressedItem(row);
        // The last click may have been on the row itself or on one of its data-set children; both
        // are gone after the delete below.
        if (mLastClicked == row || (mLastClicked && mLastClicked->parent() == row))
            mLastClicked = nullptr;
        delete row;
    }
    viewport()->update();
}

// ---- repository hooks ----

void ExperimentDataSenseAndControl::AddDataSource(ZData::IDataSource* source)
{
    // Null and sources of any other type are ignored. A source of the right type that is no
    // measurement is stopped later, by the null test in AddMeasurementItem.
    if (!source || source->GetSourceType() != SenseAndControlSourceType)
        return;
    // Running out of memory is logged and goes no further; other exceptions pass on to the caller.
    try {
        AddMeasurementItem(dynamic_cast<ZData::IDataMeasurement*>(source), true);
        FitHeightLater();
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataSenseAndControl::AddDataSource threw an exception!";
    }
}

void ExperimentDataSenseAndControl::RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args)
{
    if (!args.mSource || args.mSource->GetSourceType() != SenseAndControlSourceType)
        return;
    try {
        RemoveMeasurementItem(dynamic_cast<ZData::IDataMeasurement*>(args.mSource));
        FitHeightLater();
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataSenseAndControl::RemoveDataSource threw an exception!";
    }
}

// Hides the row but keeps it, its map entries and its subscriptions, unlike RemoveDataSource,
// which destroys them. A null source finds no row, so the test below returns before GetSourceType
// is called on it.
void ExperimentDataSenseAndControl::HideDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = mMeasurementRows.value(dynamic_cast<ZData::IDataMeasurement*>(source));
    if (!row || source->GetSourceType() != SenseAndControlSourceType)
        return;
    mDeletedSourceItems.insert(source, row);
    row->setHidden(true);
    FitHeightLater();
}

// A measurement row drags the measurement's data token; any other row is handed to the data-set
// drag. A set flag or a null item starts nothing.
void ExperimentDataSenseAndControl::StartItemDrag(QTreeWidgetItem* item, bool flag)
{
    if (flag || !item)
        return;
    if (ZData::IDataMeasurement* measurement = mRowMeasurements.value(item))
        StartTokenDrag(measurement->GetDataToken());
    else
        StartDataSetItemDrag(item);
}

void ExperimentDataSenseAndControl::contextMenuEvent(QContextMenuEvent* event)
{
    // The delegate goes along because the menu's rename entry opens the name editor through its
    // mRenameRequested flag.
    ShowDataSetContextMenu(mDelegate, event);
}

void ExperimentDataSenseAndControl::SetShowMeasurementUnits(bool show)
{
    // Kept for OnNameChanged, which reads this page-wide setting when it builds a label.
    mShowMeasurementUnits = show;
    for (auto it = mMeasurementRows.constBegin(); it != mMeasurementRows.constEnd(); ++it) {
        // Set on the measurement first, since UpdateMeasurementItem reads GetShowUnits() back from
        // it for a row that shows its text. Nothing called from this loop may add or remove
        // measurement rows, as the map is being iterated.
        it.key()->SetShowUnits(show);
        auto* row = static_cast<DataTreeWidgetItem*>(it.value());
        if (!row->IsTextShown()) {
            emit SignalUpdateUnitsVisible(show);
        } else if (ZDataSelector* selector = FindTreeItemEntry(row)) {
            selector->SetShowUnits(show);
            UpdateMeasurementItem(row, it.key());
        }
    }
}

// ---- measurement events ----

void ExperimentDataSenseAndControl::OnNameChanged(
    ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    auto* row = static_cast<DataTreeWidgetItem*>(
        mMeasurementRows.value(dynamic_cast<ZData::IDataMeasurement*>(&source)));
    // A rename counts when it concerns the kind of name that the source's naming convention
    // displays; a change to another kind leaves the label as it is.
    if (!row || source.GetSourceType() != SenseAndControlSourceType
        || args.mNameKind != source.GetNamingConvention())
        return;
    QString label = MeasurementLabel(source);
    if (mShowMeasurementUnits)
        label = BuildMeasurementLabel(label, source.GetUnitName(), false, false);
    if (row->IsTextShown()) {
        row->setText(0, label);
        row->SetPlainToolTip(0, label);
    } else {
        emit SignalUpdateDataSelectorText();
    }
}

void ExperimentDataSenseAndControl::OnVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    QTreeWidgetItem* row = mMeasurementRows.value(dynamic_cast<ZData::IDataMeasurement*>(&source));
    if (!row || source.GetSourceType() != SenseAndControlSourceType)
        return;
    // Uses the state carried by the event, so the result doesn't depend on whether the source has
    // already switched its own.
    row->setHidden(!args.mNewVisible);
    FitHeightLater();
}

void ExperimentDataSenseAndControl::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    if (source.GetSourceType() == SenseAndControlSourceType)
        RefreshRow(source);
}

void ExperimentDataSenseAndControl::OnDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    // The calibration run is no run of the experiment's list.
    QTreeWidgetItem* row = mMeasurementRows.value(&measurement);
    // The event's group and the data set's own group are both tested, and either one is enough to
    // keep a calibration run out.
    if (!row || !args.mDataSet || args.mDataGroup == SenseControlCalibrationDataGroup
        || args.mDataSet->GetDataGroup() == SenseControlCalibrationDataGroup)
        return;
    AddDataSetItem(args.mDataSet, row, true);
    FitHeightLater();
}

void ExperimentDataSenseAndControl::OnDataSetDeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args)
{
    if (!mMeasurementRows.contains(&measurement) || !args.mDataInfo || !GetDataSetItem(args.mDataInfo))
        return;
    // Has to come before RemoveDataSetItem, while the data set still has its row to compare with.
    // A final deletion clears mLastClicked so that it can't point to a deleted row; a recoverable
    // one leaves it.
    if (!args.mRecoverable && mLastClicked == GetDataSetItem(args.mDataInfo))
        mLastClicked = nullptr;
    RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
    FitHeightLater();
}

void ExperimentDataSenseAndControl::OnNamingConventionChanged(
    ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
{
    RefreshRow(source);
}

void ExperimentDataSenseAndControl::OnShowUnitsChanged(
    ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs&)
{
    RefreshRow(source);
}

void ExperimentDataSenseAndControl::OnShowMeasurementSymbolChanged(
    ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs&)
{
    RefreshRow(source);
}

// ---- current row, clicks and menus ----

void ExperimentDataSenseAndControl::SlotItemChanged(QTreeWidgetItem* item, int)
{
    // Repaints 5 pixels beyond the row on each side, so that drawing which reaches past the cell
    // is refreshed too. A row at (0, 25) sized 200 x 25 gives an area at (-5, 20) sized 210 x 35.
    if (item)
        viewport()->update(visualItemRect(item).adjusted(-5, -5, 5, 5));
}

// Moves the options and delete icons from the previous row to the current one. mDeletable
// describes the current row: it returns to true at each change and turns false for a data set of
// the run being acquired.
void ExperimentDataSenseAndControl::SlotCurrentItemChanged(
    QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    mDeletable = true;
    if (previous) {
        previous->setIcon(SenseControlOptionsColumn, QIcon());
        previous->setIcon(SenseControlDeleteColumn, QIcon());
    }
    if (!current)
        return;
    ZData::IDataInfo* dataSet = GetItemDataInfo(current);
    const bool measurementRow = mRowMeasurements.contains(current);
    // The heading and the spacers stand for no data, so they get no icons.
    if (!dataSet && !measurementRow)
        return;
    current->setIcon(SenseControlOptionsColumn,
        PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
    current->setToolTip(
        SenseControlOptionsColumn, ZResourceManager::GetString(SenseControlOptionsTooltipTextId));
    // Returning here also protects the code below, which reads dataSet without a null test: past
    // this block the row is a data-set row.
    if (measurementRow) {
        current->setIcon(SenseControlDeleteColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))));
        current->setToolTip(
            SenseControlDeleteColumn, ZResourceManager::GetString(SenseControlDeleteMeasurementTextId));
        return;
    }
    // While run 3 is being acquired, a data set with group number 3 gets no delete icon, but those
    // of runs 1 and 2 do. Without a control instance or an acquisition, mDeletable stays true.
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control && control->IsAcquiring()
        && int(dataSet->GetDataGroupNumber()) == control->GetCurrentRunId().GetNumber())
        mDeletable = false;
    if (mDeletable) {
        current->setIcon(SenseControlDeleteColumn,
            PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))));
        current->setToolTip(SenseControlDeleteColumn,
            ZResourceManager::GetString(dataSet->GetDataGroup() == RunDataGroup
                    ? SenseControlDeleteRunTooltipTextId
                    : SenseControlDeleteDataSetTitleTextId));
    } else {
        current->setIcon(SenseControlDeleteColumn, QIcon());
        current->setToolTip(SenseControlDeleteColumn, QString());
    }
}

// Nothing is pushed unless the user agrees. The row is left alone here; HideDataSource and
// RemoveDataSource deal with it.
void ExperimentDataSenseAndControl::AskDeleteMeasurement(ZData::IDataMeasurement* measurement)
{
    if (AskDeletion(this, QStringLiteral("DeleteSenseAndControl"), SenseControlDeleteSourceTitleTextId,
            SenseControlDeleteSourceQuestionTextId, measurement->GetLongName()))
        ZUndoStack::Instance()->Push(new UndoDeleteDataSource(
            measurement, ZResourceManager::GetString(SenseControlDeleteMeasurementTextId)));
}

// The data set must have a row in this tree, because the measurement is found through that row's
// parent. For a user-entered measurement that tracks runs, the deletion goes to
// DeleteRunWithConfirm, which also does the asking. Otherwise this one data set is deleted through
// the undo stack, by ids and not by pointers.
void ExperimentDataSenseAndControl::AskDeleteDataSet(ZData::IDataInfo* dataSet)
{
    ZData::IDataMeasurement* measurement = mRowMeasurements.value(GetDataSetItem(dataSet)->parent());
    auto* user = dynamic_cast<ZUserEnteredDataMeasurement*>(measurement);
    if (user && user->TracksRuns()) {
        DeleteRunWithConfirm(this, dataSet);
        return;
    }
    if (measurement
        && AskDeletion(this, QStringLiteral("DeleteDataSet"), SenseControlDeleteDataSetTitleTextId,
            SenseControlDeleteDataSetQuestionTextId, dataSet->GetName()))
        ZUndoStack::Instance()->Push(new UEDDataSetDeletion(measurement->GetEUID(), dataSet->GetID()));
}

void ExperimentDataSenseAndControl::SlotItemClicked(QTreeWidgetItem* item, int column)
{
    if (!AcceptItemClick(item, mLastClicked))
        return;
    ZData::IDataMeasurement* measurement = mRowMeasurements.value(item);
    ZData::IDataInfo* dataSet = GetItemDataInfo(item);
    if (!measurement && !dataSet)
        return;
    if (column == SenseControlOptionsColumn) {
        ShowItemPropertyDialog(item, SenseControlPropertyPanelMode);
    } else if (column == SenseControlDeleteColumn) {
        // mDeletable was worked out for the current row, so it blocks a click just when the
        // clicked row is the current one. For a measurement row it plays no part.
        if (measurement)
            AskDeleteMeasurement(measurement);
        else if (mDeletable || item != currentItem())
            AskDeleteDataSet(dataSet);
    }
}

// Rebuilds the visibility menu at each press, so names and check marks are up to date, and opens
// it below the button. The button comes from sender(), so a call that no signal caused returns
// without effect.
void ExperimentDataSenseAndControl::VisibleToolButtonHit()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!button)
        return;
    // mPopupAction has no parent, so clear() takes it off the menu without deleting it, and it can
    // still be asked for its widget below.
    mVisibilityMenu->clear();
    // A QWidgetAction deletes its default widget along with itself. Once the action carries
    // mPopupMenu, deleting the action frees both, and freeing the menu here as well would do it
    // twice. At the first press the action is still empty, so the menu is freed here.
    if (mPopupAction->defaultWidget() != mPopupMenu)
        delete mPopupMenu;
    delete mPopupAction;
    mPopupMenu = new ZMenu(this);
    mPopupMenu->SetKeepOpen(true);
    // In row order, which is the order the user sees.
    for (int i = 0; i < mHeadingRow->childCount(); ++i) {
        ZData::IDataMeasurement* measurement = mRowMeasurements.value(mHeadingRow->child(i));
        if (!measurement)
            continue;
        // Parented to the popup menu, so the entries go when the menu is replaced at the next
        // press.
        auto* entry = new QAction(mPopupMenu);
        entry->setText(
            repository ? repository->GetSourceNameByConvention(measurement) : measurement->GetLongName());
        entry->setCheckable(true);
        entry->setChecked(measurement->IsVisible());
        // The entry identifies its measurement by EUID text and holds no pointer that could
        // outlive it.
        entry->setData(measurement->GetEUID().toString());
        connect(entry, &QAction::triggered, this, &ExperimentDataSenseAndControl::SlotVisibilityTriggered);
        mPopupMenu->addAction(entry);
    }
    mPopupAction = new QWidgetAction(nullptr);
    // Hands the menu over to the action, which is what the ownership test at the next press relies
    // on.
    mPopupAction->setDefaultWidget(mPopupMenu);
    mVisibilityMenu->addAction(mPopupAction);
    // The point is the button's lower left corner: for a button 24 high, local (0, 24) turned into
    // screen coordinates.
    IUserAsker::Instance().ExecMenu(mVisibilityMenu, button->mapToGlobal(QPoint(0, button->height())));
}
