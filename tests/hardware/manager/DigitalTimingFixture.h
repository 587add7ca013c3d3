#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// Writes the hub's events about sensors, measurements, channels, interfaces, errors and custom timers
// as lines: "SensorAdded 21000", "MeasurementRemoved <name> <kept>", "MeasurementConnected <name>",
// "ChannelDisconnected <number>", "InterfaceAdded <type>", "Error <code>", "TimerRemoved <channels>" ...
class DigitalEventLog : public ZEventHandlerHost
{
public:
    explicit DigitalEventLog(OrvikHardware& hub)
    {
        hub.OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnSensorAdded));
        hub.OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnSensorRemoved));
        hub.OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnSensorConnected));
        hub.OnSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnSensorDisconnected));
        hub.OnMeasurementAdded.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnMeasurementAdded));
        hub.OnMeasurementRemoved.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnMeasurementRemoved));
        hub.OnMeasurementRestored.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnMeasurementRestored));
        hub.OnMeasurementConnected.AddHandler(
            ZTwoArgDelegate(this, &DigitalEventLog::OnMeasurementConnected));
        hub.OnMeasurementDisconnected.AddHandler(
            ZTwoArgDelegate(this, &DigitalEventLog::OnMeasurementDisconnected));
        hub.OnChannelConnected.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnChannelConnected));
        hub.OnChannelDisconnected.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnChannelDisconnected));
        hub.OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnInterfaceAdded));
        hub.OnError.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnError));
        hub.OnCustomTimerAdded.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnTimerAdded));
        hub.OnCustomTimerRemoved.AddHandler(ZTwoArgDelegate(this, &DigitalEventLog::OnTimerRemoved));
    }

    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    int Count(const QString& line) const { return mLines.count(line); }

private:
    void Note(const QString& line) { mLines.append(line); }
    static QString NameOf(Korvel::IMeasurementInfo* measurement)
    {
        return measurement ? measurement->GetName() : QStringLiteral("?");
    }
    void OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& a)
    {
        Note(QStringLiteral("SensorAdded %1").arg(a.mSensor->GetSensorID()));
    }
    void OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& a)
    {
        Note(QStringLiteral("SensorRemoved %1").arg(a.mSensor->GetSensorID()));
    }
    void OnSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& a)
    {
        Note(QStringLiteral("SensorConnected %1").arg(a.mSensor->GetSensorID()));
    }
    void OnSensorDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& a)
    {
        Note(QStringLiteral("SensorDisconnected %1").arg(a.mSensor->GetSensorID()));
    }
    void OnMeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs& a)
    {
        Note(QStringLiteral("MeasurementAdded %1").arg(NameOf(a.mMeasurement)));
    }
    void OnMeasurementRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& a)
    {
        Note(QStringLiteral("MeasurementRemoved %1 %2").arg(NameOf(a.mMeasurement)).arg(a.mFlag));
    }
    void OnMeasurementRestored(Korvel::IKorvel&, Korvel::MeasurementEventArgs& a)
    {
        Note(QStringLiteral("MeasurementRestored %1").arg(NameOf(a.mMeasurement)));
    }
    void OnMeasurementConnected(Korvel::IKorvel&, Korvel::MeasurementEventArgs& a)
    {
        Note(QStringLiteral("MeasurementConnected %1").arg(NameOf(a.mMeasurement)));
    }
    void OnMeasurementDisconnected(Korvel::IKorvel&, Korvel::MeasurementEventArgs& a)
    {
        Note(QStringLiteral("MeasurementDisconnected %1").arg(NameOf(a.mMeasurement)));
    }
    void OnChannelConnected(Korvel::IKorvel&, Korvel::ChannelEventArgs& a)
    {
        Note(QStringLiteral("ChannelConnected %1").arg(a.mChannel->GetChannelNumber()));
    }
    void OnChannelDisconnected(Korvel::IKorvel&, Korvel::ChannelEventArgs& a)
    {
        Note(QStringLiteral("ChannelDisconnected %1").arg(a.mChannel->GetChannelNumber()));
    }
    void OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& a)
    {
        Note(QStringLiteral("InterfaceAdded %1").arg(a.mInterface->GetType()));
    }
    void OnError(Korvel::IKorvel&, Korvel::ErrorEventArgs& a)
    {
        Note(QStringLiteral("Error %1").arg(a.mErrorCode));
    }
    void OnTimerAdded(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& a)
    {
        Note(QStringLiteral("TimerAdded %1").arg(a.mChannels.size()));
    }
    void OnTimerRemoved(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& a)
    {
        Note(QStringLiteral("TimerRemoved %1").arg(a.mChannels.size()));
    }

    QStringList mLines;
};

// The hub over the starter catalog with a scripted two-port sensor-bus interface (type 3) listed, on
// whose ports the tests plug digital adapters, and the hub's events written down.
class DigitalTiming : public StarterCatalogFixture
{
protected:
    static constexpr int GateAdapter = 266;
    static constexpr int StateAdapter = 2055;
    static constexpr int TwoPortAdapter = 1128;
    static constexpr int TimingAdapter = 1129;
    static constexpr int Photogate = 22128;
    static constexpr int Counter = 22136;

    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        mHub = &CreateHardware();
        mBus = new ScriptedInterface(3);
        mHub->AppendInterface(mBus);
        mLog.emplace(*mHub);
    }
    void TearDown() override
    {
        mLog.reset();
        StarterCatalogFixture::TearDown();
    }

    // The adapter reported on the host's port, which is plugged; null when none was made.
    OrvikSensor* PlugAdapter(int hostPort, int adapterId)
    {
        mBus->GetOrvikChannels()[hostPort]->SetPlugged(true);
        mBus->Report(hostPort, adapterId);
        return mBus->GetOrvikChannels()[hostPort]->GetOrvikSensor();
    }
    TolvaneDigitalInterface* Adapters() const { return mHub->FindTolvaneDigitalInterface(); }
    OrvikInterfaceChannel* Port(int position) const { return Adapters()->GetOrvikChannels().value(position); }
    OrvikSensor* PlaceOnPort(int position, int sensorId)
    {
        return Adapters()->AddSensorToChannel(Port(position), sensorId, false);
    }
    OrvikDigitalInterface* Digital() const { return mHub->GetDigitalInterface(); }
    static OrvikMeasurement* MeasurementOf(Korvel::ICustomTimer* timer)
    {
        return static_cast<OrvikMeasurement*>(timer->GetMeasurement());
    }
    // An edge at the time on the channel, dispatched as a decoder does.
    void Edge(Korvel::IInterfaceChannel* channel, double time, uint8_t kind)
    {
        OrvikTimerEvent event;
        event.mTime = time;
        event.mChannel = channel;
        event.mKind = kind;
        Digital()->DispatchDigitalEvent(event);
    }

    OrvikHardware* mHub = nullptr;
    ScriptedInterface* mBus = nullptr;
    std::optional<DigitalEventLog> mLog;
};
