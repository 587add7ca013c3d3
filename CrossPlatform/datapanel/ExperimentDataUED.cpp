/*
 * Shows the user-entered measurements as a tree: one group row, under it a row per measurement,
 * and under those the rows of their data sets. mItemSources (row to measurement) and mSourceItems
 * (measurement to row) mirror each other, and lookups, clicks and events go through them. Rows are
 * made from the repository at construction and later through AddDataSource; from then on the
 * measurement's own events keep label, visibility and data set rows up to date. User actions
 * change the data, and the tree follows through those events. Dragging, the context menu and run
 * deletion build on ExperimentDataTreeWidget.
 */
#include "CrossPlatform/datapanel/ExperimentDataUED.h"

#include "CrossPlatform/datapanel/DataSourceDeletion.h"
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/datapanel/ExperimentDataUEDDelegate.h"
#include "CrossPlatform/datapanel/UEDDataSetDeletion.h"
#include "CrossPlatform/datapanel/UndoDeleteDataSource.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMimeData>
#include <QToolButton>
#include <QWidgetAction>

#include <new>

namespace {

constexpr int UedGroupSummaryKind = 17;
constexpr int UedSourceSummaryKind = 11;
constexpr int UedOptionsColumn = 2;
constexpr int UedDeleteColumn = 3;
// The same column as the delete icon: the group row carries the visibility button there, while
// measurement and data set rows carry the delete icon.
constexpr int UedVisibilityColumn = 3;
constexpr int UedOptionsTooltipTextId = 10510;
constexpr int UedDeleteRunTooltipTextId = 11826;
constexpr int UedDeleteDataSetTitleTextId = 10038;
constexpr int UedDeleteDataSetQuestionTextId = 10039;
constexpr int UedDeleteMeasurementTextId = 10525;
constexpr int UedDeleteMeasurementTitleTextId = 10526;
constexpr int UedDeleteMeasurementQuestionTextId = 11827;
constexpr int UedNewDataSetTextId = 10180;
constexpr int UedCalibrationDataGroup = 1536;
constexpr int UedPropertyPanelMode = 1;
constexpr Qt::ItemFlags UedSourceFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;

} // namespace

ExperimentDataUED::ExperimentDataUED(QWidget* parent)
    : ExperimentDataTreeWidget(parent)
{
    setObjectName(QStringLiteral("userEnteredTree"));
    setHeaderHidden(true);
    // The four sections must exist before their resize modes are set. Column 0 takes the free
    // width and columns 1 to 3 keep ButtonColumnWidth; the minimum section size gets the same
    // value, so that a larger default can't push them wider.
    setColumnCount(4);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setMinimumSectionSize(ButtonColumnWidth);
    for (int column = 1; column < 4; ++column) {
        header()->setSectionResizeMode(column, QHeaderView::Fixed);
        header()->resizeSection(column, ButtonColumnWidth);
    }
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    mDelegate = new ExperimentDataUEDDelegate(this);
    setItemDelegateForColumn(0, mDelegate);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked);
    connect(this, &QTreeWidget::itemClicked, this, &ExperimentDataUED::SlotItemClicked);
    // A press is reported before its click, so SlotItemPressed has already updated
    // mLastPressedItem when SlotItemClicked compares it.
    connect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    connect(this, &QTreeWidget::currentItemChanged, this, &ExperimentDataUED::SlotCurrentItemChanged);
    connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataUED::SlotItemChanged);
    mSpacerRow = AddPlaceholderItem(SpacerItemType, SpacerHeight, nullptr);
    mGroupRow = new DataTreeWidgetItem(GroupHeaderItemType);
    const QString title = ZResourceManager::GetString(GroupTextId);
    mGroupRow->setText(0, title);
    mGroupRow->SetPlainToolTip(0, title);
    mGroupRow->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("UserData.ico"))));
    mGroupRow->setFlags(mGroupRow->flags() & ~Qt::ItemIsSelectable);
    addTopLevelItem(mGroupRow);
    mGroupRow->setExpanded(true);
    mCloseRow = AddPlaceholderItem(GroupCloseItemType, SpacerHeight, nullptr);
    // Needs mGroupRow in place, since the measurement rows become its children.
    PopulateFromRepository();
    resizeColumnToContents(0);
    setColumnCount(4);
    UpdateContentHeight();
    setTextElideMode(Qt::ElideMiddle);
    mEntryMenu = new ZMenu(this);
    // Made without a parent, so the destructor has to delete it.
    mEntryAction = new QWidgetAction(nullptr);
}

// Unsubscribing matters because a measurement may outlive this tree and its events would still
// call into it. Rows hidden for undo are still in mItemSources, so the first loop covers them too.
// The second loop walks a copy of mSubscribed, because SubscribeToSource shrinks the list itself.
ExperimentDataUED::~ExperimentDataUED()
{
    for (auto it = mItemSources.constBegin(); it != mItemSources.constEnd(); ++it) {
        SubscribeToSource(it.value(), false);
        RemoveItemButton(it.key());
    }
    // Sources the page still listens to but lost their row.
    for (ZData::IDataMeasurement* measurement : QList<ZData::IDataMeasurement*>(mSubscribed))
        SubscribeToSource(measurement, false);
    // Cut before the maps are cleared, so signals raised while the widget is torn down don't reach
    // slots that rely on them.
    disconnect(this, &QTreeWidget::itemClicked, this, &ExperimentDataUED::SlotItemClicked);
    disconnect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    disconnect(this, &QTreeWidget::currentItemChanged, this, &ExperimentDataUED::SlotCurrentItemChanged);
    disconnect(this, &QTreeWidget::itemChanged, this, &ExperimentDataUED::SlotItemChanged);
    mItemSources.clear();
    mSourceItems.clear();
    // The widget action owns the entry menu once it carried it.
    if (mEntryAction && mEntryAction->defaultWidget() == mEntryMenu)
        mEntryMenu = nullptr;
    // Deleting the action also deletes a menu set as its default widget, hence the null above. If
    // the visibility menu was never opened, the entry menu still has to be deleted here.
    delete mEntryAction;
    delete mEntryMenu;
}

QTreeWidgetItem* ExperimentDataUED::GetGroupRow() const
{
    return mGroupRow;
}

// ---- listing ----

void ExperimentDataUED::PopulateFromRepository()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummaryDefinition definition;
    // Asks for a two-level summary, a group entry with source entries below it. Just the first
    // group is read; an empty summary gives a null group, and the loop doesn't run.
    definition.Create(UedGroupSummaryKind)->Create(UedSourceSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    const ZDataSummary* group = summary.GetCount() > 0 ? summary.GetEntry(0) : nullptr;
    for (int i = 0; group && i < group->GetCount(); ++i) {
        const ZDataSummary* entry = group->GetEntry(i);
        if (!entry || entry->GetKind() != UedSourceSummaryKind)
            continue;
        ZData::IDataSource* source = entry->GetDataSource();
        if (source && source->GetSourceType() == UserEnteredSourceType)
            AddSourceRow(dynamic_cast<ZData::IDataMeasurement*>(source), mGroupRow, true);
    }
}

void ExperimentDataUED::AddDataSource(ZData::IDataSource* source)
{
    // Running out of memory while the row is made is logged rather than passed on, and the height
    // is updated either way.
    try {
        if (source && source->GetSourceType() == UserEnteredSourceType)
            AddSourceRow(dynamic_cast<ZData::IDataMeasurement*>(source), mGroupRow, true);
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataUED::AddDataSource threw an exception!\n";
    }
    UpdateContentHeight();
}

void ExperimentDataUED::AddSourceRow(
    ZData::IDataMeasurement* measurement, QTreeWidgetItem* parent, bool withDataSets)
{
    // Keeps one row per measurement: a repeated add, say from the first listing and then from an
    // event, is dropped here.
    if (!measurement || !parent || mSourceItems.contains(measurement))
        return;
    auto* row = new DataTreeWidgetItem(MeasurementItemType);
    // Added to the parent before setExpanded and setHidden, which act through the view and do
    // nothing on a loose item.
    parent->addChild(row);
    SubscribeToSource(measurement, true);
    row->setFlags(UedSourceFlags);
    row->setExpanded(true);
    row->setHidden(!measurement->IsVisible());
    // Both maps are filled together and must be emptied together. AttachSourceAdapters below
    // already reads mItemSources.
    mItemSources.insert(row, measurement);
    mSourceItems.insert(measurement, row);
    if (parent == mGroupRow)
        AddVisibilityButton(measurement);
    // The selector has to be entered before AttachSourceAdapters, which adds a selector adapter
    // when it finds one, and before RefreshSourceRow, which passes it the label.
    if (!mItemSelectors.contains(row))
        EnterItemSelector(row, CreateSourceSelector(measurement));
    AttachSourceAdapters(row);
    if (withDataSets)
        RebuildDataSetItems(measurement, row, true, false, false);
    RefreshSourceRow(row, measurement);
}

QTreeWidgetItem* ExperimentDataUED::RunRowsParent(ZData::IDataMeasurement* measurement, int& listing) const
{
    listing = RunOrderDataSets;
    return mSourceItems.value(measurement);
}

// Builds the selector that stands for the measurement in its row. Without a repository, or when no
// bundle is created, the selector has no bundle but still gets the measurement's naming, symbol
// and unit settings.
DefaultUnitDataSelector* ExperimentDataUED::CreateSourceSelector(ZData::IDataMeasurement* measurement)
{
    auto* selector = new DefaultUnitDataSelector(nullptr, nullptr);
    selector->SetEditFlag(true);
    selector->SetLayout(1, false);
    selector->mDrawEmptyBevel = false;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(this) : nullptr) {
        // The row names the measurement and reads none of its data sets.
        bundle->SetDataDisconnected(true);
        bundle->SetInput(0, measurement->GetDataToken());
        bundle->SetTrackNewDataSets(false);
        // The row is no user of the measurement.
        measurement->DecrementUseCount();
        selector->SetDataBundle(0, bundle);
    }
    selector->SetShowName(measurement->GetNamingConvention());
    selector->SetShowMeasurementSymbol(measurement->GetShowMeasurementSymbol());
    selector->SetShowUnits(measurement->GetShowUnits());
    return selector;
}

void ExperimentDataUED::AttachSourceAdapters(QTreeWidgetItem* item)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    ZData::IDataMeasurement* measurement = mItemSources.value(item);
    if (!row || !measurement)
        return;
    DataTreeWidgetItem::PropertyObjects objects;
    auto* measurementAdapter = new PropertyDataMeasurementAdapter(measurement, true);
    objects.append({ measurementAdapter, true });
    objects.append({ new PropertyNumberFormatterAdapter(measurement, true), true });
    if (ZDataSelector* selector = FindTreeItemEntry(row))
        objects.append({ new PropertyDataSelectorAdapter(selector, measurement, true), true });
    auto* defaultsAdapter = new PropertyMeasurementDefaultsAdapter(measurement, true);
    objects.append({ defaultsAdapter, true });
    // Keeps two adapters of the same row in step: a default unit changed through the measurement
    // adapter is passed on to the defaults adapter.
    connect(measurementAdapter, &PropertyDataMeasurementAdapter::SignalDefaultUnitChanged, defaultsAdapter,
        &PropertyMeasurementDefaultsAdapter::SlotDefaultUnitChanged);
    row->SetPropertyObjects(objects);
}

// The buttons made here share one menu, and VisibleToolButtonHit recognises it by that pointer.
// They sit on the group row, so a measurement whose own row is hidden can still be brought back.
void ExperimentDataUED::AddVisibilityButton(ZData::IDataMeasurement* measurement)
{
    if (!mVisibilityMenu)
        mVisibilityMenu = new QMenu(this);
    QToolButton* button = CreateItemButton(mGroupRow, UedVisibilityColumn, int(measurement->GetEUID().data1));
    if (!button)
        return;
    button->setMenu(mVisibilityMenu);
    connect(button, &QToolButton::pressed, this, &ExperimentDataUED::VisibleToolButtonHit);
}

// The menu is filled at the moment of the press, before showMenu(), so it lists the measurements
// and check marks as they are now.
void ExperimentDataUED::VisibleToolButtonHit()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    if (button->menu() == mVisibilityMenu)
        RebuildVisibilityMenu();
    button->showMenu();
}

// The entries live in mEntryMenu, which sits as a widget inside mVisibilityMenu and is set to stay
// open, so that several measurements can be switched in one go.
void ExperimentDataUED::RebuildVisibilityMenu()
{
    if (!mEntryMenu || !mVisibilityMenu)
        return;
    for (QAction* action : mEntryMenu->actions()) {
        mEntryMenu->removeAction(action);
        // Uses deleteLater because an entry may still be delivering its triggered signal; actions
        // with another parent are just taken out.
        if (action->parent() == this)
            action->deleteLater();
    }
    mEntryMenu->SetKeepOpen(true);
    for (auto it = mItemSources.constBegin(); it != mItemSources.constEnd(); ++it) {
        ZData::IDataMeasurement* measurement = it.value();
        // A measurement deleted but kept for undo still has its row and map entries, yet must not
        // be offered here.
        if (mDeletedSourceItems.contains(measurement))
            continue;
        auto* action = new QAction(measurement->GetLongName(), this);
        action->setCheckable(true);
        action->setChecked(measurement->IsVisible());
        // SlotVisibilityTriggered reads this text back to find the source.
        action->setData(measurement->GetEUID().toString());
        connect(action, &QAction::triggered, this, &ExperimentDataUED::SlotVisibilityEntryTriggered);
        mEntryMenu->addAction(action);
    }
    // clear() deletes actions that the menu owns; mEntryAction has no parent, so it is merely
    // taken out and can be added again.
    mVisibilityMenu->clear();
    if (mEntryAction->defaultWidget() != mEntryMenu)
        mEntryAction->setDefaultWidget(mEntryMenu);
    mVisibilityMenu->addAction(mEntryAction);
}

// ---- removing ----

void ExperimentDataUED::RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args)
{
    // Sources of other types are ignored on both paths: FindDataSourceItem tests the type for the
    // hidden case, the condition below for the final one.
    try {
        ZData::IDataSource* source = args.mSource;
        // A source kept for undo keeps its row, hidden, for its undeletion.
        if (source && args.mKeptForUndo)
            HideDataSource(source);
        else if (source && source->GetSourceType() == UserEnteredSourceType)
            RemoveSourceRow(dynamic_cast<ZData::IDataMeasurement*>(source));
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataUED::RemoveDataSource threw an exception!\n";
    }
    UpdateContentHeight();
}

void ExperimentDataUED::HideDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = FindDataSourceItem(source);
    if (!row)
        return;
    // The row stays in mItemSources and mSourceItems and the subscription stays too, so the
    // measurement can still be found; this entry marks it as deleted and keeps it out of the
    // visibility menu.
    mDeletedSourceItems.insert(source, row);
    row->setHidden(true);
    UpdateContentHeight();
}

// Undoes AddSourceRow. The row is dropped from the maps, its button, the data set lists and the
// pressed item before it is deleted, because deleting it also deletes its child rows and would
// leave dangling pointers behind.
void ExperimentDataUED::RemoveSourceRow(ZData::IDataMeasurement* measurement)
{
    if (!measurement)
        return;
    SubscribeToSource(measurement, false);
    QTreeWidgetItem* row = mSourceItems.take(measurement);
    if (row) {
        // The current row is cleared while the rows still exist: SlotCurrentItemChanged takes the
        // icons off the previous row and must not meet a deleted one.
        if (currentItem() == row || (currentItem() && currentItem()->parent() == row))
            setCurrentItem(nullptr);
        RemoveItemButton(row);
        mItemSources.remove(row);
        mDeletedSourceItems.remove(measurement);
        ForgetDataSetChildren(row);
        ForgetPressedItem(row);
        for (int i = 0; i < row->childCount(); ++i)
            ForgetPressedItem(row->child(i));
        delete row;
    }
    viewport()->update();
}

// ---- lookups, drags ----

QTreeWidgetItem* ExperimentDataUED::FindDataSourceItem(ZData::IDataSource* source) const
{
    if (!source || source->GetSourceType() != UserEnteredSourceType)
        return nullptr;
    return mSourceItems.value(dynamic_cast<ZData::IDataMeasurement*>(source));
}

void ExperimentDataUED::StartItemDrag(QTreeWidgetItem* item, bool flag)
{
    // A measurement row drags the measurement's token; another row is tried as a data set row, and
    // one without a data set starts no drag.
    if (flag || !item)
        return;
    if (ZData::IDataMeasurement* measurement = mItemSources.value(item))
        StartTokenDrag(measurement->GetDataToken());
    else
        StartDataSetItemDrag(item);
}

bool ExperimentDataUED::GetItemSourceType(QTreeWidgetItem* item, int& type)
{
    // Measurement rows are answered here first, since the base class looks rows up by data set.
    // dragMoveEvent uses the type to accept or refuse what is dragged over the row.
    if (ZData::IDataMeasurement* measurement = mItemSources.value(item)) {
        type = measurement->GetDataToken().GetDataSourceType();
        return true;
    }
    return ExperimentDataTreeWidget::GetItemSourceType(item, type);
}

bool ExperimentDataUED::WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime)
{
    if (ZData::IDataMeasurement* measurement = mItemSources.value(item)) {
        measurement->GetDataToken().WriteToMimeData(mime);
        return true;
    }
    return ExperimentDataTreeWidget::WriteItemMimeData(item, mime);
}

void ExperimentDataUED::contextMenuEvent(QContextMenuEvent* event)
{
    ShowDataSetContextMenu(mDelegate, event);
}

// ---- texts ----

QString ExperimentDataUED::BuildLabel(ZData::IDataMeasurement* measurement, bool units) const
{
    QString label = measurement->GetDisplayLabel(
        measurement->GetNamingConvention(), measurement->GetShowMeasurementSymbol() ? 13 : 5);
    if (units)
        label = BuildMeasurementLabel(label, measurement->GetUnitName(), false, false);
    return label;
}

void ExperimentDataUED::ShowRowLabel(QTreeWidgetItem* item, const QString& label)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    if (!row)
        return;
    if (row->IsTextShown()) {
        row->setText(0, label);
        row->SetPlainToolTip(0, label);
    } else {
        // The open editor covers column 0 and shows the measurement itself.
        row->SetName(label);
        emit SignalUpdateDataSelectorText();
    }
}

void ExperimentDataUED::RefreshSourceRow(QTreeWidgetItem* item, ZData::IDataMeasurement* measurement)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    if (!row || !measurement)
        return;
    ZDataSelector* selector = FindTreeItemEntry(row);
    bool units = measurement->GetShowUnits();
    // While the editor is open the selector decides about units, because its setting may differ
    // from the measurement's; otherwise the measurement decides.
    if (!row->IsTextShown() && selector)
        units = selector->GetShowUnits();
    const QString label = BuildLabel(measurement, units);
    ShowRowLabel(row, label);
    const QSize hint = row->sizeHint(0);
    // Keeps the width but fixes the height. An unset hint is (-1, -1), which becomes width 0 and
    // RowHeight instead of a negative width.
    row->setSizeHint(0, QSize(qMax(0, hint.width()), RowHeight));
    row->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png"))));
    if (selector)
        selector->SetDisplayText(label);
}

// ---- events of the listed measurements ----

void ExperimentDataUED::SubscribeToSource(ZData::IDataMeasurement* measurement, bool subscribe)
{
    // Subscribing twice or unsubscribing twice returns here, so a measurement is in mSubscribed
    // once at most and its handlers run once per event.
    if (!measurement || mSubscribed.contains(measurement) == subscribe)
        return;
    // One list serves both directions: apply adds or removes depending on subscribe, so an event
    // added here is also given back on removal.
    const ZSubscriptionSwitch apply(subscribe);
    apply(measurement->NameChanged, ZTwoArgDelegate(this, &ExperimentDataUED::OnNameChanged));
    apply(measurement->VisibilityChanged, ZTwoArgDelegate(this, &ExperimentDataUED::OnVisibilityChanged));
    apply(measurement->DefaultUnitChanged, ZTwoArgDelegate(this, &ExperimentDataUED::OnUnitChanged));
    apply(measurement->NamingConventionChanged,
        ZTwoArgDelegate(this, &ExperimentDataUED::OnNamingConventionChanged));
    apply(measurement->ShowUnitsChanged, ZTwoArgDelegate(this, &ExperimentDataUED::OnShowUnitsChanged));
    apply(measurement->ShowSymbolChanged, ZTwoArgDelegate(this, &ExperimentDataUED::OnShowSymbolChanged));
    apply(measurement->DataSetAdded, ZTwoArgDelegate(this, &ExperimentDataUED::OnDataSetAdded));
    apply(measurement->DataSetDeleted, ZTwoArgDelegate(this, &ExperimentDataUED::OnDataSetDeleted));
    apply(
        measurement->DataSetUndeleted, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetUndeleted));
    if (subscribe)
        mSubscribed.append(measurement);
    else
        mSubscribed.removeAll(measurement);
}

void ExperimentDataUED::OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    QTreeWidgetItem* row = mSourceItems.value(measurement);
    // A change of a name kind other than the one the row shows leaves the label as it is.
    if (!row || args.mNameKind != source.GetNamingConvention())
        return;
    ShowRowLabel(row, BuildLabel(measurement, mShowMeasurementUnits && measurement->GetShowUnits()));
}

void ExperimentDataUED::OnVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    // The menu entry doesn't hide the row itself; that happens here, when the measurement reports
    // its new state, and the content height follows.
    if (QTreeWidgetItem* row = mSourceItems.value(dynamic_cast<ZData::IDataMeasurement*>(&source))) {
        row->setHidden(!args.mNewVisible);
        UpdateContentHeight();
    }
}

// Common path of the unit, naming convention, show-units and show-symbol events: these can change
// the label, so the whole row is refreshed.
void ExperimentDataUED::RefreshSource(ZData::IDataSource& source)
{
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source);
    if (QTreeWidgetItem* row = mSourceItems.value(measurement))
        RefreshSourceRow(row, measurement);
}

void ExperimentDataUED::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    RefreshSource(source);
}

void ExperimentDataUED::OnNamingConventionChanged(
    ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
{
    RefreshSource(source);
}

void ExperimentDataUED::OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs&)
{
    RefreshSource(source);
}

void ExperimentDataUED::OnShowSymbolChanged(ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs&)
{
    RefreshSource(source);
}

void ExperimentDataUED::OnDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    if (args.mDataGroup == UedCalibrationDataGroup || !args.mDataSet)
        return;
    if (QTreeWidgetItem* row = mSourceItems.value(&measurement)) {
        AddDataSetItem(args.mDataSet, row, true);
        UpdateContentHeight();
    }
}

void ExperimentDataUED::OnDataSetDeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args)
{
    if (!mSourceItems.contains(&measurement) || !args.mDataInfo)
        return;
    // Handing on mRecoverable lets the row handling tell a deletion that may be undone from a
    // final one.
    RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
    UpdateContentHeight();
}

// ---- display options ----

void ExperimentDataUED::SetShowMeasurementUnits(bool show)
{
    mShowMeasurementUnits = show;
    // SetShowUnits can raise ShowUnitsChanged in the middle of this loop and so run
    // RefreshSourceRow. Handlers reached from here must not add or remove rows, because the loop
    // walks mSourceItems itself.
    for (auto it = mSourceItems.constBegin(); it != mSourceItems.constEnd(); ++it) {
        it.key()->SetShowUnits(show);
        auto* row = dynamic_cast<DataTreeWidgetItem*>(it.value());
        ZDataSelector* selector = FindTreeItemEntry(it.value());
        if (row && row->IsTextShown()) {
            if (selector)
                selector->SetShowUnits(show);
        } else if (row) {
            emit SignalUpdateUnitsVisible(show);
        }
        // A measurement whose own setting did not change raised nothing.
        RefreshSourceRow(it.value(), it.key());
    }
}

// ---- row slots ----

void ExperimentDataUED::SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    mDeletable = true;
    // The options and delete icons belong to the current row alone, so the previous row gives them
    // up before the new one is looked at. Moving to the group header therefore leaves no icons at
    // all.
    if (previous) {
        previous->setIcon(UedOptionsColumn, QIcon());
        previous->setIcon(UedDeleteColumn, QIcon());
    }
    if (!current || (!mItemSources.contains(current) && !IsDataSetItem(current)))
        return;
    current->setIcon(
        UedOptionsColumn, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
    current->setToolTip(UedOptionsColumn, ZResourceManager::GetString(UedOptionsTooltipTextId));
    const QIcon deleteIcon = PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico")));
    if (ZData::IDataInfo* dataSet = GetItemDataInfo(current)) {
        // A data set that is still being recorded gets neither icon nor tooltip in the delete
        // column.
        mDeletable = IsDeletable(dataSet);
        current->setIcon(UedDeleteColumn, mDeletable ? deleteIcon : QIcon());
        const int tip = dataSet->GetDataGroup() == RunDataGroup ? UedDeleteRunTooltipTextId
                                                                : UedDeleteDataSetTitleTextId;
        current->setToolTip(UedDeleteColumn, mDeletable ? ZResourceManager::GetString(tip) : QString());
    } else {
        current->setIcon(UedDeleteColumn, deleteIcon);
        current->setToolTip(UedDeleteColumn, ZResourceManager::GetString(UedDeleteMeasurementTextId));
    }
}

void ExperimentDataUED::SlotItemClicked(QTreeWidgetItem* item, int column)
{
    if (!item)
        return;
    // A click on a row that wasn't the last pressed one just records it. Clicking the delete
    // column of row B while A was last pressed merely remembers B, because SlotItemPressed records
    // rows on column 0 alone; a second click there acts. If B's name was clicked first, the press
    // has recorded B and one click on the delete column is enough.
    if (item != mLastPressedItem) {
        mLastPressedItem = item;
        return;
    }
    ZData::IDataMeasurement* measurement = mItemSources.value(item);
    ZData::IDataInfo* dataSet = measurement ? nullptr : GetItemDataInfo(item);
    if (!measurement && !dataSet)
        return;
    if (column == UedOptionsColumn) {
        ShowItemPropertyDialog(item, UedPropertyPanelMode);
    } else if (column == UedDeleteColumn && dataSet) {
        // Asked of the clicked row itself, which need not be the current one.
        if (IsDeletable(dataSet))
            DeleteDataSetAfterQuestion(dataSet);
    } else if (column == UedDeleteColumn) {
        const QUuid euid = measurement->GetEUID();
        if (!AskDeletion(this, QStringLiteral("DeleteMeasurement"), UedDeleteMeasurementTitleTextId,
                UedDeleteMeasurementQuestionTextId, measurement->GetLongName()))
            return;
        // The measurement may have gone while the question was open.
        ZDataRepository* repository = ZDataRepository::Instance();
        if (ZData::IDataSource* still = repository ? repository->GetDataSource(euid) : nullptr)
            ZUndoStack::Instance()->Push(
                new UndoDeleteDataSource(still, ZResourceManager::GetString(UedDeleteMeasurementTextId)));
    }
}

bool ExperimentDataUED::IsDeletable(ZData::IDataInfo* dataSet) const
{
    // The run being recorded stays until its recording ends.
    ZExperimentControl* control = ZExperimentControl::Instance();
    // True unless three things hold together: a control exists, the data set is collecting, and
    // its group number equals the current run's. With run 5 being recorded, a collecting data set
    // numbered 5 gives false and one numbered 4 gives true; without a control the answer is always
    // true.
    return !(control && dataSet->IsCollecting()
        && int(dataSet->GetDataGroupNumber()) == control->GetCurrentRunId().GetNumber());
}

void ExperimentDataUED::DeleteDataSetAfterQuestion(ZData::IDataInfo* dataSet)
{
    // When the measurement makes its data sets along with the runs, a data set stands for a run,
    // so the run deletion with its own question takes over.
    auto* owner = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(dataSet->GetMeasurement());
    if (owner && owner->GetDataSetCreationFollowsRuns()) {
        DeleteRunWithConfirm(this, dataSet);
        return;
    }
    auto* measurement = dataSet->GetMeasurement();
    if (!measurement)
        return;
    // The command is built from these two ids, so the data set isn't touched after the question,
    // during which it may have gone.
    const QUuid euid = measurement->GetEUID();
    const QUuid dataSetId = dataSet->GetID();
    if (AskDeletion(this, QStringLiteral("DeleteDataSet"), UedDeleteDataSetTitleTextId,
            UedDeleteDataSetQuestionTextId, dataSet->GetName()))
        ZUndoStack::Instance()->Push(new UEDDataSetDeletion(euid, dataSetId));
}

void ExperimentDataUED::SlotVisibilityEntryTriggered(bool checked)
{
    // Called directly inside the slot, so sender() in SlotVisibilityTriggered still gives the menu
    // entry that was triggered.
    SlotVisibilityTriggered(checked);
}

void ExperimentDataUED::SlotItemChanged(QTreeWidgetItem* item, int)
{
    // Repaints 5 pixels beyond the row on each side: a row at (0, 20) of 100 by 18 is repainted
    // from (-5, 15) at 110 by 28.
    if (item)
        viewport()->update(visualItemRect(item).adjusted(-5, -5, 5, 5));
}

void ExperimentDataUED::SlotOnAddButton()
{
    QTreeWidgetItem* row = currentItem();
    // Without a current row the lookup finds nothing and the slot ends at the user test. A data
    // set row stands for the measurement of its parent row, so adding works from either kind.
    ZData::IDataMeasurement* measurement = mItemSources.value(row);
    if (!measurement && row && IsDataSetItem(row))
        measurement = mItemSources.value(row->parent());
    auto* user = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(measurement);
    if (!user)
        return;
    // The measurement numbers the name; the row comes with the data-set-added event.
    QUuid dataSetId;
    user->CreateDataSet(dataSetId, ZResourceManager::GetString(UedNewDataSetTextId));
}

void ExperimentDataUED::SlotOnRemoveButton()
{
    QTreeWidgetItem* row = currentItem();
    if (ZData::IDataMeasurement* measurement = mItemSources.value(row)) {
        // No question here: the step can be undone.
        ZUndoStack::Instance()->Push(new DataSourceDeletion(measurement->GetEUID()));
        return;
    }
    // The data set is deleted through the measurement of its parent row; without a user-entered
    // measurement there, nothing happens. The row itself is left alone here, since
    // OnDataSetDeleted takes it away.
    ZData::IDataInfo* dataSet = row && IsDataSetItem(row) ? GetItemDataInfo(row) : nullptr;
    auto* owner = dataSet
        ? dynamic_cast<ZData::IUserEnteredDataMeasurement*>(mItemSources.value(row->parent()))
        : nullptr;
    if (!owner)
        return;
    // Kept by the measurement, so that a later undelete finds it again.
    owner->DeleteDataSet(dataSet->GetID(), true);
}
