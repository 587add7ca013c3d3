#include "CrossPlatform/timers/TimerSetupHelper.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/manager/IDigitalInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"

#include <algorithm>

// The set-up's state, its inputs and the timers of the hardware set-up.

namespace {

bool IsTimerIndex(int index, int size)
{
    return index >= 0 && index < size;
}

} // namespace

ZData::IDataSource* TimerSetupHelper::SourceOf(Korvel::IMeasurement* measurement)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return measurement && repository ? repository->GetDataSource(measurement->GetEUID()) : nullptr;
}

Korvel::IKorvel* TimerSetupHelper::Hub()
{
    return OrvikHardware::AvailableInstance();
}

Korvel::IDigitalInterface* TimerSetupHelper::Digital()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetDigitalInterface() : nullptr;
}

void TimerSetupHelper::Reset(bool full)
{
    mSelectedTimerIndex = -1;
    mTimerChosen = false;
    mConstants.clear();
    mValidTimerIds.clear();
    mMeasurementVisibility.clear();
    mDevices.clear();
    mChosenDevices.clear();
    if (full)
        RefreshTimers(false);
}

void TimerSetupHelper::ResetSetup(bool full)
{
    mState = TimerSetupState::None;
    ReplaceCurrentTimer({});
    Reset(full);
}

void TimerSetupHelper::ReplaceCurrentTimer(const TimerRef& timer)
{
    Korvel::ICustomTimer* previous = mCurrentTimer.customTimer;
    mCurrentTimer = timer;
    if (previous != timer.customTimer)
        OnCustomTimerChanged(previous, timer.customTimer);
}

void TimerSetupHelper::AssignCurrentTimer(const TimerRef& timer)
{
    ReplaceCurrentTimer(timer);
}

void TimerSetupHelper::SetCurrentTimer(const TimerRef& timer)
{
    mState = timer.customTimer ? TimerSetupState::ExistingCustom : TimerSetupState::ExistingPreconfigured;
    ReplaceCurrentTimer(timer);
    RebuildChosenDevices(false);
    mValidTimerIds.clear();
    if (timer.sensor)
        mValidTimerIds.append(timer.sensor->GetSensorID());
    SelectDefaultTimer();
    RefreshMeasurementVisibility();
    RefreshConstants();
}

bool TimerSetupHelper::IsNewTimer() const
{
    return mState == TimerSetupState::NewPreconfigured || mState == TimerSetupState::NewCustom;
}

bool TimerSetupHelper::IsCustomTimerState() const
{
    const auto state = static_cast<int32_t>(mState);
    return state >= 4 && state <= 6;
}

bool TimerSetupHelper::IsPreconfiguredState() const
{
    const auto state = static_cast<int32_t>(mState);
    return state >= 1 && state <= 3;
}

bool TimerSetupHelper::IsEditingExistingTimer() const
{
    return (mState == TimerSetupState::ExistingPreconfigured || mState == TimerSetupState::ExistingCustom)
        && !mCurrentTimer.IsEmpty();
}

bool TimerSetupHelper::IsCurrentTimerMissing() const
{
    return (mState == TimerSetupState::ExistingPreconfigured || mState == TimerSetupState::ExistingCustom)
        && mCurrentTimer.IsEmpty();
}

bool TimerSetupHelper::IsCurrentTimerSensor(Korvel::ISensor* sensor) const
{
    return sensor && mState == TimerSetupState::ExistingPreconfigured && sensor == mCurrentTimer.sensor;
}

bool TimerSetupHelper::IsCurrentCustomTimerMeasurement(Korvel::IMeasurement* measurement) const
{
    return measurement && mState == TimerSetupState::ExistingCustom && mCurrentTimer.customTimer
        && mCurrentTimer.customTimer->GetMeasurement() == measurement;
}

bool TimerSetupHelper::IsTimerSelected(int index) const
{
    return mState == TimerSetupState::NewPreconfigured && index == mSelectedTimerIndex;
}

bool TimerSetupHelper::IsExistingPreconfiguredWithSensor() const
{
    return mState == TimerSetupState::ExistingPreconfigured && mCurrentTimer.sensor;
}

// --- Inputs -----------------------------------------------------------------------------------------

void TimerSetupHelper::RefreshDevices(bool rebuildChosen)
{
    Korvel::IDigitalInterface* digital = Digital();
    if (!digital)
        return;
    mDevices.clear();
    const bool nothingChosen = mState == TimerSetupState::NewPreconfigured && mSelectedTimerIndex == -1;
    for (Korvel::IInterfaceChannel* channel : digital->GetDigitalChannels()) {
        const int32_t deviceId = channel ? channel->GetProbeType() : 0;
        if (deviceId != 0)
            mDevices.append(TimerInput(channel->GetProbeLabel(), channel, deviceId, false));
    }
    if (nothingChosen)
        mValidTimerIds.clear();
    if (rebuildChosen)
        RebuildChosenDevices(!IsEditingExistingTimer());
    if (!mTimerChosen || nothingChosen) {
        if (FindValidTimers(false) != 0)
            SelectDefaultTimer();
        else
            mChosenDevices.clear();
    }
}

void TimerSetupHelper::RebuildChosenDevices(bool skipUsed)
{
    mChosenDevices.clear();
    const bool isNew = IsNewTimer();
    const bool editing = IsEditingExistingTimer();
    for (const TimerInput& input : qAsConst(mDevices)) {
        if (skipUsed && IsInputUsedByOtherTimer(input))
            continue;
        if (isNew) {
            if (!mTimerChosen || (mTimers.isEmpty() && mSelectedTimerIndex == -1))
                mChosenDevices.append(input);
        } else if (editing && mCurrentTimer.UsesChannel(input.channel)) {
            mChosenDevices.append(input);
        }
    }
}

bool TimerSetupHelper::ChooseDevices(
    bool findTimers, int selectedCount, const QVector<bool>& selected, bool& sameInterface)
{
    sameInterface = true;
    mChosenDevices.clear();
    if (selectedCount != 0) {
        if (selectedCount == mDevices.size()) {
            mChosenDevices = mDevices;
        } else if (selected.size() != mDevices.size()) {
            mConflictingTimers.clear();
            return false;
        } else {
            for (int index = 0; index < mDevices.size(); ++index) {
                if (selected[index])
                    mChosenDevices.append(mDevices[index]);
            }
        }
        FindValidTimers(findTimers);
    }
    Korvel::IInterface* first = nullptr;
    bool firstKnown = false;
    for (const TimerInput& input : qAsConst(mChosenDevices)) {
        if (!firstKnown) {
            first = input.channel ? input.channel->GetInterface() : nullptr;
            firstKnown = true;
            continue;
        }
        if (input.channel && input.channel->GetInterface() != first) {
            sameInterface = false;
            return false;
        }
    }
    mConflictingTimers.clear();
    return true;
}

bool TimerSetupHelper::GetDeviceName(int index, QString& name) const
{
    if (!IsTimerIndex(index, mDevices.size()))
        return false;
    name = mDevices[index].name;
    return true;
}

bool TimerSetupHelper::GetDeviceId(int index, int& id) const
{
    if (!IsTimerIndex(index, mDevices.size()))
        return false;
    id = mDevices[index].deviceId;
    return true;
}

void TimerSetupHelper::GetDeviceStates(QVector<bool>& chosen, QVector<bool>& free) const
{
    for (const TimerInput& input : mDevices) {
        chosen.append(IsChannelChosen(input.channel));
        free.append(!IsInputUsedByOtherTimer(input));
    }
}

bool TimerSetupHelper::IsChannelChosen(Korvel::IInterfaceChannel* channel) const
{
    for (const TimerInput& input : mChosenDevices) {
        if (input.channel == channel)
            return true;
    }
    return false;
}

bool TimerSetupHelper::IsInputUsedByOtherTimer(const TimerInput& input) const
{
    for (const TimerRef& timer : mTimers) {
        if (timer.sensor && timer.sensor != mCurrentTimer.sensor && timer.UsesChannel(input.channel))
            return true;
    }
    return false;
}

bool TimerSetupHelper::IsChosenInputUsedElsewhere() const
{
    for (const TimerRef& timer : mTimers) {
        if (!timer.sensor || timer.sensor == mCurrentTimer.sensor || timer.sensor->IsDetached())
            continue;
        for (const TimerInput& input : mChosenDevices) {
            if (timer.UsesChannel(input.channel))
                return true;
        }
    }
    return false;
}

bool TimerSetupHelper::GetChosenChannels(QVector<Korvel::IInterfaceChannel*>& channels) const
{
    for (const TimerInput& input : mChosenDevices)
        channels.append(input.channel);
    return !mChosenDevices.isEmpty();
}

// --- Existing timers --------------------------------------------------------------------------------

void TimerSetupHelper::RefreshTimers(bool keepCurrent)
{
    Korvel::IDigitalInterface* digital = Digital();
    if (!digital)
        return;
    const TimerRef remembered = mCurrentTimer;
    ReplaceCurrentTimer({});
    mTimers.clear();
    for (Korvel::ISensor* sensor : digital->GetTimerSensors()) {
        if (sensor && sensor->IsPhotogateTimer() && !sensor->IsDetached()
            && sensor->GetSensorID() != UnlistedTimerId)
            mTimers.append(TimerRef::Of(sensor));
    }
    for (Korvel::ICustomTimer* timer : digital->GetCustomTimers()) {
        if (timer && SourceOf(timer->GetMeasurement()))
            mTimers.append(TimerRef::Of(timer));
    }
    if (keepCurrent && !remembered.IsEmpty() && mTimers.contains(remembered))
        ReplaceCurrentTimer(remembered);
}

bool TimerSetupHelper::FindConflictingTimers(QStringList& names)
{
    names.clear();
    mConflictingTimers.clear();
    if (mTimers.isEmpty() || mChosenDevices.isEmpty())
        return false;
    for (const TimerRef& timer : qAsConst(mTimers)) {
        if (!timer.sensor || timer.sensor == mCurrentTimer.sensor || timer.sensor->IsDetached())
            continue;
        for (const TimerInput& input : qAsConst(mChosenDevices)) {
            if (timer.UsesChannel(input.channel)) {
                mConflictingTimers.append(timer);
                names.append(timer.GetName());
                break;
            }
        }
    }
    return !names.isEmpty();
}

TimerRef TimerSetupHelper::GetTimer(int index) const
{
    return IsTimerIndex(index, mTimers.size()) ? mTimers[index] : TimerRef();
}

int TimerSetupHelper::IndexOfCurrentTimer() const
{
    return mCurrentTimer.IsEmpty() ? -1 : mTimers.indexOf(mCurrentTimer);
}

bool TimerSetupHelper::IsTimerListed(const TimerRef& timer) const
{
    return !timer.IsEmpty() && mTimers.contains(timer);
}

TimerRef TimerSetupHelper::FindTimerByName(const QString& name) const
{
    for (const TimerRef& timer : mTimers) {
        if (timer.GetName() == name)
            return timer;
    }
    return {};
}

TimerRef TimerSetupHelper::GetFirstTimer(bool skipPlainTiming) const
{
    for (const TimerRef& timer : mTimers) {
        if (!skipPlainTiming || !timer.sensor || timer.sensor->GetSensorID() != PlainTimingId)
            return timer;
    }
    return {};
}

int TimerSetupHelper::GetTimerId(int index) const
{
    if (!IsTimerIndex(index, mTimers.size()))
        return -1;
    const TimerRef& timer = mTimers[index];
    if (timer.sensor)
        return timer.sensor->GetSensorID();
    Korvel::IMeasurement* measurement = timer.customTimer ? timer.customTimer->GetMeasurement() : nullptr;
    return measurement ? measurement->GetID() : 0;
}

bool TimerSetupHelper::GetTimerDisplayName(int index, QString& name) const
{
    if (!IsTimerIndex(index, mTimers.size()))
        return false;
    const TimerRef& timer = mTimers[index];
    name = timer.GetName();
    if (timer.sensor)
        name = JoinValueAndUnit(name, timer.sensor->GetDisplayName(), false, false);
    return true;
}

namespace {

bool IsListedTimer(const TimerRef& timer)
{
    return timer.customTimer
        || (timer.sensor && timer.sensor->GetSensorID() != TimerSetupHelper::PlainTimingId);
}

} // namespace

int TimerSetupHelper::GetListedTimerCount() const
{
    return int(std::count_if(mTimers.begin(), mTimers.end(), IsListedTimer));
}

TimerRef TimerSetupHelper::GetListedTimer(int n) const
{
    int listed = 0;
    for (const TimerRef& timer : mTimers) {
        if (IsListedTimer(timer) && listed++ == n)
            return timer;
    }
    return {};
}

TimerRef TimerSetupHelper::GetLastListedTimer() const
{
    for (auto timer = mTimers.crbegin(); timer != mTimers.crend(); ++timer) {
        if (IsListedTimer(*timer))
            return *timer;
    }
    return {};
}

int TimerSetupHelper::IndexOfCurrentListedTimer() const
{
    if (mCurrentTimer.IsEmpty() || !mTimers.contains(mCurrentTimer))
        return -1;
    int listed = 0;
    for (const TimerRef& timer : mTimers) {
        if (timer == mCurrentTimer)
            return listed;
        listed += IsListedTimer(timer) ? 1 : 0;
    }
    return -1;
}

TimerRef TimerSetupHelper::GetConflictingTimer(int index) const
{
    return IsTimerIndex(index, mConflictingTimers.size()) ? mConflictingTimers[index] : TimerRef();
}

QString TimerSetupHelper::GetCurrentTimerName() const
{
    if (mCurrentTimer.sensor)
        return mCurrentTimer.sensor->GetName();
    Korvel::IMeasurement* measurement
        = mCurrentTimer.customTimer ? mCurrentTimer.customTimer->GetMeasurement() : nullptr;
    return measurement ? measurement->GetName() : QString();
}
