// ExperimentDataSensors: what the user does on the page: clicks on the button columns, the property
// dialog of a sensor, the groups' visibility menus, the context menus and switching a measurement to
// another sensor's.
#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "CrossPlatform/datapanel/ReplaceMeasurementUndoCommand.h"

#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "CrossPlatform/propertyadapters/editors/SensorItemDelegate.h"
#include "CrossPlatform/propertyadapters/sensors/IPropertySensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalMapper>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

namespace {

// Column 3 does double duty: a group header keeps its visibility button there, while a data set
// row shows the delete icon in it. Column 2 carries the options icon for measurement and data set
// rows alike.
constexpr int SpOptionsColumn = 2;
constexpr int SpDeleteColumn = 3;
constexpr int SpOptionsTooltipTextId = 10510;
constexpr int SpDeleteRunTooltipTextId = 11826;
constexpr int SpRenameSensorTextId = 10531;
constexpr int SpRestartSensorTextId = 10532;
constexpr int SpDialogPropertyMode = 1;
constexpr int SpContextMenuPropertyMode = 4;
// SlotSwitchMeasurement asks for a summary of kind 2 but accepts groups of kinds 2 to 5 inclusive
// as sensor groups; the two limits have to be kept in order for that range test.
constexpr int SpSensorSummaryKind = 2;
constexpr int SpLastSensorSummaryKind = 5;
constexpr int SpSourceSummaryKind = 11;
constexpr int SpSwitchLabelFlags = 4;
// Only these two kinds of the wired sensor bus switch single ports off and on.
constexpr int SpSwitchablePortTypes[] = { 3, 4 };

// The frame comes back without a parent, so the caller has to hand it on: SlotSwitchMeasurement
// gives it to a QWidgetAction, which then owns it together with the layout and both labels.
QFrame* SpSwitchMenuHeader(Korvel::ISensor* sensor)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("MenuDataCategory"));
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(5);
    layout->setContentsMargins(3, 0, 3, 0);
    auto* icon = new QLabel(frame);
    icon->setPixmap(QIcon(ZHWResourceInfo::Instance().GetIconPath(sensor->GetSensorID())).pixmap(16, 16));
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // Two sensors of one type could show the same name, so the port is added when the hub reports
    // the type as repeated. With no hub available the plain name has to do.
    const bool several = hub && hub->IsSensorTypeRepeated(sensor->GetSensorID());
    // Sensor names come from users and files: plain text.
    auto* name = new QLabel(several ? sensor->GetNameWithPort() : sensor->GetName(), frame);
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(icon);
    layout->addWidget(name);
    return frame;
}

} // namespace

// Calls with true and false have to alternate. A plain connect does not look for duplicates, so a
// second true would run each slot twice per signal, and SlotItemClicked would then take a single
// first click for a first and a second one.
void ExperimentDataSensors::ConnectRowSignals(bool connectThem)
{
    if (connectThem) {
        connect(this, &QTreeWidget::itemClicked, this, &ExperimentDataSensors::SlotItemClicked);
        connect(this, &QTreeWidget::currentItemChanged, this, &ExperimentDataSensors::SlotCurrentItemChanged);
        connect(this, &QTreeWidget::itemChanged, this, &ExperimentDataSensors::SlotItemChanged);
    } else {
        disconnect(this, &QTreeWidget::itemClicked, this, &ExperimentDataSensors::SlotItemClicked);
        disconnect(
            this, &QTreeWidget::currentItemChanged, this, &ExperimentDataSensors::SlotCurrentItemChanged);
        disconnect(this, &QTreeWidget::itemChanged, this, &ExperimentDataSensors::SlotItemChanged);
    }
}

// Returns null for a null header and also for a row whose column 3 holds no tool button, so
// callers have to test the result.
QToolButton* ExperimentDataSensors::GetVisibilityButton(QTreeWidgetItem* header) const
{
    return header ? qobject_cast<QToolButton*>(itemWidget(header, SpDeleteColumn)) : nullptr;
}

// ---- clicks ----

void ExperimentDataSensors::SlotItemClicked(QTreeWidgetItem* item, int column)
{
    if (!item)
        return;
    // The first click on a row only remembers it; the icon columns act from the next click on the
    // same row. Clicking row A, then B, then A again therefore opens nothing, because each click
    // changed the remembered row. This keeps a click meant to select a row from deleting or
    // opening something.
    if (!mLastPressedItem || item != mLastPressedItem) {
        mLastPressedItem = item;
        return;
    }
    if (column == SpOptionsColumn) {
        // A row qualifies if it stands for a sensor measurement, a time measurement or a data set.
        // Sensor headers are in none of these lookups, and their dialog opens through
        // SlotPropertyButtonClicked instead.
        const bool hasObject = (mItemMeasurements.value(item) != nullptr)
            || (mItemTimeMeasurements.value(item) != nullptr) || (GetItemDataInfo(item) != nullptr);
        if (hasObject)
            ShowItemPropertyDialog(item, SpDialogPropertyMode);
    } else if (column == SpDeleteColumn && mCanDeleteCurrentRun) {
        ZData::IDataInfo* dataSet = GetItemDataInfo(item);
        if (!dataSet)
            return;
        // Both branches ask the user first. A set of the run group goes through the run deletion,
        // a set of another group is deleted by itself.
        if (dataSet->GetDataGroup() == RunDataGroup)
            DeleteRunWithConfirm(this, dataSet);
        else
            DeleteDataSetWithConfirm(this, dataSet);
    }
}

void ExperimentDataSensors::SlotEditAll(ZCommand)
{
    if (QTreeWidgetItem* current = currentItem()) {
        // The edit acts as a second click on the options column.
        mLastPressedItem = current;
        SlotItemClicked(current, SpOptionsColumn);
    }
}

// Changing a row's icon or text raises itemChanged, which ends here. The repainted area reaches 5
// pixels past the row on each side, and update() only schedules the painting, so several changes
// in a row are cheap.
void ExperimentDataSensors::SlotItemChanged(QTreeWidgetItem* item, int)
{
    if (item)
        viewport()->update(visualItemRect(item).adjusted(-5, -5, 5, 5));
}

void ExperimentDataSensors::SlotShowRunsTriggered(bool checked)
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // The action carries just the first 32-bit part of the sensor's id, so that part alone is
    // compared. The first sensor that matches ends the search.
    const uint wanted = action->data().toUInt();
    for (auto it = mSensorItems.constBegin(); it != mSensorItems.constEnd(); ++it) {
        if (it.key()->GetEUID().data1 != wanted)
            continue;
        // The children of a sensor's header are its measurement rows; opening or closing those
        // shows or hides the data set rows below them, while the header's own state stays as it
        // is.
        for (int i = 0; i < it.value()->childCount(); ++i)
            it.value()->child(i)->setExpanded(checked);
        return;
    }
}

void ExperimentDataSensors::SlotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == previous)
        return;
    // Deletion is allowed until the new row proves otherwise. SlotItemClicked reads this flag
    // later, so it has to be set anew on each change of row, even when no row is current any more.
    mCanDeleteCurrentRun = true;
    // The icons follow the current row, so the row being left loses them. Column 3 is cleared for
    // data set rows only, since those are the rows that are given a delete icon below.
    if (previous) {
        previous->setIcon(SpOptionsColumn, QIcon());
        if (IsDataSetItem(previous))
            previous->setIcon(SpDeleteColumn, QIcon());
    }
    if (!current)
        return;
    const QIcon options = PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico")));
    if (ZData::IDataInfo* dataSet = GetItemDataInfo(current)) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        // A data set still being collected for the current run must not be deleted. Both
        // conditions count: a finished set of the current run can go, and so can a set whose run
        // number differs. For example, with run 3 current, a collecting set with group number 3
        // blocks the deletion.
        if (control && dataSet->IsCollecting()
            && int(dataSet->GetDataGroupNumber()) == control->GetCurrentRunId().GetNumber())
            mCanDeleteCurrentRun = false;
        current->setIcon(SpOptionsColumn, options);
        current->setToolTip(SpOptionsColumn, ZResourceManager::GetString(SpOptionsTooltipTextId));
        current->setIcon(SpDeleteColumn,
            mCanDeleteCurrentRun
                ? PageIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico")))
                : QIcon());
        current->setToolTip(SpDeleteColumn,
            mCanDeleteCurrentRun ? ZResourceManager::GetString(SpDeleteRunTooltipTextId) : QString());
    } else if (mItemMeasurements.contains(current) || mItemTimeMeasurements.contains(current)) {
        current->setIcon(SpOptionsColumn, options);
        current->setToolTip(SpOptionsColumn, ZResourceManager::GetString(SpOptionsTooltipTextId));
    }
}

void ExperimentDataSensors::SlotPropertyButtonClicked(bool)
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    // The button knows its sensor by id, not by pointer, so the sensor is looked up among those
    // that still have a row. If it is gone, the loop ends without opening anything. The row found
    // with it also gives the rectangle passed to the dialog.
    const QUuid id(button->property("SensorID").toString());
    for (auto it = mItemSensors.constBegin(); it != mItemSensors.constEnd(); ++it) {
        Korvel::ISensor* sensor = it.value();
        if (!sensor || sensor->GetEUID() != id)
            continue;
        QObject* adapter = SensorPropertyAdapterManager::Instance()->GetSensorAdapter(sensor);
        if (!adapter)
            return;
        // Settings the dialog left pending (an electrode chosen in it) take effect once it was accepted;
        // with no workspace to ask there is no dialog to wait for.
        QPointer<IPropertySensorAdapter> sensorAdapter = dynamic_cast<IPropertySensorAdapter*>(adapter);
        IWorkspace* workspace = GetCurrentWorkspace();
        const bool accepted = !workspace
            || workspace->ShowWidgetPropertyDialog(
                this, { { adapter, 0 } }, QRectF(visualItemRect(it.key())), sensor->GetEUID());
        if (accepted && sensorAdapter)
            sensorAdapter->OnPropertiesClosed();
        return;
    }
}

// ---- visibility menus ----

ZMenu* ExperimentDataSensors::NewVisibilityPopup()
{
    // RunVisibilityPopup returns early when the button has no menu and then leaves the popup
    // behind; such a leftover is deleted here before a new one is made.
    delete mVisibilityPopup;
    mVisibilityPopup = new ZMenu(this);
    mVisibilityPopup->SetKeepOpen(true);
    return mVisibilityPopup;
}

void ExperimentDataSensors::AddVisibilityEntry(ZData::IDataSource* source, const QString& text)
{
    auto* entry = new QAction(text, mVisibilityPopup);
    entry->setCheckable(true);
    entry->setChecked(source->IsVisible());
    // The entry keeps the source's id as text instead of a pointer, so it holds nothing that could
    // dangle if the source goes away while the menu is open.
    entry->setData(source->GetEUID().toString());
    connect(entry, &QAction::triggered, this, &ExperimentDataSensors::SlotVisibilityTriggered);
    mVisibilityPopup->addAction(entry);
}

void ExperimentDataSensors::RunVisibilityPopup(QToolButton* button)
{
    QMenu* menu = mButtonMenus.value(button);
    if (!menu || !mVisibilityPopup)
        return;
    // The wrapper gets no parent on purpose: menu->clear() deletes only actions that the menu
    // owns, so the wrapper survives it and is deleted here exactly once.
    auto* wrapper = new QWidgetAction(nullptr);
    wrapper->setDefaultWidget(mVisibilityPopup);
    menu->addAction(wrapper);
    IUserAsker::Instance().ExecMenu(menu, button->mapToGlobal(QPoint(0, button->height())));
    menu->clear();
    // The action owns its default widget, and with it the entries.
    delete wrapper;
    // The popup went with the wrapper. Without this reset the member would still name it when
    // NewVisibilityPopup next deletes what the member holds.
    mVisibilityPopup = nullptr;
}

void ExperimentDataSensors::VisibleToolButtonHit()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    // A button found in the map belongs to one sensor, and its menu lists that sensor's
    // measurements. The time button is not tied to a sensor and lists the time measurements. A
    // sender that is neither opens no menu.
    if (Korvel::ISensor* sensor = mButtonSensors.value(button)) {
        NewVisibilityPopup();
        ZDataRepository* repository = ZDataRepository::Instance();
        for (ZData::ISensorMeasurement* measurement : mMeasurements) {
            if (measurement->GetSensor() == sensor)
                AddVisibilityEntry(measurement,
                    repository ? repository->GetSourceNameByConvention(measurement)
                               : measurement->GetLongName());
        }
    } else if (button == mTimeVisibilityButton) {
        NewVisibilityPopup();
        for (ZData::IDataMeasurement* measurement : mItemTimeMeasurements)
            AddVisibilityEntry(measurement, measurement->GetLongName());
    } else {
        return;
    }
    RunVisibilityPopup(button);
}

void ExperimentDataSensors::VisibleExpansionPortToolButtonHit()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button || button != mExpansionPortButton)
        return;
    NewVisibilityPopup();
    for (ZData::ISensorMeasurement* measurement : mExpansionPortMeasurements) {
        Korvel::ISensor* sensor = measurement->GetSensor();
        const QVector<Korvel::IInterfaceChannel*> channels
            = sensor ? sensor->GetChannels() : QVector<Korvel::IInterfaceChannel*>();
        // Only the sensor's first channel decides whether its measurement belongs in this menu. A
        // measurement without a sensor, or a sensor without channels, is left out.
        if (channels.isEmpty() || !channels.first()->IsExpansionChannel())
            continue;
        AddVisibilityEntry(measurement,
            measurement->GetDisplayLabel(
                measurement->GetNamingConvention(), measurement->GetShowChannelIDName() ? 5 : 4));
    }
    RunVisibilityPopup(button);
}

// ---- context menus ----

bool ExperimentDataSensors::CanRestartSensor(Korvel::ISensor* sensor)
{
    // A null sensor gives a null interface, so the test below stops before it would use the
    // sensor. A restart needs an interface, a connected sensor, the Tolvane bus and one of the two
    // port types together.
    Korvel::IInterface* iface = sensor ? sensor->GetInterface() : nullptr;
    if (!iface || !sensor->IsConnected() || !dynamic_cast<TolvaneInterface*>(iface))
        return false;
    const int type = iface->GetType();
    return std::find(std::begin(SpSwitchablePortTypes), std::end(SpSwitchablePortTypes), type)
        != std::end(SpSwitchablePortTypes);
}

bool ExperimentDataSensors::RestartSensor(Korvel::ISensor* sensor)
{
    auto* bus = sensor ? dynamic_cast<TolvaneInterface*>(sensor->GetInterface()) : nullptr;
    TolvaneDevice* device = bus ? bus->GetTolvaneDevice() : nullptr;
    if (!device)
        return false;
    const QVector<Korvel::IInterfaceChannel*> channels = bus->GetChannels();
    int port = -1;
    // The port number is the position of the sensor's channel in the bus's list, counted from 0: a
    // sensor on the third channel gives port 2. Empty places are skipped but still counted. If no
    // channel holds the sensor, port stays -1 and the restart is refused.
    for (int i = 0; i < channels.size() && port < 0; ++i) {
        if (channels[i] && channels[i]->GetSensor() == sensor)
            port = i;
    }
    // One restart at a time: a second request while the port is off would leave it off.
    if (port < 0 || (mRestartTimer && mRestartTimer->IsActive()))
        return false;
    // The port has to be off before the timer is started. If switching off fails, no timer runs
    // and the remembered port and interface stay untouched.
    if (!device->SetPortPower(port, false)) {
        qWarning().noquote() << QStringLiteral("ExperimentDataSensors: port %1 did not switch off").arg(port);
        return false;
    }
    // The timer is made once and used again, so its handler is added once. Adding it on each
    // restart would switch the port on several times per run of the timer.
    if (!mRestartTimer) {
        mRestartTimer = new ZTimer(ZTimer::SingleShot);
        mRestartTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ExperimentDataSensors::OnRestartElapsed));
    }
    // The interface is remembered by id because it may be unplugged before the timer fires;
    // OnRestartElapsed looks it up again. A true result means that the port is off and the timer
    // is running, not that the sensor is back.
    mRestartInterface = bus->GetEUID();
    mRestartPort = port;
    // The data polls go on while the port is off: it comes back on from the event loop, not a wait.
    mRestartTimer->SetInterval(RestartOffMs);
    mRestartTimer->Start();
    return true;
}

void ExperimentDataSensors::OnRestartElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    auto* bus = dynamic_cast<TolvaneInterface*>(ChannelIdentity::FindInterface(mRestartInterface));
    TolvaneDevice* device = bus ? bus->GetTolvaneDevice() : nullptr;
    // If the interface has gone in the meantime, device is null and the same warning is logged as
    // for a port that refuses. There is no further try.
    if (!device || !device->SetPortPower(mRestartPort, true))
        qWarning().noquote()
            << QStringLiteral("ExperimentDataSensors: port %1 did not switch on again").arg(mRestartPort);
    mRestartPort = -1;
}

void ExperimentDataSensors::contextMenuEvent(QContextMenuEvent* event)
{
    if (!event)
        return;
    QTreeWidgetItem* row = itemAt(event->pos());
    Korvel::ISensor* sensor = mItemSensors.value(row);
    // A click on empty space gives a null row and so no sensor; it is handled like a click on a
    // measurement or data set row.
    if (!sensor) {
        ShowDataSetContextMenu(mSensorDelegate, event);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("SensorContextMenu"));
    QAction* rename = menu.addAction(ZResourceManager::GetString(SpRenameSensorTextId));
    rename->setData(1);
    QAction* restart = nullptr;
    if (CanRestartSensor(sensor)) {
        restart = menu.addAction(ZResourceManager::GetString(SpRestartSensorTextId));
        restart->setData(2);
    }
    QAction* chosen = IUserAsker::Instance().ExecMenu(&menu, event->globalPos());
    if (!chosen)
        return;
    if (chosen == rename) {
        auto* delegate = qobject_cast<SensorItemDelegate*>(mSensorDelegate);
        // Both flags stand only while edit() runs, which opens the editor before it returns. Left
        // set, they would make a later edit started in another way look like a rename from this
        // menu. The second flag exists only on the sensor delegate, hence the cast.
        if (delegate)
            delegate->mSensorRenameRequested = true;
        mSensorDelegate->mRenameRequested = true;
        edit(indexAt(event->pos()), QAbstractItemView::AllEditTriggers, event);
        mSensorDelegate->mRenameRequested = false;
        if (delegate)
            delegate->mSensorRenameRequested = false;
    } else if (chosen == restart) {
        RestartSensor(sensor);
    }
}

void ExperimentDataSensors::ShowItemContextMenu(const QPoint& point)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(itemAt(point));
    if (!row || (row->type() != MeasurementItemType && row->type() != DataSetItemType))
        return;
    QList<ObjectEntry> objects;
    for (const auto& entry : row->GetPropertyObjects(SpContextMenuPropertyMode))
        objects.append(ObjectEntry { entry.first, true });
    if (objects.isEmpty())
        return;
    ZPropertyContextMenu menu(this);
    menu.SetObjects(objects);
    menu.Exec();
}

// ---- switching a measurement to another sensor's ----

void ExperimentDataSensors::SlotSwitchMeasurement(ZData::IDataSource* dataSource)
{
    if (!mSwitchMenu) {
        mSwitchMenu = new QMenu();
        mSwitchMenu->setObjectName(QStringLiteral("SwitchMeasurementMenu"));
    }
    if (!mSwitchMapper)
        mSwitchMapper = new QSignalMapper(this);
    mSwitchMenu->clear();
    // Clearing leaves the old entries to the menu; they go with it or now.
    for (QAction* old : mSwitchMenu->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    // Drops the mappedString connection of the previous opening. Without this, each opening would
    // add one more, and on the third opening a single choice would run SlotMeasurementSelected
    // three times.
    mSwitchMapper->disconnect();
    // The pointer and the id are stored together, as SlotMeasurementSelected checks one against
    // the other. They are set before the early return below, so a null source also clears the
    // previous choice.
    mSwitchedMeasurement = dataSource;
    mSwitchedId = dataSource ? dataSource->GetEUID() : QUuid();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!dataSource || !repository)
        return;
    const int genericType = dataSource->GetGenericType();
    auto* switched = dynamic_cast<ZData::ISensorMeasurement*>(dataSource);
    Korvel::ISensor* ownSensor = switched ? switched->GetSensor() : nullptr;
    ZDataSummaryDefinition definition;
    // The two nested levels ask for sensors with their sources below them, which gives the menu
    // its grouping.
    definition.Create(SpSensorSummaryKind)->Create(SpSourceSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, {});
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* group = summary.GetEntry(i);
        if (!group || group->GetKind() < SpSensorSummaryKind || group->GetKind() > SpLastSensorSummaryKind
            || group->GetCount() == 0)
            continue;
        Korvel::ISensor* sensor = group->GetSensor();
        // The measurement's own sensor is left out, so the user is offered other sensors only. A
        // source that is no sensor measurement has no own sensor, and then no group is dropped for
        // this reason.
        if (!sensor || sensor == ownSensor)
            continue;
        QWidgetAction* header = nullptr;
        for (int j = 0; j < group->GetCount(); ++j) {
            const ZDataSummary* child = group->GetEntry(j);
            ZData::IDataSource* source
                = child && child->GetKind() == SpSourceSummaryKind ? child->GetDataSource() : nullptr;
            if (!source || source->GetGenericType() != genericType)
                continue;
            // The caption is made when the first fitting source turns up, so a sensor without a
            // source of the same generic type leaves no bare caption in the menu.
            if (!header) {
                header = new QWidgetAction(mSwitchMenu);
                header->setDefaultWidget(SpSwitchMenuHeader(sensor));
                mSwitchMenu->addAction(header);
            }
            const int convention = source->GetNamingConvention();
            // The flags add up: 4 as the base, 1 for a naming convention other than 0 and 8 for
            // the symbol. A source with convention 2 that shows its symbol gets 4 + 1 + 8 = 13.
            int flags = SpSwitchLabelFlags + (convention != 0 ? 1 : 0);
            if (source->GetShowMeasurementSymbol())
                flags += 8;
            auto* entry = new QAction(source->GetDisplayLabel(convention, flags), mSwitchMenu);
            entry->setData(source->GetEUID().toString());
            connect(entry, &QAction::triggered, mSwitchMapper, qOverload<>(&QSignalMapper::map));
            mSwitchMapper->setMapping(entry, source->GetEUID().toString());
            mSwitchMenu->addAction(entry);
        }
    }
    connect(
        mSwitchMapper, &QSignalMapper::mappedString, this, &ExperimentDataSensors::SlotMeasurementSelected);
    IUserAsker::Instance().ExecMenu(mSwitchMenu, QCursor::pos());
}

void ExperimentDataSensors::SlotMeasurementSelected(const QString& dataSourceIdStr)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* chosen = repository ? repository->GetDataSource(QUuid(dataSourceIdStr)) : nullptr;
    // Either measurement may have gone while the menu was open.
    if (!chosen || mSwitchedId.isNull() || repository->GetDataSource(mSwitchedId) != mSwitchedMeasurement)
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    // The macro's text names both measurements, so it is built while they are known to exist. The
    // command is pushed inside the macro, which makes the switch one step on the undo stack.
    stack->BeginMacro(ReplaceMeasurementUndoCommand::SwitchText(mSwitchedMeasurement, chosen));
    stack->Push(new ReplaceMeasurementUndoCommand(mSwitchedMeasurement, chosen));
    stack->EndMacro();
}
