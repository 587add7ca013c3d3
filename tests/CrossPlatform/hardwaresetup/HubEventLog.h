/*
 * Subscribes to five events of a hub and turns what arrives into short text lines, so that a test
 * can compare a whole sequence of events at once. The constructor attaches one handler per event,
 * and what the hub raised before that is not in the log. Handlers append to one shared list in the
 * order they are called, and Take hands that list over and empties it.
 */
#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ChannelSwappedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QStringList>

#include <utility>

// The hub events the set-up steps raise, as lines: "connected NAME", "changed NAME", "output-added
// ID", "output-removed ID", "swapped".
class HubEventLog : public ZEventHandlerHost
{
public:
    explicit HubEventLog(OrvikHardware& hub)
    {
        hub.OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &HubEventLog::OnConnected));
        hub.OnSensorDisplayNameChanged.AddHandler(ZTwoArgDelegate(this, &HubEventLog::OnChanged));
        hub.OnOutputAdded.AddHandler(ZTwoArgDelegate(this, &HubEventLog::OnOutputAdded));
        hub.OnOutputRemoved.AddHandler(ZTwoArgDelegate(this, &HubEventLog::OnOutputRemoved));
        hub.OnChannelSwapped.AddHandler(ZTwoArgDelegate(this, &HubEventLog::OnSwapped));
    }
    // The exchange leaves an empty list behind, so a second call straight after the first returns
    // nothing, and a test can check one step at a time.
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    void OnConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
    {
        // An event without a sensor still leaves a line, "connected " with nothing after the
        // space.
        mLines << QStringLiteral("connected ") + (args.mSensor ? args.mSensor->GetName() : QString());
    }
    void OnChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
    {
        mLines << QStringLiteral("changed ") + (args.mSensor ? args.mSensor->GetName() : QString());
    }
    void OnOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
    {
        mLines << QStringLiteral("output-added %1").arg(output.GetOutputID());
    }
    void OnOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs&)
    {
        mLines << QStringLiteral("output-removed %1").arg(output.GetOutputID());
    }
    void OnSwapped(Korvel::IKorvel&, Korvel::ChannelSwappedEventArgs&)
    {
        mLines << QStringLiteral("swapped");
    }

    QStringList mLines;
};
