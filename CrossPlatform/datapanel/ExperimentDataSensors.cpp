/*
 * Keeps a tree of sensor groups, an expansion-port group and a time group in step with the data
 * repository. Loading builds the rows from two repository summaries; later, AddDataSource and
 * RemoveDataSource change single rows, and ResetPage clears and reloads the whole. Each
 * measurement row is registered in a pair of maps, row to source and source to row, and the other
 * methods find their rows there. Subscription goes with the row: a measurement's handlers are
 * added when its row is made and taken off when the row is removed. A group's header has to exist
 * before its rows, which are added as its children.
 */
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/propertyadapters/editors/SensorItemDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QToolButton>

#include <new>

namespace {

constexpr int TimeGroupTextId = 10501;
constexpr int SensorMeasurementType = 1000;
constexpr int TimeMeasurementType = 1002;
// The summary kinds serve twice, once to define the levels the repository should build and once to
// check the entries that come back. Sensors or the time group form the outer level and sources the
// inner one.
constexpr int SensorSummaryKind = 2;
constexpr int TimeSummaryKind = 15;
constexpr int SourceSummaryKind = 11;
// AddTimeRunItems fills the time rows from this listing and RunRowsParent reports the same one.
// Both must keep naming the same constant, or run rows added later would follow another list than
// those first built.
constexpr int AllRunsDataSets = 1;
constexpr Qt::ItemFlags HeaderFlags = Qt::ItemIsEditable | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags MeasurementFlags
    = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;

// A sensor's first channel decides where it sits: its index on the interface, and whether it is an
// expansion-port channel.
Korvel::IInterfaceChannel* SensorFirstChannel(Korvel::ISensor* sensor)
{
    const QVector<Korvel::IInterfaceChannel*> channels
        = sensor ? sensor->GetChannels() : QVector<Korvel::IInterfaceChannel*>();
    return channels.isEmpty() ? nullptr : channels.first();
}

int SensorPortIndex(Korvel::ISensor* sensor)
{
    // The result is -1 for a missing sensor, interface or channel, for a disconnected interface,
    // and also when indexOf can't find the channel, so -1 means no known port and compares below
    // port 0.
    Korvel::IInterface* iface = sensor ? sensor->GetInterface() : nullptr;
    Korvel::IInterfaceChannel* first = SensorFirstChannel(sensor);
    if (!iface || !first || !iface->IsConnected())
        return -1;
    return iface->GetChannels().indexOf(first);
}

bool SensorOnExpansionPort(Korvel::ISensor* sensor)
{
    Korvel::IInterfaceChannel* first = SensorFirstChannel(sensor);
    return first && first->IsExpansionChannel();
}

} // namespace

ExperimentDataSensors::ExperimentDataSensors(QWidget* parent)
    : ExperimentDataTreeWidget(parent)
{
    setObjectName(QStringLiteral("experimentDataSensors"));
    setHeaderHidden(true);
    // Five columns with empty titles: the row's text sits in column 0, and the options and
    // visibility buttons of a header go into columns 2 and 3.
    SetupColumns(QStringList() << QString() << QString() << QString() << QString());
    viewport()->setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    mSensorDelegate = new SensorItemDelegate(this);
    setItemDelegateForColumn(0, mSensorDelegate);
    // CurrentChanged makes the view ask for an editor as soon as a row becomes current, without a
    // second click.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked);
    SubscribeHub(true);
    // Rows are loaded before ConnectRowSignals, so the item changes made while filling the tree
    // don't reach the slots that react to later changes.
    LoadSensorItems();
    connect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    ConnectRowSignals(true);
    setTextElideMode(Qt::ElideMiddle);
}

ExperimentDataSensors::~ExperimentDataSensors()
{
    // Event sources are cut off first. With the hub and the row signals disconnected, deleting the
    // rows in ClearPage can't call back into a page that is half torn down.
    SubscribeHub(false);
    disconnect(this, &QTreeWidget::itemPressed, this, &ExperimentDataTreeWidget::SlotItemPressed);
    ConnectRowSignals(false);
    ClearPage(true);
    if (mRestartTimer) {
        mRestartTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ExperimentDataSensors::OnRestartElapsed));
        delete mRestartTimer;
    }
    delete mSwitchMenu;
}

void ExperimentDataSensors::FitHeight()
{
    FitHeightLater();
}

void ExperimentDataSensors::SubscribeMeasurement(
    ZData::IDataMeasurement* measurement, bool sensorEvents, bool subscribe)
{
    if (!measurement)
        return;
    // The switch turns each line below into an add or a remove, so both directions run through the
    // same list of events, and an event added here needs no second entry elsewhere to be removed
    // again.
    const ZSubscriptionSwitch apply(subscribe);
    apply(measurement->NameChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnNameChanged));
    apply(measurement->DefaultUnitChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnUnitChanged));
    apply(measurement->VisibilityChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnVisibilityChanged));
    apply(measurement->DisplayTextChanged, ZOneArgDelegate(this, &ExperimentDataSensors::UpdateSourceTexts));
    apply(measurement->DataSetAdded, ZTwoArgDelegate(this, &ExperimentDataSensors::OnDataSetAdded));
    apply(measurement->DataSetDeleted, ZTwoArgDelegate(this, &ExperimentDataSensors::OnDataSetDeleted));
    apply(
        measurement->DataSetUndeleted, ZTwoArgDelegate(this, &ExperimentDataTreeWidget::OnDataSetUndeleted));
    apply(measurement->NamingConventionChanged,
        ZTwoArgDelegate(this, &ExperimentDataSensors::OnNamingConventionChanged));
    apply(measurement->ShowUnitsChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnShowUnitsChanged));
    apply(measurement->ShowSymbolChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnShowSymbolChanged));
    // ClearPage passes sensorEvents as true for every source it unsubscribes. The cast then skips
    // the two connection events for a measurement that isn't a sensor measurement.
    auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(measurement);
    if (sensorEvents && sensorMeasurement) {
        apply(sensorMeasurement->SensorConnected,
            ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorAvailabilityChanged));
        apply(sensorMeasurement->SensorDisconnected,
            ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorAvailabilityChanged));
    }
    // The identifier is stored beside the pointer so that ClearPage can ask the repository whether
    // the source still exists without calling through a pointer that may be stale.
    if (subscribe)
        mSubscribed.insert(measurement, measurement->GetEUID());
    else
        mSubscribed.remove(measurement);
}

// ---- loading ----

void ExperimentDataSensors::LoadSensorItems()
{
    // Rows expanded while loading would fit the height once each; the load fits it once at its end.
    const QSignalBlocker blocker(this);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository) {
        ZDataSummaryDefinition definition;
        definition.Create(SensorSummaryKind)->Create(SourceSummaryKind);
        ZDataSummary summary;
        repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
        for (int i = 0; i < summary.GetCount(); ++i) {
            const ZDataSummary* entry = summary.GetEntry(i);
            if (!entry || entry->GetKind() != SensorSummaryKind)
                continue;
            Korvel::ISensor* sensor = entry->GetSensor();
            for (int j = 0; j < entry->GetCount(); ++j) {
                const ZDataSummary* child = entry->GetEntry(j);
                auto* measurement = child && child->GetKind() == SourceSummaryKind
                    ? dynamic_cast<ZData::ISensorMeasurement*>(child->GetDataSource())
                    : nullptr;
                if (!measurement)
                    continue;
                // A sensor whose measurements the repository no longer holds gets no empty group.
                AddSensor(sensor, false);
                QTreeWidgetItem* row = AddMeasurementItem(measurement, mSensorItems.value(sensor));
                if (row)
                    RebuildDataSetItems(measurement, row, true, false, true);
            }
        }
    }
    // Time rows come last. While the sensor groups are loaded mTimeSpacer is still null, so a
    // group with no higher port to go in front of is appended at the end, and the time group then
    // goes below them all.
    LoadTimeItems();
    FitHeight();
}

void ExperimentDataSensors::LoadTimeItems()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZDataSummaryDefinition definition;
    definition.Create(TimeSummaryKind)->Create(SourceSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    // Any count other than one leaves the page without a time group; mTimeSpacer then stays null,
    // and sensor groups with no higher port beside them are appended at the end.
    if (summary.GetCount() != 1)
        return;
    AddTimeGroup();
    const ZDataSummary* group = summary.GetEntry(0);
    for (int i = 0; group && i < group->GetCount(); ++i) {
        const ZDataSummary* entry = group->GetEntry(i);
        auto* measurement = entry && entry->GetKind() == SourceSummaryKind
            ? dynamic_cast<ZData::IDataMeasurement*>(entry->GetDataSource())
            : nullptr;
        if (!measurement)
            continue;
        AddTimeMeasurementItem(measurement, mTimeGroupItem);
        AddTimeRunItems(measurement);
    }
}

void ExperimentDataSensors::AddTimeGroup()
{
    if (mTimeGroupItem)
        return;
    // This spacer marks the border between sensors and time. Sensor and expansion-port groups are
    // inserted in front of it by default, which keeps the time group at the bottom of the page.
    mTimeSpacer = AddPlaceholderItem(SpacerItemType, SpacerHeight, nullptr);
    mTimeGroupItem = new DataTreeWidgetItem(GroupHeaderItemType);
    addTopLevelItem(mTimeGroupItem);
    mTimeGroupItem->setFlags(Qt::ItemIsEnabled);
    const QString text = ZResourceManager::GetString(TimeGroupTextId);
    mTimeGroupItem->setText(0, text);
    mTimeGroupItem->setToolTip(0, text);
    mTimeGroupItem->setIcon(
        0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("calculator_TimerMode.ico"))));
    mTimeGroupItem->setExpanded(true);
    mTimeGroupItem->setData(0, ItemRole, true);
    SetRowHeight(*mTimeGroupItem, RowHeight);
    AddVisibilityButton(mTimeGroupItem, nullptr);
    AddPlaceholderItem(GroupCloseItemType, SpacerHeight, nullptr);
}

void ExperimentDataSensors::AddTimeRunItems(ZData::IDataMeasurement* measurement)
{
    if (!measurement) {
        qDebug() << "ExperimentDataSensors::AddTimeRunItems: NULL time measurement!\n";
        return;
    }
    QTreeWidgetItem* row = mTimeMeasurementItems.value(measurement);
    if (!row)
        return;
    // Old run rows are deregistered before they are deleted, then the list is built anew, so a
    // repeated call gives no duplicates and leaves no entry for a dead row.
    ForgetDataSetChildren(row);
    qDeleteAll(row->takeChildren());
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, AllRunsDataSets);
    AddDataSetItems(dataSets, row, true);
}

// ---- adding ----

void ExperimentDataSensors::AddDataSource(ZData::IDataSource* source)
{
    if (!source || source->GetSourceType() != SensorMeasurementType) {
        FitHeight();
        return;
    }
    try {
        auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
        Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
        if (!sensor) {
            // A sensor measurement not bound to hardware has no group to go into.
            qDebug() << "ExperimentDataSensors::AddSensor: Can't add a NULL sensor!\n";
            FitHeight();
            return;
        }
        // This test comes before the one on sensor numbers, so a hidden sensor number on the
        // expansion port still reaches the shared group.
        if (SensorOnExpansionPort(sensor)) {
            AddExpansionPortMeasurement(measurement);
            FitHeight();
            return;
        }
        const int id = sensor->GetSensorID();
        // Measurements of these two sensors are left out entirely and change nothing on the page,
        // so there is no new height to fit.
        if (id == HiddenSensorA || id == HiddenSensorB)
            return;
        AddSensorMeasurementItems(measurement);
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataSensors::OnDataSourceAdded threw an exception!\n";
    }
    FitHeight();
}

void ExperimentDataSensors::AddSensorMeasurementItems(ZData::ISensorMeasurement* measurement)
{
    Korvel::ISensor* sensor = measurement->GetSensor();
    if (!sensor || sensor->GetSensorID() == UngroupedSensor)
        return;
    try {
        // AddSensor must come first: it puts the header into mSensorItems, and without that entry
        // the lookup in the next line gives null and the row would land at the top level.
        AddSensor(sensor, measurement->GetShowChannelIDName());
        QTreeWidgetItem* row = AddMeasurementItem(measurement, mSensorItems.value(sensor));
        if (row)
            RebuildDataSetItems(measurement, row, true, false, true);
        resizeColumnToContents(0);
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataSensors::AddSensorMeasurementItems threw an exception.\n";
    }
}

QTreeWidgetItem* ExperimentDataSensors::FindSensorInsertPosition(Korvel::ISensor* sensor) const
{
    // New groups go in front of the time group by default. On a connected interface the loop
    // instead looks for the group with the smallest port above this one and returns the row just
    // before its header, which is its spacer. With groups on ports 0 and 3 and a new sensor on
    // port 1, port 0 is passed over, port 3 becomes best, and the new group goes in front of port
    // 3's spacer.
    QTreeWidgetItem* position = mTimeSpacer;
    Korvel::IInterface* iface = sensor->GetInterface();
    if (!iface || !iface->IsConnected())
        return position;
    const int port = SensorPortIndex(sensor);
    int best = 1000;
    for (auto it = mSensorItems.constBegin(); it != mSensorItems.constEnd(); ++it) {
        if (it.key()->GetInterface() != iface)
            continue;
        const int other = SensorPortIndex(it.key());
        if (port < other && other < best) {
            best = other;
            const int index = indexOfTopLevelItem(it.value());
            position = index > 0 ? topLevelItem(index - 1) : it.value();
            if (other == port + 1)
                break;
        }
    }
    return position;
}

QTreeWidgetItem* ExperimentDataSensors::InsertSpacerItem(int type, QTreeWidgetItem* before)
{
    // The index is looked up again for each insert, because every row put in front of 'before'
    // pushes it down by one. If it stands at 4, AddSensor's spacer goes to 4, the header to 5 and
    // the closing row to 6, with 'before' ending at 7.
    const int index = before ? indexOfTopLevelItem(before) : -1;
    if (index < 0)
        return AddPlaceholderItem(type, SpacerHeight, nullptr);
    auto* row = new DataTreeWidgetItem(type);
    row->setFlags(Qt::NoItemFlags);
    insertTopLevelItem(index, row);
    row->setExpanded(false);
    row->setDisabled(true);
    SetRowHeight(*row, SpacerHeight);
    return row;
}

QTreeWidgetItem* ExperimentDataSensors::InsertHeaderItem(QTreeWidgetItem* before)
{
    auto* header = new DataTreeWidgetItem(GroupHeaderItemType);
    const int index = before ? indexOfTopLevelItem(before) : -1;
    // Without a time group the group goes to the end, after its own spacer.
    if (index < 0)
        addTopLevelItem(header);
    else
        insertTopLevelItem(index, header);
    header->setFlags(HeaderFlags);
    SetRowHeight(*header, RowHeight);
    // Qt needs an item to be in the tree before setExpanded can work on it, so this has to follow
    // the insertion.
    header->setExpanded(true);
    header->setData(0, ItemRole, true);
    return header;
}

void ExperimentDataSensors::AddSensor(Korvel::ISensor* sensor, bool channelIdFlag)
{
    if (!sensor) {
        qDebug() << "ExperimentDataSensors::AddSensor: Can't add a NULL sensor!\n";
        return;
    }
    // One header serves all measurements of a sensor. A later measurement can switch the title to
    // the qualified name here but never back; RefreshSensorHeader can do both.
    if (QTreeWidgetItem* header = mSensorItems.value(sensor)) {
        if (channelIdFlag)
            header->setText(0, sensor->GetQualifiedName());
        return;
    }
    QTreeWidgetItem* position = FindSensorInsertPosition(sensor);
    QTreeWidgetItem* spacer = InsertSpacerItem(SpacerItemType, position);
    QTreeWidgetItem* header = InsertHeaderItem(position);
    const QString text = mShowChannelName && channelIdFlag ? sensor->GetQualifiedName() : sensor->GetName();
    header->setText(0, text);
    header->setToolTip(0, text);
    header->setIcon(0, PageIcon(ZHWResourceInfo::Instance().GetIconPath(sensor->GetSensorID())));
    mItemSensors.insert(header, sensor);
    mSensorItems.insert(sensor, header);
    if (QToolButton* options = CreateItemButton(header, 2, sensor->GetSensorID())) {
        options->setProperty("SensorID", sensor->GetEUID().toString());
        connect(options, &QToolButton::clicked, this, &ExperimentDataSensors::SlotPropertyButtonClicked);
    }
    AddVisibilityButton(header, sensor);
    QTreeWidgetItem* closing = InsertSpacerItem(GroupCloseItemType, position);
    // The two spacers are remembered with their header so that hiding or deleting the group takes
    // them along and leaves no gap.
    mGroupSpacers.insert(header, { spacer, closing });
}

void ExperimentDataSensors::AddVisibilityButton(QTreeWidgetItem* header, Korvel::ISensor* sensor)
{
    QToolButton* button = CreateItemButton(header, 3, sensor ? sensor->GetSensorID() : 0);
    if (!button)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SensorVisibilityMenu"));
    // A null sensor stands for the time group, whose button is kept in its own field and not in
    // mButtonSensors.
    if (sensor)
        mButtonSensors.insert(button, sensor);
    else
        mTimeVisibilityButton = button;
    // The menu is a child of the page and not of the button, so deleting the button doesn't delete
    // it; this map is what lets ClearPage and RemoveSensorMeasurement do so.
    mButtonMenus.insert(button, menu);
    button->setMenu(menu);
    connect(button, &QToolButton::pressed, this, &ExperimentDataSensors::VisibleToolButtonHit);
}

ZDataSelector* ExperimentDataSensors::MakeItemSelector(QTreeWidgetItem*, const SelectorLook& look)
{
    auto* selector = new ZDataSelector();
    selector->SetEditFlag(true);
    selector->SetTextFormat(0, false);
    selector->SetNameEditMode(false);
    selector->SetEditPart(ZDataSelector::NoPart);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (ZData::IDataBundle* bundle = repository ? repository->CreateBundle1D(this) : nullptr) {
        // The row names the measurement and reads none of its runs: the bundle follows no data sets.
        bundle->SetDataDisconnected(true);
        bundle->SetInput(0, look.mSource->GetDataToken());
        // Takes back the use that the input above adds, so a row that merely names a measurement
        // doesn't count as a use of it.
        look.mSource->DecrementUseCount();
        bundle->SetTrackNewDataSets(false);
        selector->SetDataBundle(0, bundle);
    }
    selector->SetShowName(look.mName);
    selector->SetShowUnits(look.mUnits);
    selector->SetShowChannelIDName(look.mChannel);
    // A negative mSymbol means not stated, and the selector keeps its own default; 0 hides the
    // symbol and any positive value shows it.
    if (look.mSymbol >= 0)
        selector->SetShowMeasurementSymbol(look.mSymbol != 0);
    return selector;
}

void ExperimentDataSensors::EnterMeasurementSelector(QTreeWidgetItem* row, ZData::IDataSource* measurement)
{
    SelectorLook look;
    look.mSource = measurement;
    look.mName = measurement->GetNamingConvention();
    // Units and channel names need both the page's switch and the measurement's own setting. With
    // the page switched off they stay hidden even where the measurement asks for them.
    look.mUnits = mShowMeasurementUnits && measurement->GetShowUnits();
    look.mChannel = mShowChannelName && measurement->GetShowChannelIDName();
    EnterItemSelectorLater(row, look);
}

QTreeWidgetItem* ExperimentDataSensors::AddMeasurementItem(
    ZData::ISensorMeasurement* measurement, QTreeWidgetItem* header)
{
    // A measurement that already has a row gets that row back, so a second call neither duplicates
    // it nor subscribes twice. Null is never entered as a key, so a null measurement yields null.
    if (!measurement || mMeasurementItems.contains(measurement))
        return mMeasurementItems.value(measurement);
    auto* row = new DataTreeWidgetItem(MeasurementItemType);
    EnterMeasurementSelector(row, measurement);
    RefreshMeasurementItemLabel(row, measurement);
    row->setFlags(MeasurementFlags);
    row->setData(0, ItemRole, true);
    SetRowHeight(*row, RowHeight);
    if (header) {
        header->addChild(row);
        header->setExpanded(true);
    } else {
        addTopLevelItem(row);
    }
    row->setExpanded(true);
    // Qt ignores setHidden on an item outside a view, so an invisible measurement can be hidden
    // only after its row was added.
    if (!measurement->IsVisible())
        row->setHidden(true);
    SubscribeMeasurement(measurement, true, true);
    mItemMeasurements.insert(row, measurement);
    mMeasurementItems.insert(measurement, row);
    mMeasurements.append(measurement);
    UpdateMeasurementIcon(measurement);
    // The expansion-port group is hidden when its last row goes; a new row brings it back together
    // with its spacers.
    if (header && header->isHidden()) {
        SetSpacersHidden(header, false);
        header->setHidden(false);
    }
    return row;
}

QTreeWidgetItem* ExperimentDataSensors::AddTimeMeasurementItem(
    ZData::IDataMeasurement* measurement, QTreeWidgetItem* header)
{
    if (!measurement || !header || mTimeMeasurementItems.contains(measurement))
        return mTimeMeasurementItems.value(measurement);
    auto* row = new DataTreeWidgetItem(MeasurementItemType);
    EnterMeasurementSelector(row, measurement);
    RefreshMeasurementItemLabel(row, measurement);
    row->setFlags(MeasurementFlags);
    row->setIcon(0, PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_DSSpacer.png"))));
    row->setData(0, ItemRole, true);
    SetRowHeight(*row, RowHeight);
    header->addChild(row);
    header->setExpanded(true);
    row->setExpanded(true);
    if (!measurement->IsVisible())
        row->setHidden(true);
    SubscribeMeasurement(measurement, false, true);
    mItemTimeMeasurements.insert(row, measurement);
    mTimeMeasurementItems.insert(measurement, row);
    return row;
}

void ExperimentDataSensors::AddExpansionPortMeasurement(ZData::ISensorMeasurement* measurement)
{
    if (!measurement) {
        qDebug() << "ExperimentDataSensors::AddRunItems: NULL measurement!\n";
        return;
    }
    // The group is made for the first expansion-port measurement and then shared. Its header is in
    // neither mSensorItems nor mItemSensors, so methods that go from sensor to header don't find
    // it.
    if (!mExpansionPortItem) {
        // The group is named from the catalog's text alone: no hardware object stands behind it, so a
        // reset leaves nothing registered on the hub.
        QTreeWidgetItem* spacer = InsertSpacerItem(SpacerItemType, mTimeSpacer);
        mExpansionPortItem = InsertHeaderItem(mTimeSpacer);
        QString text = ZHWResourceInfo::Instance().GetSensorName(ExpansionPortSensor);
        if (text.isEmpty())
            text = measurement->GetSensor()->GetName();
        mExpansionPortItem->setText(0, text);
        mExpansionPortItem->setToolTip(0, text);
        mExpansionPortItem->setIcon(
            0, PageIcon(ZHWResourceInfo::Instance().GetIconPath(ExpansionPortSensor)));
        CreateItemButton(mExpansionPortItem, 2, ExpansionPortSensor);
        mExpansionPortButton = CreateItemButton(mExpansionPortItem, 3, 0);
        if (mExpansionPortButton) {
            auto* menu = new QMenu(this);
            mButtonMenus.insert(mExpansionPortButton, menu);
            mExpansionPortButton->setMenu(menu);
            connect(mExpansionPortButton, &QToolButton::pressed, this,
                &ExperimentDataSensors::VisibleExpansionPortToolButtonHit);
        }
        QTreeWidgetItem* closing = InsertSpacerItem(GroupCloseItemType, mTimeSpacer);
        mGroupSpacers.insert(mExpansionPortItem, { spacer, closing });
    }
    if (!mExpansionPortMeasurements.contains(measurement))
        mExpansionPortMeasurements.append(measurement);
    if (QTreeWidgetItem* row = AddMeasurementItem(measurement, mExpansionPortItem))
        RebuildDataSetItems(measurement, row, true, false, true);
}

// ---- texts and icons ----

void ExperimentDataSensors::RefreshMeasurementItemLabel(
    QTreeWidgetItem* item, ZData::IDataSource* measurement)
{
    if (!item || !measurement)
        return;
    const int convention = measurement->GetNamingConvention();
    // The flags start at 4, gain 1 when a channel name is to show and the naming convention isn't
    // 0, and gain 8 for the symbol. Channel name and symbol together give 5 + 8 = 13; with
    // convention 0 the channel part drops out and the symbol alone gives 4 + 8 = 12.
    int flags = mShowChannelName && measurement->GetShowChannelIDName() && convention != 0 ? 5 : 4;
    if (measurement->GetShowMeasurementSymbol())
        flags += 8;
    QString label = measurement->GetDisplayLabel(convention, flags);
    if (measurement->GetShowUnits() && mShowMeasurementUnits)
        label = BuildMeasurementLabel(label, measurement->GetUnitName(), false, false);
    // While the row's selector covers column 0 the label waits aside; the selector follows the source.
    if (auto* row = dynamic_cast<DataTreeWidgetItem*>(item); row && !row->IsTextShown()) {
        row->SetName(label);
        return;
    }
    item->setToolTip(0, label);
    item->setText(0, label);
}

void ExperimentDataSensors::RefreshSensorHeader(Korvel::ISensor* sensor)
{
    QTreeWidgetItem* header = mSensorItems.value(sensor);
    if (!header || header == mExpansionPortItem)
        return;
    // The header follows its first measurement child: the loop ends there whatever that child's
    // setting is, and later children have no say.
    bool channelFlag = false;
    for (int i = 0; i < header->childCount() && !channelFlag; ++i) {
        if (ZData::ISensorMeasurement* measurement = mItemMeasurements.value(header->child(i))) {
            channelFlag = measurement->GetShowChannelIDName();
            break;
        }
    }
    const QString text = mShowChannelName && channelFlag ? sensor->GetQualifiedName() : sensor->GetName();
    header->setText(0, text);
    header->setToolTip(0, text);
}

void ExperimentDataSensors::UpdateMeasurementIcon(ZData::ISensorMeasurement* measurement)
{
    QTreeWidgetItem* row = mMeasurementItems.value(measurement);
    if (!row)
        return;
    const bool available = measurement->IsAvailableForCollection();
    row->setIcon(0,
        PageIcon(ZResourceManager::GetImagePath(
            available ? QStringLiteral("general_DSSpacer.png") : QStringLiteral("general_Warning.ico"))));
}

void ExperimentDataSensors::UpdateSensorMeasurementIcons(Korvel::ISensor* sensor)
{
    QTreeWidgetItem* header = mSensorItems.value(sensor);
    for (int i = 0; header && i < header->childCount(); ++i) {
        if (ZData::ISensorMeasurement* measurement = mItemMeasurements.value(header->child(i)))
            UpdateMeasurementIcon(measurement);
    }
}

void ExperimentDataSensors::SetSpacersHidden(QTreeWidgetItem* header, bool hidden)
{
    const auto found = mGroupSpacers.constFind(header);
    if (found == mGroupSpacers.constEnd())
        return;
    for (QTreeWidgetItem* row : found.value())
        row->setHidden(hidden);
}

void ExperimentDataSensors::SetSensorGroupVisible(Korvel::ISensor* sensor, bool visible)
{
    // isHidden equals !visible when the group is already in the wanted state. Asked to show a
    // group that is shown, both sides are false and nothing is done, which also saves a height
    // fit.
    QTreeWidgetItem* header = mSensorItems.value(sensor);
    if (!header || header->isHidden() == !visible)
        return;
    SetSpacersHidden(header, !visible);
    header->setHidden(!visible);
    FitHeight();
}

// ---- options ----

void ExperimentDataSensors::UpdateItemVisibility()
{
    // Covers the sensor and expansion-port rows; the time rows aren't in this map.
    for (auto it = mItemMeasurements.constBegin(); it != mItemMeasurements.constEnd(); ++it)
        it.key()->setHidden(!it.value()->IsVisible());
}

void ExperimentDataSensors::SetShowMeasurementUnits(bool show)
{
    mShowMeasurementUnits = show;
    {
        const QSignalBlocker blocker(this);
        // The measurements' own settings follow, and with them every display of the measurement.
        for (auto it = mItemMeasurements.constBegin(); it != mItemMeasurements.constEnd(); ++it) {
            it.value()->SetShowUnits(show);
            auto* row = dynamic_cast<DataTreeWidgetItem*>(it.key());
            if (row && row->IsTextShown()) {
                // A selector may not have been built yet. In that case the change goes into its
                // stored look, so that it comes out right when it is made. A row whose text isn't
                // shown has an open selector over it, which learns of the change from the signal
                // at the end.
                if (ZDataSelector* selector = MadeItemSelector(it.key()))
                    selector->SetShowUnits(show);
                else if (SelectorLook* look = LaterSelectorLook(it.key()))
                    look->mUnits = show;
            }
            RefreshMeasurementItemLabel(it.key(), it.value());
        }
        for (auto it = mItemTimeMeasurements.constBegin(); it != mItemTimeMeasurements.constEnd(); ++it) {
            it.value()->SetShowUnits(show);
            RefreshMeasurementItemLabel(it.key(), it.value());
        }
    }
    // Outside the blocker, or the open selectors would never hear it.
    emit SignalUpdateUnitsVisible(show);
}

void ExperimentDataSensors::SetShowChannelName(bool show)
{
    mShowChannelName = show;
    if (show) {
        // Runs before the labels are rebuilt, because those read each measurement's channel
        // setting. Switching off clears that setting in the loop below, while switching on leaves
        // it to the repository.
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->UpdateChannelNameDisplay();
    }
    const QSignalBlocker blocker(this);
    for (auto it = mItemMeasurements.constBegin(); it != mItemMeasurements.constEnd(); ++it) {
        if (!show)
            it.value()->SetShowChannelIDName(false);
        RefreshMeasurementItemLabel(it.key(), it.value());
    }
    for (Korvel::ISensor* sensor : mSensorItems.keys())
        RefreshSensorHeader(sensor);
}

// ---- row accessors and drags ----

QTreeWidgetItem* ExperimentDataSensors::GetSensorMeasurementItem(ZData::IDataSource* source) const
{
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
    return measurement ? mMeasurementItems.value(measurement) : nullptr;
}

QTreeWidgetItem* ExperimentDataSensors::MeasurementRow(ZData::IDataSource* source) const
{
    if (QTreeWidgetItem* row = GetSensorMeasurementItem(source))
        return row;
    return mTimeMeasurementItems.value(dynamic_cast<ZData::IDataMeasurement*>(source));
}

QTreeWidgetItem* ExperimentDataSensors::RunRowsParent(
    ZData::IDataMeasurement* measurement, int& listing) const
{
    // listing is filled in even when the returned row is null, so a caller has to test the row and
    // not the listing.
    if (QTreeWidgetItem* row = GetSensorMeasurementItem(measurement)) {
        listing = RunOrderDataSets;
        return row;
    }
    // The time rows list every run (AddTimeRunItems).
    listing = AllRunsDataSets;
    return mTimeMeasurementItems.value(measurement);
}

ZData::IDataSource* ExperimentDataSensors::GetItemSourceForEditor(QTreeWidgetItem* item) const
{
    // A row is entered in one of the two maps at most, so the order of the lookups doesn't matter;
    // run rows and headers are in neither and give null.
    if (ZData::IDataMeasurement* time = mItemTimeMeasurements.value(item))
        return time;
    return mItemMeasurements.value(item);
}

void ExperimentDataSensors::StartItemDrag(QTreeWidgetItem* item, bool flag)
{
    if (flag || !item)
        return;
    if (ZData::IDataSource* source = GetItemSourceForEditor(item))
        StartTokenDrag(source->GetDataToken());
    else
        StartDataSetItemDrag(item);
}

bool ExperimentDataSensors::GetItemSourceType(QTreeWidgetItem* item, int& type)
{
    if (ZData::IDataSource* source = GetItemSourceForEditor(item)) {
        type = source->GetSourceType();
        return true;
    }
    return ExperimentDataTreeWidget::GetItemSourceType(item, type);
}

bool ExperimentDataSensors::WriteItemMimeData(QTreeWidgetItem* item, QMimeData& mime)
{
    if (ZData::IDataSource* source = GetItemSourceForEditor(item)) {
        source->GetDataToken().WriteToMimeData(mime);
        return true;
    }
    return ExperimentDataTreeWidget::WriteItemMimeData(item, mime);
}

// ---- removing and reset ----

void ExperimentDataSensors::RemoveDataSource(ZData::ZDataSourceDeletedEventArgs& args)
{
    try {
        if (args.mSource) {
            const int type = args.mSource->GetSourceType();
            if (type == SensorMeasurementType)
                RemoveSensorMeasurement(dynamic_cast<ZData::ISensorMeasurement*>(args.mSource));
            else if (type == TimeMeasurementType)
                RemoveTimeMeasurement(dynamic_cast<ZData::IDataMeasurement*>(args.mSource));
        }
    } catch (const std::bad_alloc&) {
        qDebug() << "ExperimentDataSensors::OnDataSourceRemoved threw an exception!\n";
    }
    FitHeight();
}

void ExperimentDataSensors::RemoveSensorMeasurement(ZData::ISensorMeasurement* measurement)
{
    if (!measurement)
        return;
    // The measurement's sensor may already be gone from the hub: the page's own map names it.
    QTreeWidgetItem* row = mMeasurementItems.value(measurement);
    QTreeWidgetItem* header = row ? row->parent() : nullptr;
    Korvel::ISensor* sensor = mItemSensors.value(header);
    if (row) {
        // Deleting the row deletes its run rows too, so their registrations go first, while the
        // children can still be walked.
        ForgetDataSetChildren(row);
        if (header == mExpansionPortItem && header) {
            // This group is kept for reuse: when its last row goes, header and spacers are only
            // hidden, and the return further down leaves them in place.
            header->removeChild(row);
            if (header->childCount() == 0) {
                header->setHidden(true);
                SetSpacersHidden(header, true);
            }
        }
        ForgetPressedItem(row);
        RemoveItemButton(row);
        // The item's destructor takes it out of its parent, so childCount further down counts only
        // the rows that are left. A sensor with two measurements keeps its group after the first
        // removal, with a count of 1, and loses it after the second.
        delete row;
        mMeasurements.removeAll(measurement);
        SubscribeMeasurement(measurement, true, false);
        mMeasurementItems.remove(measurement);
        mItemMeasurements.remove(row);
        mDeletedSourceItems.remove(measurement);
    }
    mExpansionPortMeasurements.removeAll(measurement);
    if (!header || header == mExpansionPortItem || header->childCount() > 0)
        return;
    // Only the removal of an ordinary sensor's last row gets this far. The menu is deleted here
    // because it belongs to the page and would outlive its button.
    for (auto it = mButtonSensors.begin(); it != mButtonSensors.end();) {
        if (it.value() == sensor) {
            delete mButtonMenus.take(it.key());
            it = mButtonSensors.erase(it);
        } else {
            ++it;
        }
    }
    for (QTreeWidgetItem* spacer : mGroupSpacers.take(header)) {
        if (spacer != mTimeSpacer && spacer != mTimeGroupItem)
            delete spacer;
    }
    // Entries that point to this header would dangle once it is deleted. erase returns the next
    // iterator, so the loop steps forward only where nothing was erased.
    for (auto it = mDeletedSourceItems.begin(); it != mDeletedSourceItems.end();) {
        if (it.value() == header)
            it = mDeletedSourceItems.erase(it);
        else
            ++it;
    }
    ForgetPressedItem(header);
    mItemSensors.remove(header);
    mSensorItems.remove(sensor);
    delete header;
    viewport()->update();
}

void ExperimentDataSensors::RemoveTimeMeasurement(ZData::IDataMeasurement* measurement)
{
    QTreeWidgetItem* row = mTimeMeasurementItems.value(measurement);
    if (!row)
        return;
    // The time heading and its spacers stay even when the last time row goes, so mTimeSpacer
    // remains valid as the insert position for sensor groups.
    ForgetDataSetChildren(row);
    RemoveItemButton(row);
    SubscribeMeasurement(measurement, false, false);
    mTimeMeasurementItems.remove(measurement);
    mItemTimeMeasurements.remove(row);
    ForgetPressedItem(row);
    delete row;
    viewport()->update();
}

void ExperimentDataSensors::ClearPage(bool dying)
{
    // A source the repository lost without its delete event is gone, and its data sets with it; their
    // events went too, so only the sources it still knows are unsubscribed.
    ZDataRepository* repository = ZDataRepository::Instance();
    // A copy, because SubscribeMeasurement takes entries out of mSubscribed while the loop runs.
    const auto subscribed = mSubscribed;
    QSet<ZData::IDataMeasurement*> live;
    for (auto it = subscribed.constBegin(); it != subscribed.constEnd(); ++it) {
        ZData::IDataSource* known = repository ? repository->GetDataSource(it.value()) : nullptr;
        // A deleted source that the repository still keeps also counts as alive, and its handlers
        // must be taken off too.
        if (!known && repository)
            known = repository->GetDeletedDataSource(it.value());
        // The identifier may by now belong to another object, so the address has to match as well;
        // on a mismatch, or without a repository, the stored pointer is dropped and not called.
        if (!known || known != static_cast<ZData::IDataSource*>(it.key())) {
            mSubscribed.remove(it.key());
            continue;
        }
        SubscribeMeasurement(it.key(), true, false);
        live.insert(it.key());
    }
    // The data sets of the measurements that are gone went with them.
    if (!dying) {
        // Has to run before the maps are cleared: a data set's owner is found through its parent
        // row in the two row maps. A data set whose owner isn't live is left alone, because its
        // pointer may be stale.
        mDataSetRows.ForEach([this, &live](QTreeWidgetItem* row, ZData::IDataInfo* dataSet) {
            QTreeWidgetItem* parent = row->parent();
            ZData::IDataMeasurement* owner = mItemTimeMeasurements.value(parent);
            if (!owner)
                owner = mItemMeasurements.value(parent);
            if (live.contains(owner))
                UnsubscribeDataSet(dataSet);
        });
    }
    mDataSetRows.Clear();
    ClearItemButtons();
    mLastPressedItem = nullptr;
    mPressPosition = QPoint();
    mDeletedSourceItems.clear();
    mGroupSpacers.clear();
    mItemSensors.clear();
    mSensorItems.clear();
    mItemMeasurements.clear();
    mMeasurementItems.clear();
    mMeasurements.clear();
    mItemTimeMeasurements.clear();
    mTimeMeasurementItems.clear();
    mButtonSensors.clear();
    qDeleteAll(mButtonMenus);
    mButtonMenus.clear();
    mExpansionPortMeasurements.clear();
    mTimeSpacer = nullptr;
    mTimeGroupItem = nullptr;
    mTimeVisibilityButton = nullptr;
    mExpansionPortItem = nullptr;
    mExpansionPortButton = nullptr;
    // The rows are deleted last, when the page's maps no longer name them, so a lookup made during
    // the deletion finds nothing instead of a dying row.
    clear();
}

void ExperimentDataSensors::ResetPage()
{
    ExperimentDataTreeWidget::ResetPage();
    // Everything of the old experiment goes, its subscriptions too, before the page is built again.
    ClearPage();
    // AddSensor and AddMeasurementItem skip what the maps already hold, so this reload builds a
    // full page only because ClearPage has emptied them.
    LoadSensorItems();
}
