/*
 * Turns the wizard's model into hardware: it builds a new timer, or writes the edits of an
 * existing one. A new preconfigured timer becomes a sensor on the interface of its first input, a
 * custom one a timer of the digital interface fed with the designed sequence. ApplyConstants and
 * ApplyMeasurementVisibility serve new and existing sensors alike: they compare model and sensor
 * by position, act only on differences, and their mode decides whether a difference is written,
 * pushed as a command or collected.
 */
#include "CrossPlatform/timers/TimerSetupHelper.h"

#include "CrossPlatform/datapanel/DataSourceVisibilityChange.h"
#include "CrossPlatform/timers/ChangeCustomTimerNameCommand.h"
#include "CrossPlatform/timers/ChangeCustomTimerSequenceCommand.h"
#include "CrossPlatform/timers/TimerConstantChangeCommand.h"
#include "CrossPlatform/timers/TimerSettingsChanges.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IDigitalInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

// Creating timers on the hardware and applying the edits of an existing one.

namespace {

constexpr int CustomTimerMacroText = 17052;
constexpr int BlockedStepKind = 1;
constexpr int UnblockedStepKind = 2;
// Every measurement kind of a UK timer is built on the sensor; the visibility chooses what is shown.
constexpr int AllUKKinds = 7;

// Exact comparison without tolerance: 0.25 against 0.25 is no change, 0.25 against 0.2500001 is.
// NaN on either side counts as a change, so such a constant is written each time.
bool AreConstantsDifferent(double a, double b)
{
    return a != b || std::isnan(a) || std::isnan(b);
}

} // namespace

bool TimerSetupHelper::CanCreateTimer() const
{
    if (mState == TimerSetupState::NewPreconfigured) {
        // Only the first input is looked at, as CreatePreconfiguredTimer adds the sensor through
        // that channel's interface.
        const Korvel::IInterfaceChannel* first
            = mChosenDevices.isEmpty() ? nullptr : mChosenDevices.first().channel;
        return first && mChosenDevices.first().channel->GetInterface() && GetSelectedTimerId() != NoTimerId;
    }
    if (mState == TimerSetupState::NewCustom)
        return !mSequence.isEmpty() && Digital();
    return false;
}

Korvel::ISensor* TimerSetupHelper::CreatePreconfiguredTimer(const QString& name)
{
    QVector<Korvel::IInterfaceChannel*> channels;
    if (!GetChosenChannels(channels) || !channels.first() || !channels.first()->GetInterface())
        return nullptr;
    const int32_t timerId = GetSelectedTimerId();
    Korvel::ISensor* sensor = channels.first()->GetInterface()->AddSensor(channels, timerId, 0, false);
    if (!sensor) {
        qDebug().noquote()
            << QStringLiteral("The interface refused the timer %1 on the chosen inputs").arg(timerId);
        return nullptr;
    }
    sensor->SetName(name);
    // Set before the constants and measurements are read back below, so that they are paired with
    // the sensor as configured.
    if (mGateOrder != NoGateOrder)
        sensor->SetUKTimingConfiguration(mGateOrder, AllUKKinds);
    // Straight onto the new sensor: the creation is one undo step, and undoing it removes the timer whole.
    ApplyConstants(sensor, SetDirectly, nullptr);
    ApplyMeasurementVisibility(sensor, SetDirectly, nullptr);
    return sensor;
}

Korvel::ICustomTimer* TimerSetupHelper::CreateCustomTimer(const QString& name)
{
    Korvel::IDigitalInterface* digital = Digital();
    if (mSequence.isEmpty() || !digital)
        return nullptr;
    Korvel::ICustomTimer* timer = digital->CreateCustomTimer(name);
    if (!timer) {
        qDebug().noquote() << QStringLiteral("The digital interface made no custom timer \"%1\"").arg(name);
        return nullptr;
    }
    // A channel used in several steps is attached once, and the attaching is done before the first
    // test is added. For the sequence A blocked, B blocked, A unblocked this makes two
    // attachments, then three tests of kinds 1, 1 and 2 in that order.
    QVector<Korvel::IInterfaceChannel*> attached;
    for (const TimerInput& step : qAsConst(mSequence)) {
        if (!step.channel || attached.contains(step.channel))
            continue;
        attached.append(step.channel);
        if (auto* channel = dynamic_cast<OrvikInterfaceChannel*>(step.channel))
            channel->AddCustomTimer(timer);
    }
    // The data source carries a long name of its own, which is written only if it differs.
    ZData::IDataSource* source = SourceOf(timer->GetMeasurement());
    if (source && source->GetLongName() != name)
        source->SetLongName(name);
    for (const TimerInput& step : qAsConst(mSequence)) {
        if (step.channel)
            timer->AddChannelTest(step.channel, step.blocked ? BlockedStepKind : UnblockedStepKind);
    }
    return timer;
}

void TimerSetupHelper::ApplyConstants(Korvel::ISensor* sensor, int mode, TimerSettingsChanges* changes) const
{
    if (!sensor)
        return;
    const QVector<Korvel::IMeasurement*> constants = sensor->GetConstants();
    // Surplus entries on either side are left alone: with three constants on the sensor and two in
    // the model, the third keeps its value.
    const int paired = std::min(constants.size(), mConstants.size());
    for (int position = 0; position < paired; ++position) {
        Korvel::IMeasurement* constant = constants[position];
        double value = 0.0;
        // Text that gives no number leaves that one constant as it is; the later ones are still
        // applied.
        if (!mConstants[position].Resolve(value)) {
            qDebug().noquote() << QStringLiteral(
                "The value \"%1\" of the constant %2 is no number; it is kept")
                                      .arg(mConstants[position].text, constant->GetName());
            continue;
        }
        if (!AreConstantsDifferent(value, constant->GetConstantValue()))
            continue;
        if (mode == SetDirectly)
            constant->SetConstantValue(value);
        else if (mode == PushCommands)
            ZUndoStack::PushOrRun(
                new TimerConstantChangeCommand(sensor->GetEUID(), constant->GetID(), value));
        else if (changes)
            changes->AddConstant(constant->GetID(), value);
    }
}

// Works like ApplyConstants, except that the visible flag lives on the data source, so a
// measurement without one is skipped, though its position still counts.
void TimerSetupHelper::ApplyMeasurementVisibility(
    Korvel::ISensor* sensor, int mode, TimerSettingsChanges* changes) const
{
    if (!sensor)
        return;
    const QVector<Korvel::IMeasurement*> measurements = sensor->GetDataMeasurements();
    const int paired = std::min(measurements.size(), mMeasurementVisibility.size());
    for (int position = 0; position < paired; ++position) {
        Korvel::IMeasurement* measurement = measurements[position];
        ZData::IDataSource* source = SourceOf(measurement);
        const bool visible = mMeasurementVisibility[position];
        if (!source || source->IsVisible() == visible)
            continue;
        if (mode == SetDirectly)
            source->SetVisible(visible);
        else if (mode == PushCommands)
            ZUndoStack::PushOrRun(new DataSourceVisibilityChange(measurement->GetEUID(), visible));
        else if (changes)
            changes->AddVisibility(measurement->GetEUID(), visible);
    }
}

// A custom timer is changed by commands, a sensor through one TimerSettingsChanges. In a new
// timer's state the call does nothing.
void TimerSetupHelper::ApplyToCurrentTimer(const QString& name, bool sequenceChanged)
{
    if (mState != TimerSetupState::ExistingPreconfigured && mState != TimerSetupState::ExistingCustom)
        return;
    if (!mCurrentTimer.sensor && mCurrentTimer.customTimer) {
        Korvel::ICustomTimer* timer = mCurrentTimer.customTimer;
        Korvel::IMeasurement* measurement = timer->GetMeasurement();
        const bool renamed = measurement && measurement->GetName() != name;
        ZUndoStack* stack = ZUndoStack::Instance();
        // The macro makes one undo step of a rename together with a new sequence; a single change
        // needs none. Begin and end hang on the same flag, so they stay paired.
        const bool macro = stack && renamed && sequenceChanged;
        if (macro)
            stack->BeginMacro(ZResourceManager::GetString(CustomTimerMacroText));
        if (renamed)
            ZUndoStack::PushOrRun(new ChangeCustomTimerNameCommand(timer, name));
        if (sequenceChanged)
            ZUndoStack::PushOrRun(new ChangeCustomTimerSequenceCommand(timer, mSequence));
        if (macro)
            stack->EndMacro();
        return;
    }
    Korvel::ISensor* sensor = mCurrentTimer.sensor;
    if (!sensor)
        return;
    // Visibility, constants and name are gathered first and applied in one call; the sensor is not
    // touched before that.
    TimerSettingsChanges changes;
    ApplyMeasurementVisibility(sensor, RecordChanges, &changes);
    ApplyConstants(sensor, RecordChanges, &changes);
    if (!name.isEmpty() && name != sensor->GetName())
        changes.SetNewName(name);
    changes.Apply(sensor);
}

// Runs the same comparisons as ApplyToCurrentTimer in RecordChanges mode but never applies the
// result, so asking changes nothing. A custom timer has no sensor and gives false here.
bool TimerSetupHelper::HasPendingChanges(const QString& name) const
{
    Korvel::ISensor* sensor = mCurrentTimer.sensor;
    if (!sensor)
        return false;
    if (!name.isEmpty() && name != sensor->GetName())
        return true;
    TimerSettingsChanges changes;
    ApplyMeasurementVisibility(sensor, RecordChanges, &changes);
    if (!changes.GetVisibilityChanges().isEmpty())
        return true;
    ApplyConstants(sensor, RecordChanges, &changes);
    return !changes.GetConstantChanges().isEmpty();
}
