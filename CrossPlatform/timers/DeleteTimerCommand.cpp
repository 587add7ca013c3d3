/*
 * Removes a timer from the hardware and brings it back, for sensors and custom timers alike. Each
 * step first looks the timer up by its identity, then changes the hardware, then refreshes the
 * model and last updates the wizard. A flag records whether the timer is deleted at present, and
 * the destructor uses it to decide whether the kept timer is to be discarded. If the lookup finds
 * nothing, the command marks itself obsolete and changes no hardware.
 */
#include "CrossPlatform/timers/DeleteTimerCommand.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

namespace {

constexpr int DeleteTimerText = 17048;

// The distinct channels of the timer's steps, in step order.
QVector<Korvel::IInterfaceChannel*> ChannelsOfSteps(Korvel::ICustomTimer* timer)
{
    QVector<Korvel::IInterfaceChannel*> channels;
    // No timer gives an empty list, and tests that cannot be read are passed over.
    for (int index = 0; timer && index < timer->GetTestCount(); ++index) {
        Korvel::IInterfaceChannel* channel = nullptr;
        int kind = 0;
        if (timer->GetTest(index, &channel, &kind) && channel && !channels.contains(channel))
            channels.append(channel);
    }
    return channels;
}

} // namespace

DeleteTimerCommand::DeleteTimerCommand(ITimerSetupWizard* wizard)
    : QUndoCommand(ZResourceManager::GetString(DeleteTimerText))
    , mWizard(wizard)
{
    TimerSetupHelper* model = mWizard.Model();
    if (!model)
        return;
    mTimer = TimerIdentity::Of(model->GetCurrentTimer());
    const int listed = model->GetListedTimerCount();
    // With no other timer listed the neighbour stays empty, and redo asks the wizard for a new
    // timer instead.
    if (listed <= 1)
        return;
    const int position = model->IndexOfCurrentListedTimer();
    // Takes the following timer, or the preceding one at the end of the list. Of four timers,
    // position 1 gives 2 and position 3 gives 2; a current timer that is not listed gives 0.
    const int neighbour = position < 0 ? 0 : position == listed - 1 ? position - 1 : position + 1;
    mNeighbour = TimerIdentity::Of(model->GetListedTimer(neighbour));
}

DeleteTimerCommand::~DeleteTimerCommand()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // A command that never ran or was undone leaves its timer alone.
    if (!mDeleted || !hub)
        return;
    // A sensor identity goes first; without one the timer is looked up as a custom timer.
    if (!mTimer.GetSensorUuid().isNull()) {
        hub->DeleteRemovedSensor(mTimer.GetSensorUuid());
    } else if (Korvel::ICustomTimer* timer = TimerIdentity::FindCustomTimer(mTimer.GetCustomTimerUuid())) {
        hub->GetDigitalInterface()->ReleaseCustomTimer(timer);
    }
}

// Tells whether the wizard's model is editing this very timer. In the preconfigured state the
// sensors are compared, otherwise the custom timers.
bool DeleteTimerCommand::IsCurrent(const TimerRef& timer) const
{
    TimerSetupHelper* model = mWizard.Model();
    if (!model || !model->IsEditingExistingTimer())
        return false;
    return model->IsPreconfiguredState() ? model->GetCurrentSensor() == timer.sensor
                                         : model->GetCurrentTimer().customTimer == timer.customTimer;
}

void DeleteTimerCommand::DeleteTimer(const TimerRef& timer)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    if (timer.sensor) {
        hub->RemoveSensor(timer.sensor, true, nullptr);
        return;
    }
    // Collected before the removal, because the channels and the event below need them after it.
    const QVector<Korvel::IInterfaceChannel*> channels = ChannelsOfSteps(timer.customTimer);
    // If the interface refuses, the channels keep the timer and no event goes out.
    if (!hub->GetDigitalInterface()->RemoveCustomTimer(timer.customTimer, true))
        return;
    for (Korvel::IInterfaceChannel* channel : channels) {
        // Only channels of this class keep a list of custom timers to update; the event still
        // names all the channels.
        if (auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel))
            own->RemoveCustomTimer(timer.customTimer);
    }
    Korvel::CustomerTimerEventArgs arguments(timer.customTimer, channels);
    hub->OnCustomTimerRemoved.Raise(*hub, arguments);
}

// The mirror of DeleteTimer: the interface takes the timer back first, then the channels, and
// listeners hear of it last.
void DeleteTimerCommand::RestoreTimer(const TimerRef& timer)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    if (timer.sensor) {
        hub->RestoreSensor(timer.sensor);
        return;
    }
    if (!hub->GetDigitalInterface()->RestoreCustomTimer(timer.customTimer))
        return;
    const QVector<Korvel::IInterfaceChannel*> channels = ChannelsOfSteps(timer.customTimer);
    for (Korvel::IInterfaceChannel* channel : channels) {
        if (auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel))
            own->AddCustomTimer(timer.customTimer);
    }
    Korvel::CustomerTimerEventArgs arguments(timer.customTimer, channels);
    hub->OnCustomTimerAdded.Raise(*hub, arguments);
}

void DeleteTimerCommand::redo()
{
    RedoGivingBack({});
}

void DeleteTimerCommand::RedoGivingBack(const QVector<DisplacedSensor>& displaced)
{
    const TimerRef timer = mTimer.Find();
    if (timer.IsEmpty()) {
        qDebug().noquote() << QStringLiteral("\"%1\": the timer is gone; the step is dropped").arg(text());
        setObsolete(true);
        return;
    }
    // Asked before the deletion and the refresh, either of which can change what the model is
    // editing.
    const bool current = IsCurrent(timer);
    DeleteTimer(timer);
    for (const DisplacedSensor& sensor : displaced)
        sensor.Restore();
    if (TimerSetupHelper* model = mWizard.Model())
        model->RefreshTimers(true);
    if (ITimerSetupWizard* wizard = mWizard.Get()) {
        if (current) {
            // Looked up only now, since the neighbour may have gone after the command was built.
            const TimerRef neighbour = mNeighbour.Find();
            if (!neighbour.IsEmpty())
                wizard->EditTimer(neighbour, true);
            else
                wizard->OnCreateNewTimer();
        }
        wizard->FillTimerMenu(false);
    }
    // From here until an undo, destroying the command discards the timer.
    mDeleted = true;
}

void DeleteTimerCommand::undo()
{
    const TimerRef timer = mTimer.Find();
    if (timer.IsEmpty()) {
        qDebug().noquote()
            << QStringLiteral("Undo of \"%1\": the timer is gone; the step is dropped").arg(text());
        // Nothing is left to discard, so the destructor has no work.
        mDeleted = false;
        setObsolete(true);
        return;
    }
    const bool current = IsCurrent(timer);
    RestoreTimer(timer);
    if (TimerSetupHelper* model = mWizard.Model())
        model->RefreshTimers(true);
    if (ITimerSetupWizard* wizard = mWizard.Get()) {
        // The restored timer is opened only from the start page, so an undo does not pull the
        // wizard away from another page.
        if (!current && wizard->IsOnStartPage())
            wizard->EditTimer(timer, true);
        wizard->FillTimerMenu(false);
    }
    mDeleted = false;
}
