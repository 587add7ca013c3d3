/*
 * Works out which catalog timers fit the chosen inputs and keeps the selected one's constants and
 * measurement visibility in the model. The chosen devices lead to mValidTimerIds,
 * mSelectedTimerIndex points into that list, and a selection refills mMeasurementVisibility and
 * mConstants. For a new preconfigured timer those two come from the catalog definition; for an
 * existing one they are read from its sensor. Both are matched to the hardware by position, so
 * their order has to stay that of the definition or the sensor.
 */
#include "CrossPlatform/timers/TimerSetupHelper.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

// The catalog timers valid for the chosen inputs, their definitions, the measurements and constants.

namespace {

constexpr int32_t GateAdapterId = 266;
constexpr int32_t GateStateAdapterId = 2055;
// Both ends belong to the range, so it covers four ids, 23050 to 23053. TimerSetupWizard.cpp has
// its own copy of these bounds for the timer menu; the two have to change together.
constexpr int32_t FirstUKTimerId = 23050;
constexpr int32_t LastUKTimerId = 23053;
constexpr int LaunchPairText = 17056;
// The valid timers of a photogate pair on one gate adapter, in their order.
const QVector<int32_t> AdapterPairTimers { 21034, 21035, 21005, 21008, 21006 };

// The gate adapter whose port the channel is, with the port's position; null for any other channel.
OrvikSensor* GateAdapterOf(Korvel::IInterfaceChannel* channel, int& position)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->FindTolvaneDigitalInterface() : nullptr;
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    return adapters && own ? adapters->FindPortOfChannel(own, &position) : nullptr;
}

} // namespace

int32_t TimerSetupHelper::NormalisedDeviceId(int32_t deviceId)
{
    // Tested before the group, so that 21022 keeps its own id even where the catalog lists it in
    // the photogate group.
    if (deviceId == PlainTimingId)
        return deviceId;
    if (deviceId == 22016 || deviceId == 22020
        || ZDatasheetCatalog::Instance().SensorGroupContains(deviceId, PhotogateGroup))
        return PhotogateId;
    return deviceId;
}

bool TimerSetupHelper::IsGatePairOnAdapter(const TimerInput& first, const TimerInput& second)
{
    if (first.deviceId != PhotogateId || second.deviceId != PhotogateId || !first.channel || !second.channel)
        return false;
    int firstPosition = -1;
    int secondPosition = -1;
    OrvikSensor* owner = GateAdapterOf(first.channel, firstPosition);
    // The null test on the first owner matters: two channels that are on no adapter would
    // otherwise compare equal.
    if (!owner || owner != GateAdapterOf(second.channel, secondPosition))
        return false;
    // Ports 0 and 1 pass as (0, 1) or (1, 0); ports 0 and 2 of the same adapter do not.
    const int32_t id = owner->GetSensorID();
    return (id == GateAdapterId || id == GateStateAdapterId)
        && ((firstPosition == 0 && secondPosition == 1) || (firstPosition == 1 && secondPosition == 0));
}

bool TimerSetupHelper::AreChosenGatesOnAdapter() const
{
    return mChosenDevices.size() == 2 && IsGatePairOnAdapter(mChosenDevices[0], mChosenDevices[1]);
}

QVector<int32_t> TimerSetupHelper::CatalogTimersFor(const QVector<TimerInput>& inputs)
{
    QList<int> deviceIds;
    for (const TimerInput& input : inputs)
        deviceIds.append(NormalisedDeviceId(input.deviceId));
    QList<int> timers;
    if (!deviceIds.isEmpty())
        ZDatasheetCatalog::Instance().GetTimersForDevices(deviceIds, timers);
    return QVector<int32_t>(timers.begin(), timers.end());
}

QVector<int32_t> TimerSetupHelper::ValidTimersForChosen() const
{
    // A gate pair on one adapter bypasses the catalog and gets exactly the AdapterPairTimers, in
    // that order; two photogates plugged in elsewhere take the catalog's answer.
    return AreChosenGatesOnAdapter() ? AdapterPairTimers : CatalogTimersFor(mChosenDevices);
}

// Tries out a selection without touching mChosenDevices or mValidTimerIds. The flags go by
// position in mDevices, so a vector of another length, for instance one made before the devices
// were re-read, counts as no timers.
int TimerSetupHelper::CountValidTimersFor(const QVector<bool>& selected) const
{
    if (selected.size() != mDevices.size() || !Digital())
        return 0;
    QVector<TimerInput> inputs;
    for (int index = 0; index < mDevices.size(); ++index) {
        if (selected[index])
            inputs.append(mDevices[index]);
    }
    return CatalogTimersFor(inputs).size();
}

// Refills mValidTimerIds from the chosen inputs and returns its size. An existing timer or a
// custom design keeps a list that is already filled, and the call then returns 0: that zero says
// nothing was looked up, not that the list is empty.
int TimerSetupHelper::FindValidTimers(bool selectDefault)
{
    const bool existing
        = (mState == TimerSetupState::ExistingPreconfigured || mState == TimerSetupState::ExistingCustom)
        && !mCurrentTimer.IsEmpty();
    if ((existing || mState == TimerSetupState::NewCustom) && !mValidTimerIds.isEmpty())
        return 0;
    if (!Digital())
        return 0;
    mValidTimerIds = ValidTimersForChosen();
    if (selectDefault)
        SelectDefaultTimer();
    return mValidTimerIds.size();
}

// Starts from no selection. A custom timer stays there, an existing timer gets the position of its
// sensor's id, or -1 when the list lacks it, and a new timer is preselected only if there is no
// choice to make.
void TimerSetupHelper::SelectDefaultTimer()
{
    mSelectedTimerIndex = -1;
    if (IsCustomTimerState())
        return;
    if (IsExistingPreconfiguredWithSensor()) {
        mSelectedTimerIndex = mValidTimerIds.indexOf(mCurrentTimer.sensor->GetSensorID());
        return;
    }
    // With one valid timer its definition is loaded at once, as SelectTimer would do; with two or
    // more the index stays -1 and GetSelectedTimerId gives 21000 until one is picked.
    if (mValidTimerIds.size() == 1) {
        mSelectedTimerIndex = 0;
        RefreshMeasurementVisibility();
        RefreshConstants();
    }
}

bool TimerSetupHelper::IsSelectedTimerValid() const
{
    const int32_t selected = GetSelectedTimerId();
    return selected != NoTimerId && ValidTimersForChosen().contains(selected);
}

int TimerSetupHelper::GetValidTimerId(int index) const
{
    return index >= 0 && index < mValidTimerIds.size() ? mValidTimerIds[index] : 0;
}

bool TimerSetupHelper::GetValidTimerName(int index, QString& name) const
{
    if (index < 0 || index >= mValidTimerIds.size())
        return false;
    const int32_t id = mValidTimerIds[index];
    // A launch timer on three inputs gets a different name when the two inputs beside the pad are
    // a gate pair on one adapter. With the pad at position 1, the gates are inputs 0 and 2.
    if (id == LaunchTimerId && mChosenDevices.size() == 3) {
        int pad = -1;
        for (int position : { 2, 1, 0 }) {
            if (mChosenDevices[position].deviceId == TimingPadId) {
                pad = position;
                break;
            }
        }
        QVector<TimerInput> gates;
        for (int position = 0; position < 3; ++position) {
            if (position != pad)
                gates.append(mChosenDevices[position]);
        }
        if (pad >= 0 && IsGatePairOnAdapter(gates[0], gates[1])) {
            name = ZResourceManager::GetString(LaunchPairText);
            return true;
        }
    }
    name = ZHWResourceInfo::Instance().GetSensorName(id);
    return true;
}

int TimerSetupHelper::GetSelectedTimerId() const
{
    return mSelectedTimerIndex >= 0 && mSelectedTimerIndex < mValidTimerIds.size()
        ? mValidTimerIds[mSelectedTimerIndex]
        : NoTimerId;
}

void TimerSetupHelper::SelectTimer(int index)
{
    // The index is stored unchecked; GetSelectedTimerId reads one outside the list as NoTimerId.
    // It has to be set before the refreshes, which look the definition up through it and drop any
    // values edited for the previous timer.
    mSelectedTimerIndex = index;
    RefreshMeasurementVisibility();
    RefreshConstants();
}

void TimerSetupHelper::SetUKGateOrder(int code, int kinds)
{
    mGateOrder = code;
    mMeasurementKinds = kinds;
    RefreshMeasurementVisibility();
    RefreshConstants();
}

bool TimerSetupHelper::ReadDefinition(
    QStringList& measurementNames, QList<bool>& visible, QList<double>& constantValues) const
{
    const int32_t id = GetSelectedTimerId();
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    QString name;
    QStringList constantNames;
    // For example 23051 is looked up with the gate order and kinds, 21005 by its id alone. The
    // timer name and constant names are filled in by the catalog and dropped here.
    if (id >= FirstUKTimerId && id <= LastUKTimerId)
        return catalog.GetUKTimerDefinition(id, mGateOrder, mMeasurementKinds, name, measurementNames,
            visible, constantNames, constantValues);
    return catalog.GetTimerDefinition(id, name, measurementNames, visible, constantNames, constantValues);
}

void TimerSetupHelper::RefreshMeasurementVisibility()
{
    mMeasurementVisibility.clear();
    if (mState == TimerSetupState::NewPreconfigured) {
        QStringList names;
        QList<bool> visible;
        QList<double> values;
        ReadDefinition(names, visible, values);
        mMeasurementVisibility = QVector<bool>(visible.begin(), visible.end());
    } else if (IsExistingPreconfiguredWithSensor()) {
        for (Korvel::IMeasurement* measurement : mCurrentTimer.sensor->GetDataMeasurements()) {
            ZData::IDataSource* source = SourceOf(measurement);
            // A measurement without a data source still gets an entry, as hidden:
            // ApplyMeasurementVisibility pairs by position, and a gap would shift each later flag
            // onto the wrong measurement.
            mMeasurementVisibility.append(source && source->IsVisible());
        }
    }
}

void TimerSetupHelper::RefreshConstants()
{
    mConstants.clear();
    if (mState == TimerSetupState::NewPreconfigured) {
        QStringList names;
        QList<bool> visible;
        QList<double> values;
        ReadDefinition(names, visible, values);
        for (double value : qAsConst(values))
            mConstants.append({ value, QString() });
    } else if (IsExistingPreconfiguredWithSensor()) {
        for (Korvel::IMeasurement* constant : mCurrentTimer.sensor->GetConstants())
            mConstants.append({ constant->GetConstantValue(), QString() });
    }
}

void TimerSetupHelper::GetMeasurementNames(
    QStringList& names, QList<QUuid>& sourceIds, QVector<bool>& visibility) const
{
    if (mState == TimerSetupState::NewPreconfigured) {
        QList<bool> visible;
        QList<double> values;
        ReadDefinition(names, visible, values);
    } else if (IsExistingPreconfiguredWithSensor()) {
        for (Korvel::IMeasurement* measurement : mCurrentTimer.sensor->GetDataMeasurements()) {
            if (ZData::IDataSource* source = SourceOf(measurement)) {
                names.append(source->GetDisplayLongName());
                sourceIds.append(measurement->GetEUID());
            }
        }
    }
    // The flags come from the model, not from the definition read above, so choices already made
    // in the wizard are kept.
    visibility = mMeasurementVisibility;
}

// Lists the constants of the selected or existing timer and says for each whether it can be
// edited. It is not const, because a value the hardware fixes is written into mConstants: if
// position 0 is fixed at 0.5, mConstants[0] becomes 0.5 and editable[0] false.
void TimerSetupHelper::CheckConstants(
    QStringList& names, QStringList& units, QVector<TimerConstant>& constants, QVector<bool>& editable)
{
    QVector<Korvel::IInterfaceChannel*> channels;
    GetChosenChannels(channels);
    Korvel::IKorvel* hub = Hub();
    // The hardware's answer for one constant: false when it fixes the value for these channels, and
    // then the fixed value replaces the model's.
    const auto check = [hub, &channels, this](int position, int32_t timerId, int32_t constantId) {
        double fixed = 0.0;
        const bool free = !hub || hub->NeedsPhotogateSpacing(channels, timerId, constantId, &fixed);
        if (!free && position < mConstants.size())
            mConstants[position] = { fixed, QString() };
        return free;
    };
    if (mState == TimerSetupState::NewPreconfigured) {
        const int32_t timerId = GetSelectedTimerId();
        QList<int> ids;
        QList<double> defaults;
        ZDatasheetCatalog::Instance().GetTimerConstants(timerId, ids, names, units, defaults);
        for (int position = 0; position < ids.size(); ++position)
            editable.append(check(position, timerId, ids[position]));
    } else if (IsExistingPreconfiguredWithSensor()) {
        const int32_t timerId = mCurrentTimer.sensor->GetSensorID();
        const QVector<Korvel::IMeasurement*> sensorConstants = mCurrentTimer.sensor->GetConstants();
        for (int position = 0; position < sensorConstants.size(); ++position) {
            Korvel::IMeasurement* constant = sensorConstants[position];
            names.append(constant->GetName());
            units.append(ZHWResourceInfo::Instance().GetUnitName(constant->GetUnitType()));
            editable.append(check(position, timerId, constant->GetID()));
        }
    }
    // Copied last, so that the caller gets the values the checks have replaced.
    constants = mConstants;
}

void TimerSetupHelper::SetConstantValue(int index, const TimerConstant& constant)
{
    if (index >= 0 && index < mConstants.size())
        mConstants[index] = constant;
}
