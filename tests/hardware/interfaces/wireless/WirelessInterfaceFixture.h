/*
 * Provides the common ground for tests of wireless interfaces: a hardware hub, simulated sensors
 * reached through a scanner, and a log of the hub's events as text. A test normally adds a sensor,
 * connects an interface to it by name, then moves the test clock with Run, which lets device data
 * arrive before the hub polls. Commands received by a sensor and events raised by the hub are read
 * back as strings. The hub, the log and the sensors depend on one another, so set-up and tear-down
 * keep a fixed order.
 */
#pragma once
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/ProccesName.h"
#include "tests/support/ble/DeviceNames.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/hardware/HardwareFixture.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The hub's wireless events as lines: "interface-added 1031", "interface-connected 1031",
// "sensor-added ch0", "sensor-connected ch0", "interface-removed 1031", "hardware error code=1
// type=1031". Main thread.
class WirelessEventLog : public ZEventHandlerHost
{
public:
    // Subscribes to the six events at once, so lines appear in the order in which the hub raises
    // them, across event kinds.
    explicit WirelessEventLog(OrvikHardware& hub)
    {
        hub.OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &WirelessEventLog::OnInterfaceAdded));
        hub.OnInterfaceConnected.AddHandler(ZTwoArgDelegate(this, &WirelessEventLog::OnInterfaceConnected));
        hub.OnInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &WirelessEventLog::OnInterfaceRemoved));
        hub.OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &WirelessEventLog::OnSensorAdded));
        hub.OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &WirelessEventLog::OnSensorConnected));
        hub.OnError.AddHandler(ZTwoArgDelegate(this, &WirelessEventLog::OnError));
    }
    // Hands over the lines and empties the log in one step, so a second call returns only what
    // came in between.
    QStringList Take() { return std::exchange(mLines, {}); }
    // Lets a test put its own line among those of the hub, to show what happened before and after
    // it.
    void Add(const QString& line) { mLines << line; }

private:
    // Names a sensor by the position of its channel in the interface's list. A sensor of another
    // class, without an interface or without a channel gives "off", so an event for a detached
    // sensor can still be logged.
    static QString Channel(Korvel::ISensor* sensor)
    {
        auto* own = dynamic_cast<OrvikSensor*>(sensor);
        OrvikInterface* iface = own ? own->GetOrvikInterface() : nullptr;
        OrvikInterfaceChannel* channel = iface ? iface->FindChannelOfSensor(own) : nullptr;
        return channel ? QStringLiteral("ch%1").arg(iface->GetOrvikChannels().indexOf(channel))
                       : QStringLiteral("off");
    }
    void OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        mLines << QStringLiteral("interface-added %1").arg(arguments.mInterface->GetType());
    }
    void OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        mLines << QStringLiteral("interface-connected %1").arg(arguments.mInterface->GetType());
    }
    void OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& arguments)
    {
        // The text is made during the event, and no pointer to the interface is kept for later.
        mLines << QStringLiteral("interface-removed %1").arg(arguments.mInterface->GetType());
    }
    void OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        mLines << QStringLiteral("sensor-added %1").arg(Channel(arguments.mSensor));
    }
    void OnSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        mLines << QStringLiteral("sensor-connected %1").arg(Channel(arguments.mSensor));
    }
    void OnError(Korvel::IKorvel&, Korvel::ErrorEventArgs& arguments)
    {
        mLines << QStringLiteral("hardware error code=%1 type=%2")
                      .arg(arguments.mErrorCode)
                      .arg(arguments.mInterfaceType);
    }

    QStringList mLines;
};

// The hub on simulated buses (test clock, polls driven by the test) with the program's catalog, and
// wireless sensors advertised by the bridge scanner, each held by its simulated device.
class WirelessInterface : public HardwareFixture
{
public:
    // The longest wait for one device, so settling several devices may take a multiple of it.
    static constexpr int WaitMs = 5000;

protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        // Has to come before the catalog is loaded, since that call is given no path of its own.
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
        ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
        SetBLEModelNames({ { QStringLiteral("Skerrit3"), 1024 }, { QStringLiteral("NimboTemperature"), 1025 },
            { QStringLiteral("NimboVoltage"), 1031 } });
        mHub = &CreateHardware();
        // Created straight after the hub and before scanning starts, so events from the first
        // sensor on are recorded.
        mLog = std::make_unique<WirelessEventLog>(*mHub);
        ASSERT_TRUE(mBridgeScanner.StartScan());
    }
    // Takes things down against the order of their use: the log while the hub it listens to
    // exists, then the hub, then the sensors. The simulated devices belong to the scanner of the
    // base fixture and outlive the sensors, so the sensors are detached before they are freed.
    void TearDown() override
    {
        mLog.reset();
        OrvikHardware::Destroy();
        for (const std::unique_ptr<SimulatedWirelessSensor>& sensor : mSensors)
            sensor->Detach();
        mSensors.clear();
        HardwareFixture::TearDown();
    }

public:
    // A wireless sensor that the bridge scanner lists under the name ("NimboVoltage 100-031").
    SimulatedWirelessSensor& AddSensor(const QString& name, int channels)
    {
        EXPECT_TRUE(mBridgeScanner.Advertise(name, -50));
        SimulatedBLEDevice* device = mBridgeScanner.Device(name);
        EXPECT_NE(device, nullptr);
        // Kept by pointer so that the returned reference stays valid when more sensors are added.
        // A device that was not found has already failed the test; the sensor is still returned,
        // only unattached.
        mSensors.push_back(std::make_unique<SimulatedWirelessSensor>(name, channels));
        if (device)
            mSensors.back()->AttachTo(*device);
        return *mSensors.back();
    }
    SimulatedBLEDevice* DeviceOf(const QString& name) { return mBridgeScanner.Device(name); }

    // The hub's interface of the type, connected over the radio to the named sensor and confirmed by
    // one connection poll: the hub's, which also synchronises the clocks, or the interface's own.
    BLEInterface* Connect(int type, const QString& name, bool hubPoll = true)
    {
        // Null means that no wireless interface was made or that its connect call failed; callers
        // should check before using it. An interface whose connect call failed is not removed from
        // the hub here.
        auto* iface = dynamic_cast<BLEInterface*>(mHub->AddInterface(type, 0));
        EXPECT_NE(iface, nullptr);
        if (!iface || !iface->ConnectToHardware(name))
            return nullptr;
        if (hubPoll) {
            PollConnections();
        } else {
            // The hub's poll above settles the devices by itself; the interface's own poll does
            // not, so what the sensor sent is waited for here.
            SettleDevices();
            iface->PollForConnections();
        }
        return iface;
    }
    // The hub's connection poll, once everything the devices sent so far has arrived.
    void PollConnections()
    {
        SettleDevices();
        mHub->PollForConnections();
    }
    void SettleDevices()
    {
        // Goes by the scanner's list and not by mSensors, so devices advertised without a
        // simulated sensor are waited for too.
        for (const QString& name : DeviceNames(mBridgeScanner)) {
            if (SimulatedBLEDevice* device = mBridgeScanner.Device(name))
                EXPECT_TRUE(device->WaitUntilDelivered(WaitMs));
        }
    }
    OrvikSensor* SensorOn(BLEInterface* iface, int channel) const
    {
        const QVector<OrvikInterfaceChannel*>& channels = iface->GetOrvikChannels();
        // A channel outside the list gives null instead of a failed access, but the interface
        // itself must not be null.
        return channel >= 0 && channel < channels.size() ? channels[channel]->GetOrvikSensor() : nullptr;
    }
    // The commands the sensor received that start with one of the prefixes, as their texts.
    static QStringList CommandsOf(const SimulatedWirelessSensor& sensor, const QStringList& prefixes)
    {
        QStringList texts;
        // Keeps the order in which the commands arrived. The break stops a command that fits two
        // prefixes from being listed twice.
        for (const QString& text : sensor.CommandTexts()) {
            for (const QString& prefix : prefixes) {
                if (text.startsWith(prefix)) {
                    texts << text;
                    break;
                }
            }
        }
        return texts;
    }
    // Moves the test clock in 10 ms steps; every 50 ms the hub's data poll runs on what arrived.
    void Run(int milliseconds, const std::function<void(qint64)>& atStep = {})
    {
        // Run(120) moves the clock twelve times and polls at 50 and 100 ms, leaving the last 20 ms
        // unpolled. The count starts again with each call, so poll times are relative to the call;
        // a remainder below 10 ms is not run.
        for (int elapsed = 10; elapsed <= milliseconds; elapsed += 10) {
            mClock->AdvanceMs(10);
            // Called after the clock has moved and before the poll, so data that a test sends at
            // step 50 is already part of the poll at 50 ms.
            if (atStep)
                atStep(elapsed);
            if (elapsed % 50 == 0) {
                SettleDevices();
                mHub->PollForData();
            }
        }
    }

    // Valid between SetUp and TearDown only, as the hub is created and destroyed there.
    OrvikHardware& Hub() { return *mHub; }
    TestClock& Clock() { return *mClock; }
    // Empties the log as it reads it, so calling it and ignoring the result discards the events of
    // the set-up.
    QStringList Events() { return mLog->Take(); }

protected:
    // Not owned: the hub is released by OrvikHardware::Destroy, after which this pointer must not
    // be used.
    OrvikHardware* mHub = nullptr;
    std::unique_ptr<WirelessEventLog> mLog;
    std::vector<std::unique_ptr<SimulatedWirelessSensor>> mSensors;
};
