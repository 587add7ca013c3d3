#pragma once
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QtEndian>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

constexpr int ForceSensorId = 130;

// The hub over the starter catalog, with simulated sensor-bus interfaces and their interface objects.
class SensorBusInterface : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        mHub = &CreateHardware();
        mSensorLog.emplace(*mHub);
    }
    void TearDown() override
    {
        for (TolvaneInterface* iface : qAsConst(mInterfaces))
            iface->SetUsbDriver(nullptr);
        mSensorLog.reset();
        StarterCatalogFixture::TearDown();
    }

    // A simulated sensor-bus interface of the product, not yet plugged in.
    void Simulate(int product = 2, int ports = 2)
    {
        mSimulated = std::make_shared<SimulatedSensorBusInterface>(Maker(), product, ports);
    }
    // The force sensor on the port, with its factory calibration record (raw -32768 to 32767 for
    // -50 to 50 N) in its memory.
    void PlugForceSensor(int port)
    {
        mSimulated->SetSensor(port, SimulatedSensor { ForceSensorId, QByteArray(), QByteArray() });
        QByteArray record(16, '\0');
        const qint32 points[4] = { -32768, -50, 32767, 50 };
        for (int i = 0; i < 4; ++i)
            qToLittleEndian<qint32>(points[i] * 65536, record.data() + 4 * i);
        mSimulated->SetSensorMemory(port, 1, record);
    }
    static double ForceOfRaw(double raw) { return -50.0 + (raw + 32768.0) * 100.0 / 65535.0; }
    // The interface object of the type, listed by the hub, with the simulated device attached.
    TolvaneInterface& Connect(int type = 3)
    {
        mDrivers.push_back(Attach(mSimulated));
        mInterface = new TolvaneInterface(type);
        mInterfaces.append(mInterface);
        mHub->AppendInterface(mInterface);
        EXPECT_TRUE(mInterface->SetUsbDriver(mDrivers.back().get()));
        return *mInterface;
    }
    OrvikInterfaceChannel* Channel(int index) const { return mInterface->GetOrvikChannels()[index]; }
    OrvikSensor* SensorOn(int index) const { return Channel(index)->GetOrvikSensor(); }
    // The force sensor on port 1 of a type-3 interface, placed by a connection poll, at the period.
    OrvikSensor* PlaceForceSensor(double period)
    {
        Simulate();
        PlugForceSensor(1);
        Connect();
        mInterface->PollForConnections();
        OrvikSensor* force = SensorOn(1);
        if (force) {
            force->SetZeroOnStart(false);
            force->SetSamplePeriod(period);
        }
        return force;
    }
    // Starts the hub's run and moves the test clock to the port's first sample period.
    int Start(int port = 1)
    {
        mConsumed = 0;
        const int result = mHub->StartSampling(false);
        const qint64 wait = mSimulated->StreamStartNs(port) - mClock->NowNs();
        if (result == 0 && wait > 0)
            mClock->AdvanceNs(wait);
        return result;
    }
    // Advances the test clock in 10 ms steps, each followed by the hub's data poll once the stream
    // thread has queued all the port's samples (or the stream stopped).
    void Run(int milliseconds, int port = 1, int sampleBytes = 2)
    {
        TolvaneDevice& device = *mInterface->GetTolvaneDevice();
        for (int step = 0; step < milliseconds / 10; ++step) {
            mClock->AdvanceMs(10);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return !device.IsStreamRunning()
                        || (mSimulated->IsPortCaughtUp(port)
                            && device.BytesQueued(port) + mConsumed
                                == qint64(mSimulated->DeliveredSamples(port)) * sampleBytes);
                },
                5000));
            const qint64 before = device.BytesQueued(port);
            mHub->PollForData();
            mConsumed += before - device.BytesQueued(port);
        }
    }

    OrvikHardware* mHub = nullptr;
    std::optional<SensorEventLog> mSensorLog;
    std::shared_ptr<SimulatedSensorBusInterface> mSimulated;
    std::vector<std::unique_ptr<SimulatedUsbDriver>> mDrivers;
    TolvaneInterface* mInterface = nullptr;
    QVector<TolvaneInterface*> mInterfaces;
    qint64 mConsumed = 0;
};
