/*
 * Keeps the rows of the sensor tree in step with the hardware hub and the data sources: labels,
 * units, icons, visibility and data set rows. SubscribeHub attaches the hub handlers; the handlers
 * for measurement events find the row of the source that reports a change and do nothing to the
 * tree's rows if it has none. A row's selector may not have been made yet, so several handlers
 * write a change either to the existing selector or to the look kept for it. Deletions that can be
 * undone hide rows instead of removing them, and mDeletedSourceItems remembers which row or group
 * header was hidden for a source.
 */
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QAction>

namespace {

// Data sets recorded while the calibration display is shown, and those of its second group.
constexpr int CalibrationDataGroup = 1536;
constexpr int CalibrationSecondGroup = 2049;
constexpr int LabelTemplateTextId = 10153;

// False for a null source, for one that is no sensor measurement and for one whose sensor is
// missing, so callers need no checks of their own.
bool IsSingleRowSensorMeasurement(ZData::IDataSource* source)
{
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    return sensor && sensor->GetSensorID() == ExperimentDataSensors::SingleRowSensor;
}

bool GroupHasShownRow(QTreeWidgetItem* parent)
{
    // isHidden() tells the state of the row itself, not of its parents, so a row can count as
    // shown inside a hidden group. A null parent has no shown row.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (!parent->child(i)->isHidden())
            return true;
    }
    return false;
}

} // namespace

void ExperimentDataSensors::SubscribeHub(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    // One list serves both directions, so an event added here is also given up again on
    // unsubscribing. Without a hub there is nothing to attach to or to release.
    const ZSubscriptionSwitch apply(subscribe);
    apply(hub->OnSensorNameChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorNameChanged));
    apply(hub->OnSensorRestored, ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorRestored));
    apply(hub->OnSensorTurnedOn, ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorTurnedOn));
    apply(hub->OnSensorTurnedOff, ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorTurnedOff));
    apply(hub->OnSensorMeasurementsAdded,
        ZTwoArgDelegate(this, &ExperimentDataSensors::OnSensorMeasurementsAnnounced));
    apply(hub->OnCustomTimerAdded, ZTwoArgDelegate(this, &ExperimentDataSensors::OnCustomTimerAdded));
    apply(hub->OnChannelConnected, ZTwoArgDelegate(this, &ExperimentDataSensors::OnChannelConnected));
    apply(hub->OnChannelDisconnected, ZTwoArgDelegate(this, &ExperimentDataSensors::OnChannelDisconnected));
    apply(hub->OnInterfaceNameChanged, ZTwoArgDelegate(this, &ExperimentDataSensors::OnInterfaceNameChanged));
}

// ---- restorable deletions ----

void ExperimentDataSensors::HideDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = GetSensorMeasurementItem(source);
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
    Korvel::IMeasurement* hardware = measurement ? measurement->GetHardwareMeasurement() : nullptr;
    // Rows of the single-row sensor and internal measurements are hidden one by one, and the group
    // stays while another row is shown. With two such rows, hiding the first returns here; hiding
    // the second finds no shown row and goes on to hide the whole group.
    if (IsSingleRowSensorMeasurement(source) || (hardware && hardware->IsInternal())) {
        if (!row)
            return;
        mDeletedSourceItems.insert(source, row);
        row->setHidden(true);
        if (GroupHasShownRow(row->parent()))
            return;
    }
    if (!row)
        return;
    QTreeWidgetItem* parent = row->parent();
    if (parent && parent != mExpansionPortItem) {
        // An ordinary sensor's measurements share one group, which is hidden with the first of
        // them. For the others the group is already hidden, and nothing is recorded.
        if (parent->isHidden())
            return;
        // The whole group goes: its header comes back with the undo, its spacers with the sensor.
        mDeletedSourceItems.insert(source, parent);
        parent->setHidden(true);
        SetSpacersHidden(parent, true);
        FitHeight();
        return;
    }
    if (!parent)
        return;
    // The row has to be hidden before AreExpansionPortMeasurementsHidden is asked, or it would
    // still count as shown and the header would stay above an empty group. The measurement leaves
    // mMeasurements but stays in mExpansionPortMeasurements, the list which that check goes
    // through.
    row->setHidden(true);
    mMeasurements.removeAll(measurement);
    if (mExpansionPortItem && AreExpansionPortMeasurementsHidden()) {
        mExpansionPortItem->setHidden(true);
        SetSpacersHidden(mExpansionPortItem, true);
    }
    mDeletedSourceItems.insert(source, row);
}

void ExperimentDataSensors::RestoreDataSource(ZData::IDataSource* source)
{
    QTreeWidgetItem* row = GetSensorMeasurementItem(source);
    if (!row)
        return;
    QTreeWidgetItem* parent = row->parent();
    if (IsSingleRowSensorMeasurement(source)) {
        if (parent && !parent->isHidden()) {
            SetSpacersHidden(parent, false);
            row->setHidden(false);
        }
        return;
    }
    // The counterpart of the expansion port part of HideDataSource: the row is shown and the
    // measurement goes back into mMeasurements, but not twice if it is still there. The shared
    // header and its spacers return with the first row restored.
    if (parent && parent == mExpansionPortItem) {
        auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
        row->setHidden(false);
        if (!mMeasurements.contains(measurement))
            mMeasurements.append(measurement);
        if (parent->isHidden()) {
            parent->setHidden(false);
            SetSpacersHidden(parent, false);
        }
    }
}

// Measurements without a row count as hidden, so the result is also true when the list is empty.
bool ExperimentDataSensors::AreExpansionPortMeasurementsHidden() const
{
    for (ZData::ISensorMeasurement* measurement : mExpansionPortMeasurements) {
        QTreeWidgetItem* row = mMeasurementItems.value(measurement);
        if (row && !row->isHidden())
            return false;
    }
    return true;
}

// ---- measurement events ----

void ExperimentDataSensors::OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    // A source has names of several kinds and shows the one its naming convention picks. A change
    // to another kind alters nothing on the page.
    if (args.mNameKind != source.GetNamingConvention())
        return;
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(&source);
    Korvel::IMeasurement* hardware = measurement ? measurement->GetHardwareMeasurement() : nullptr;
    // The single-row sensor's new name is passed on to the hardware measurement as well. An empty
    // name is not passed on, and neither is one the hardware already has, so an unchanged name is
    // not set again.
    if (hardware && IsSingleRowSensorMeasurement(&source) && !args.mNewName.isEmpty()
        && args.mNewName != hardware->GetName())
        hardware->SetName(args.mNewName);
    QTreeWidgetItem* row = MeasurementRow(&source);
    if (!row)
        return;
    const ZDataSelector* selector = MadeItemSelector(row);
    const SelectorLook* look = selector ? nullptr : LaterSelectorLook(row);
    // The selector, or the look kept until one is made, may be set to another kind of name than
    // the one that changed; the label then stays as it is. A row with neither is refreshed.
    if ((selector && selector->GetShowName() != args.mNameKind) || (look && look->mName != args.mNameKind))
        return;
    if (row->text(0) != args.mNewName)
        RefreshMeasurementItemLabel(row, &source);
}

void ExperimentDataSensors::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args)
{
    if (QTreeWidgetItem* row = MeasurementRow(&source))
        ReplaceItemUnit(
            row, source.GetEUID().toString(), ZHWResourceInfo::Instance().GetUnitName(args.mNewUnit));
}

void ExperimentDataSensors::ReplaceItemUnit(
    QTreeWidgetItem* item, const QString& identifier, const QString& unitName)
{
    if (!item)
        return;
    const ZDataSelector* selector = MadeItemSelector(item);
    const SelectorLook* look = selector ? nullptr : LaterSelectorLook(item);
    // With units switched off the label holds none, so there is nothing to replace.
    if ((selector && !selector->GetShowUnits()) || (look && !look->mUnits))
        return;
    // Under an open selector the row's text waits aside and takes the new unit there.
    auto* row = dynamic_cast<DataTreeWidgetItem*>(item);
    const bool aside = row && !row->IsTextShown();
    QString text = aside ? row->GetName() : item->text(0);
    const QString labelTemplate = ZResourceManager::GetString(LabelTemplateTextId);
    const int open = labelTemplate.indexOf(QLatin1Char('('));
    const QChar bracket = open >= 0 ? labelTemplate.at(open) : QLatin1Char('(');
    // The search runs from the end, so a bracket within the name itself survives. In "Temperature
    // (K)" the last bracket is at 12, and cutting to 11 characters also drops the space and leaves
    // "Temperature", to which the new unit is added. A text without a bracket is kept whole.
    const int found = text.lastIndexOf(bracket);
    if (found > 0)
        text.truncate(found - 1);
    text = BuildMeasurementLabel(text, unitName, false, false);
    if (aside) {
        row->SetName(text);
    } else {
        item->setText(0, text);
        item->setToolTip(0, text);
    }
    // The entry in the group's visibility menu shows the same label, so it has to change with the
    // row, whether or not the row's text is set aside.
    if (QAction* entry = FindMenuAction(item->parent(), 3, identifier))
        entry->setText(text);
}

void ExperimentDataSensors::OnVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    QTreeWidgetItem* row = MeasurementRow(&source);
    if (row) {
        row->setHidden(!args.mNewVisible);
        // setChecked() raises toggled but not triggered, so ticking the entry here does not run a
        // slot that waits for the user's click.
        if (QAction* entry = FindMenuAction(row->parent(), 3, source.GetEUID().toString()))
            entry->setChecked(args.mNewVisible);
    }
    updateGeometry();
    FitHeight();
}

void ExperimentDataSensors::UpdateSourceTexts(ZData::IDataSource& source)
{
    QTreeWidgetItem* row = GetSensorMeasurementItem(&source);
    if (!row)
        return;
    RefreshMeasurementItemLabel(row, &source);
    // The header is refreshed along with the row. A row whose parent is no sensor header finds no
    // sensor here and gets only its own label renewed.
    if (Korvel::ISensor* sensor = mItemSensors.value(row->parent()))
        RefreshSensorHeader(sensor);
    // The channel name is shown only if both the page and the source allow it; either one alone
    // can switch it off.
    const bool channel = mShowChannelName && source.GetShowChannelIDName();
    if (ZDataSelector* selector = MadeItemSelector(row))
        selector->SetShowChannelIDName(channel);
    else if (SelectorLook* look = LaterSelectorLook(row))
        look->mChannel = channel;
}

void ExperimentDataSensors::OnDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    // Sets of the two calibration groups get no row, whichever measurement they belong to.
    if (args.mDataGroup == CalibrationDataGroup || args.mDataGroup == CalibrationSecondGroup)
        return;
    QTreeWidgetItem* row = MeasurementRow(&measurement);
    if (!row || !args.mDataSet)
        return;
    AddDataSetItem(args.mDataSet, row, true);
    FitHeight();
}

void ExperimentDataSensors::OnDataSetDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    // A set without a row, such as one that OnDataSetAdded passed over, needs no removal and no
    // new height.
    if (!args.mDataInfo || !GetDataSetItem(args.mDataInfo))
        return;
    RemoveDataSetItem(args.mDataInfo, args.mRecoverable);
    FitHeight();
}

void ExperimentDataSensors::OnNamingConventionChanged(
    ZData::IDataSource& source, ZData::ZNamingConventionEventArgs&)
{
    QTreeWidgetItem* row = GetSensorMeasurementItem(&source);
    if (!row)
        return;
    RefreshMeasurementItemLabel(row, &source);
    // Exactly one of the two is updated: the selector if it exists, otherwise the stored look, so
    // that a selector made later starts with the current convention. The handlers for units and
    // symbol follow the same pattern.
    if (ZDataSelector* selector = MadeItemSelector(row))
        selector->SetShowName(source.GetNamingConvention());
    else if (SelectorLook* look = LaterSelectorLook(row))
        look->mName = source.GetNamingConvention();
}

void ExperimentDataSensors::OnShowUnitsChanged(ZData::IDataSource& source, ZData::ZMeasurementShowUnitsArgs&)
{
    QTreeWidgetItem* row = MeasurementRow(&source);
    if (!row)
        return;
    RefreshMeasurementItemLabel(row, &source);
    if (ZDataSelector* selector = MadeItemSelector(row))
        selector->SetShowUnits(source.GetShowUnits());
    else if (SelectorLook* look = LaterSelectorLook(row))
        look->mUnits = source.GetShowUnits();
}

void ExperimentDataSensors::OnShowSymbolChanged(
    ZData::IDataSource& source, ZData::ZShowMeasurementSymbolArgs&)
{
    QTreeWidgetItem* row = MeasurementRow(&source);
    if (!row)
        return;
    RefreshMeasurementItemLabel(row, &source);
    if (ZDataSelector* selector = MadeItemSelector(row))
        selector->SetShowMeasurementSymbol(source.GetShowMeasurementSymbol());
    else if (SelectorLook* look = LaterSelectorLook(row))
        look->mSymbol = source.GetShowMeasurementSymbol() ? 1 : 0;
}

void ExperimentDataSensors::OnSensorAvailabilityChanged(
    ZData::ISensorMeasurement& measurement, ZData::ZSensorMeasurementEventArgs&)
{
    UpdateMeasurementIcon(&measurement);
}

// ---- hub events ----

void ExperimentDataSensors::OnSensorNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    RefreshSensorHeader(args.mSensor);
}

void ExperimentDataSensors::OnSensorRestored(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // Only the spacers are shown again here, the part that HideDataSource leaves to the sensor's
    // return. A sensor without a header on the page is passed over.
    if (QTreeWidgetItem* header = mSensorItems.value(args.mSensor)) {
        SetSpacersHidden(header, false);
        FitHeight();
    }
}

void ExperimentDataSensors::OnSensorTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    UpdateSensorMeasurementIcons(args.mSensor);
    SetSensorGroupVisible(args.mSensor, true);
}

void ExperimentDataSensors::OnSensorTurnedOff(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    UpdateSensorMeasurementIcons(args.mSensor);
    SetSensorGroupVisible(args.mSensor, false);
}

void ExperimentDataSensors::OnSensorMeasurementsAnnounced(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // A sensor can be off already when its measurements arrive, and then no turn-off event follows
    // to hide the group. This handler only hides; showing the group is left to OnSensorTurnedOn.
    if (args.mSensor && !args.mSensor->IsOn())
        SetSensorGroupVisible(args.mSensor, false);
}

void ExperimentDataSensors::SetCustomTimerIcon(ZData::IDataSource* source, bool warning)
{
    if (QTreeWidgetItem* row = GetSensorMeasurementItem(source))
        row->setIcon(0,
            PageIcon(ZResourceManager::GetImagePath(
                warning ? QStringLiteral("general_Warning.ico") : QStringLiteral("general_DSSpacer.png"))));
}

namespace {

// Gives null if the timer, its measurement or the repository is missing, or if the repository
// knows no source for the measurement's id.
ZData::IDataSource* TimerSource(Korvel::ICustomTimer* timer)
{
    Korvel::IMeasurement* measurement = timer ? timer->GetMeasurement() : nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    return measurement && repository ? repository->GetDataSource(measurement->GetEUID()) : nullptr;
}

QVector<Korvel::ICustomTimer*> ChannelTimers(Korvel::IInterfaceChannel* channel)
{
    // Only channels of this type carry custom timers; for others, and for a null channel, the list
    // is empty and the loop over it does nothing.
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    return own ? own->GetCustomTimers() : QVector<Korvel::ICustomTimer*>();
}

} // namespace

void ExperimentDataSensors::OnCustomTimerAdded(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& args)
{
    // A new timer is judged by its own state alone. The channels that its tests use are looked at
    // when a channel connects or disconnects.
    if (args.mTimer)
        SetCustomTimerIcon(TimerSource(args.mTimer), !args.mTimer->IsActive());
}

void ExperimentDataSensors::OnChannelConnected(Korvel::IKorvel&, Korvel::ChannelEventArgs& args)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    for (Korvel::ICustomTimer* timer : ChannelTimers(args.mChannel)) {
        bool warning = !timer->IsActive();
        // A running timer still gets the warning if one of its tests uses an inactive channel.
        // With three tests of which the second has lost its channel, the loop sets the warning at
        // i = 1 and stops. A test without a channel or an interface raises none, and without a hub
        // only the timer's own state counts.
        for (int i = 0; hub && !warning && i < timer->GetTestCount(); ++i) {
            Korvel::IInterfaceChannel* used = nullptr;
            int kind = 0;
            if (timer->GetTest(i, &used, &kind) && used && used->GetInterface()
                && !used->GetInterface()->IsChannelActive(used))
                warning = true;
        }
        SetCustomTimerIcon(TimerSource(timer), warning);
    }
}

void ExperimentDataSensors::OnChannelDisconnected(Korvel::IKorvel& hub, Korvel::ChannelEventArgs& args)
{
    // The channel's state has changed by now, so the connect rule tells the truth in both cases.
    OnChannelConnected(hub, args);
}

void ExperimentDataSensors::OnInterfaceNameChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!args.mInterface || !repository)
        return;
    // Labels and sensor headers can include the interface's name, so the texts of each listed
    // measurement on its sensors are built again. Measurements that the repository has no source
    // for are skipped.
    for (Korvel::ISensor* sensor : args.mInterface->GetSensors()) {
        for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
            if (ZData::IDataSource* source = repository->GetDataSource(measurement->GetEUID()))
                UpdateSourceTexts(*source);
        }
    }
}
