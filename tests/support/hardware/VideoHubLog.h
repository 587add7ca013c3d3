/*
 * Turns the hub's video events into text lines, so that a test can compare a whole sequence of
 * events with a list of strings. The constructor subscribes one private handler per event, and
 * each handler appends one line to mLines, in the order the hub raises them. A test then reads
 * mLines, or calls Take to read and empty it between steps. The list has no lock, so events have
 * to be raised on the thread that reads it.
 */
#pragma once
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ComputerInterfaceRemovedEventArgs.h"
#include "hardware/manager/events/VideoMeasurementEventArgs.h"
#include "hardware/manager/events/VideoMeasurementRemovedEventArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "hardware/measurements/IVideoMeasurement.h"

#include <QStringList>

#include <utility>

// The hub's video events as lines: "SensorAdded", "SensorRemoved keep=1", "SensorRestored",
// "SensorConnected", "SensorDisconnected", "SensorOn", "SensorOff", "SensorRenamed",
// "MeasurementAdded <name>", "MeasurementRemoved <name> keep=0", "MeasurementRestored <name>",
// "ComputerInterfaceRemoved".
class VideoHubLog : public ZEventHandlerHost
{
public:
    // Events raised before this point are not in the log, so it has to be built before the action
    // under test. The delegates hold this object's address.
    explicit VideoHubLog(OrvikHardware& hub)
    {
        hub.OnVideoSensorAdded.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnAdded));
        hub.OnVideoSensorRemoved.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnRemoved));
        hub.OnVideoSensorRestored.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnRestored));
        hub.OnVideoSensorConnected.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnConnected));
        hub.OnVideoSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnDisconnected));
        hub.OnVideoSensorTurnedOn.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnTurnedOn));
        hub.OnVideoSensorTurnedOff.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnTurnedOff));
        hub.OnVideoSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnRenamed));
        hub.OnVideoMeasurementAdded.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnMeasurementAdded));
        hub.OnVideoMeasurementRemoved.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnMeasurementRemoved));
        hub.OnVideoMeasurementRestored.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnMeasurementRestored));
        hub.OnComputerInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &VideoHubLog::OnComputerRemoved));
    }
    // Hands over the lines so far and leaves the list empty. After an add and a turn-on it gives
    // "SensorAdded", "SensorOn"; a second call straight after gives an empty list.
    QStringList Take() { return std::exchange(mLines, {}); }

    // Public so that a test can look at the lines without emptying them.
    QStringList mLines;

private:
    void OnAdded(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&) { mLines << QStringLiteral("SensorAdded"); }
    void OnRemoved(Korvel::IKorvel&, Korvel::VideoSensorRemovedEventArgs& a)
    {
        // A bool passed to arg prints as 1 or 0, not as true or false, so expected lines have to
        // say keep=1.
        mLines << QStringLiteral("SensorRemoved keep=%1").arg(a.mFlag);
    }
    void OnRestored(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&)
    {
        mLines << QStringLiteral("SensorRestored");
    }
    void OnConnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs&)
    {
        mLines << QStringLiteral("SensorConnected");
    }
    void OnDisconnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs&)
    {
        mLines << QStringLiteral("SensorDisconnected");
    }
    void OnTurnedOn(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&) { mLines << QStringLiteral("SensorOn"); }
    void OnTurnedOff(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&)
    {
        mLines << QStringLiteral("SensorOff");
    }
    void OnRenamed(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&)
    {
        mLines << QStringLiteral("SensorRenamed");
    }
    void OnMeasurementAdded(Korvel::IKorvel&, Korvel::VideoMeasurementEventArgs& a)
    {
        mLines << QStringLiteral("MeasurementAdded %1").arg(a.mMeasurement->GetName());
    }
    void OnMeasurementRemoved(Korvel::IKorvel&, Korvel::VideoMeasurementRemovedEventArgs& a)
    {
        // The name is copied into the line while the event is being raised. No pointer to the
        // measurement is kept, so the log can still be read after the measurement is gone.
        mLines << QStringLiteral("MeasurementRemoved %1 keep=%2").arg(a.mMeasurement->GetName()).arg(a.mFlag);
    }
    void OnMeasurementRestored(Korvel::IKorvel&, Korvel::VideoMeasurementEventArgs& a)
    {
        mLines << QStringLiteral("MeasurementRestored %1").arg(a.mMeasurement->GetName());
    }
    void OnComputerRemoved(Korvel::IKorvel&, Korvel::ComputerInterfaceRemovedEventArgs&)
    {
        mLines << QStringLiteral("ComputerInterfaceRemoved");
    }
};
